# The second start reads the settings the first one saved: no settings pages.
expect FrameMode=4,SceneNo=1,SpeedClass=2,FontType=0
until BgmOpen=1 max 5000

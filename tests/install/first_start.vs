# An installed game's first start: the speed page and the font page, then the first piece of
# music plays (its copy is made outside the game folder).
expect FrameMode=3,SelectKind=12,SettingPage=0
press down
press down
press enter
expect SpeedClass=2,SettingPage=1
press enter
expect FrameMode=4,SceneNo=1
until BgmOpen=1 max 5000

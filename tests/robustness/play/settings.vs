# The settings screens open; both pages are confirmed and the game goes on to scene 1.
state start.json
expect FrameMode=3,SelectKind=12,SettingPage=0
press enter
expect SettingPage=1
press enter
expect FrameMode=4,SceneNo=1
tick 300

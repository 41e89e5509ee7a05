# A first start played with the gamepad alone: the D-pad and A or Start on the settings
# pages, A and B through the author screen and the title, the D-pad and A on the main
# menu, and ten pages of the lecture by A and the D-pad; past the first start, Start opens
# the game menu and B closes it.

tick 5
expect FrameMode=3,SelectKind=12,SettingCursor=0
pad down
pad down
pad up
expect SettingCursor=1,Sound=se\select.wav,KeyState=0
pad a
expect SelectKind=23,SpeedClass=1,KeyState=0
pad down
pad down
pad start
expect FrameMode=4,SceneNo=1,FontType=2,KeyState=0

until Step=4 max 200
pad a
until SceneNo=2,Step=4 max 400
pad b
expect Step=5
until FrameMode=3,SelectKind=3 max 400

pad right
pad right
expect MenuCursor=2,Sound=se\select.wav
pad left
pad left
pad left
expect MenuCursor=0
pad a
expect FrameMode=6,TransitionNo=3

until SceneNo=3,Step=4 max 400
pad a
until Step=6 max 100
pad start
expect Overlay=menu,Step=6
pad b
expect Overlay=none,Step=6,KeyState=0
pad a
until Step=8 max 100
pad a
until Step=10 max 100
pad a
until Step=12 max 100
pad a
until Step=14 max 100
pad a
until Step=16 max 100
pad down
until Step=18 max 100
pad a
until Step=20 max 100
pad a
until Step=22 max 100
pad a
until Step=24 max 100
expect SceneNo=3,FrameMode=4,KeyState=0

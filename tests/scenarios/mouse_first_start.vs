# A first start played with the mouse alone: the wheel and a click on each settings page,
# a click through the author screen and the title, a click on the lecture's mode window and
# ten pages of the lecture by left clicks; the wheel's up turn never goes back in a scene.
#@ sh mkdir usb

# The speed page: the wheel moves the cursor both ways, with the cursor's sound.
tick 5
expect FrameMode=3,SelectKind=12,SettingCursor=0
wheel 2
expect SettingCursor=2,Sound=se\select.wav,KeyState=0
wheel -1
expect SettingCursor=1
# A click outside the options chooses the cursor's row; on a row it chooses that row.
click 300 298
expect SelectKind=23,SpeedClass=2,SettingCursor=0,Sound=se\Decision.wav,KeyState=0
# The pointer left on the first page's row moves nothing on the second until it moves.
tick 3
expect SettingCursor=0
click 300 266
expect FrameMode=4,SceneNo=1,FontType=1,KeyState=0

# The author screen and the title each go on at a click.
until Step=4 max 200
click 10 10
until SceneNo=2,Step=4 max 400
tick 20
expect SceneNo=2,Step=4
click 365 272
expect Step=5,Sound=se\Decision.wav
until FrameMode=3,SelectKind=3 max 400

# The main menu: the wheel's Up/Down mean nothing here, a click on the first mode window starts the lecture.
wheel 1
wheel -1
expect MenuCursor=0,FrameMode=3,KeyState=0
click 106 274
expect MenuCursor=0,FrameMode=6,TransitionNo=3,Sound=se\Decision.wav

# Ten pages of the lecture, a left click each; the wheel turned up stays on the page and
# shows the backlog, which the right button closes.
until SceneNo=3,Step=4 max 400
click 365 450
until Step=6 max 100
click 365 450
until Step=8 max 100
wheel -3
tick 20
expect Step=8,KeyState=0,Overlay=backlog
click 365 450 right
expect Step=8,KeyState=0,Overlay=none
click 365 450
until Step=10 max 100
click 365 450
until Step=12 max 100
click 365 450
until Step=14 max 100
click 365 450
until Step=16 max 100
click 365 450
until Step=18 max 100
click 365 450
until Step=20 max 100
click 365 450
until Step=22 max 100
click 365 450
until Step=24 max 100
expect SceneNo=3,FrameMode=4,Visible.msgbx=1

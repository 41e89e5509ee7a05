# The window's keys (F8 mute, F9/F10 volume, F11 and Alt+Enter fullscreen, F12 screenshot)
# never reach the game: in every mode of a first start they leave KeyState as it was and end
# no key wait. F12 saves the picture where a relative `shot` does (never in the pictures
# folder of whoever runs a script), one file a press.
#@ env HOME=$PWD/home
#@ env XDG_CONFIG_HOME=$PWD/home/.config
#@ after test "$(ls | grep -c '^vesari_.*\.png$')" = 6
#@ after for f in vesari_*.png; do cmp -s "$f" settings.png && exit 0; done; exit 1
#@ after test ! -e home/Pictures

# The speed page.
tick 5
shot settings.png
press f8
press f9
press f10
press f11
press f12
press alt+enter
expect SelectKind=12,SettingCursor=0,KeyState=0,Sound=
press enter
press enter

# The author screen, the title.
until SceneNo=1,Step=4 max 200
press f12
press alt+enter
expect SceneNo=1,Step=4,KeyState=0
until SceneNo=2,Step=4 max 400
press f8
press f9
press f10
press f11
press f12
press alt+enter
tick 5
expect SceneNo=2,Step=4,KeyState=0

# A transition: a key pressed before it is still there after them.
press enter
until FrameMode=6,TransitionNo=2 max 200
key shift
press f11
press f9
press alt+enter
press f12
expect FrameMode=6,KeyState=6
release
tick
expect KeyState=0

# The main menu.
until FrameMode=3,SelectKind=3 max 200
press f10
press f11
press alt+enter
press f8
press f12
expect MenuCursor=0,FrameMode=3,KeyState=0,Sound=se\Decision.wav

# A page of the lecture.
press enter
until SceneNo=3,Step=4 max 400
press f8
press f9
press f10
press f11
press f12
press alt+enter
tick 10
expect SceneNo=3,Step=4,KeyState=0

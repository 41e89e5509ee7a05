# The author screen waits 101 ticks without a key, the title waits for ever, then
# transition 2 opens the main menu with its music; the menu's edges are silent and
# mode 2 before the lecture has been completed starts the collection introduction.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

expect FrameMode=4,SceneNo=1,Step=1
until Step=4 max 200
expect Sound=se\Title.wav,AuthorWait=0
tick 100
expect Step=4,AuthorWait=50
tick
expect Step=6,AuthorWait=0,Sound=se\Title.wav

until SceneNo=2,Step=4 max 200
expect Music=midi\title.qvm,BgmRepeat=1
tick 600
expect FrameMode=4,SceneNo=2,Step=4,Music=midi\title.qvm
press other
expect Step=5,KeyState=0,Sound=se\Decision.wav
until FrameMode=6,TransitionNo=2 max 200
expect Step=1,Music=
tick
expect Music=midi\menu.qvm,BgmRepeat=1
until FrameMode=3 max 200
expect SelectKind=3,MenuCursor=0,Interval=50,Music=midi\menu.qvm
expect Visible.Menu_W=1,Visible.Mode_W1=1,Visible.Mode_W2=1,Visible.Mode_W3=1,Visible.Mode_W4=1

# Left on the first mode, up, down, Shift and other keys: nothing, no sound.
press left
press up
press down
press shift
press other
expect MenuCursor=0,SelectKind=3,FrameMode=3,KeyState=0,Sound=se\Decision.wav
press right
expect MenuCursor=1,Sound=se\select.wav
press right
press right
press right
expect MenuCursor=3,FrameMode=3
press left
expect MenuCursor=2,Sound=se\select.wav

press enter
expect Sound=se\Decision.wav,FrameMode=6,TransitionNo=3,Step=1
expect Visible.Menu_W=0,Visible.Mode_W1=0,Visible.Mode_W2=0,Visible.Mode_W3=0,Visible.Mode_W4=0
until FrameMode=4 max 200
# The menu music plays on until the scene replaces it.
expect SceneNo=4,Step=1,Music=midi\menu.qvm,MenuCursor=2

# The lecture's question after a failed bonus copy answered with the mouse: a left click
# (Enter) runs the copies again, a right click (Shift) gives up and the farewell follows.
# The lecture is reached with the keyboard; from the copy prompt on only the mouse is used.
# Drive Q is mapped to a folder that is not there, so every copy fails.
#@ env VESARI_DRIVE_Q=$PWD/gone
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nQ\r\n\r\n\r\nf\r\n' > fontcfg.txt

hold other
until FrameMode=3,SelectKind=3
release
hold enter
until SceneNo=3,Step=294
release
tick 5
expect Step=294

click 365 450
expect Step=500,KeyState=0
tick
expect Step=505
click 365 450
expect Step=506
tick
expect Step=507,KeyAnswer=-1,KeyState=0

# Left click: every copy again, the same failure, the question again.
click 365 450
expect KeyAnswer=1
tick
expect Step=500
tick
expect Step=505
click 365 450
tick
expect Step=507

# Right click: give up; a click (Enter) through the farewell.
click 365 450 right
expect KeyAnswer=2
tick
expect Step=328
click 365 450
expect Step=329
tick
expect Step=330
click 365 450
tick
expect Step=332

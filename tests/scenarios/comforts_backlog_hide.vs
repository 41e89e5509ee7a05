# The backlog (PageUp, wheel up, the game menu's 履歴) scrolls back over the pages read and
# changes nothing of the game; H or the middle button hides the message window until the
# next key or click, which only brings it back.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ after cmp before.json after.json
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

hold other
until FrameMode=3,SelectKind=3
release
press enter
until SceneNo=3,Step=4 max 400
press enter
until Step=6
press enter
until Step=8
press enter
until Step=10
tick 2
state before.json

press pageup
expect Overlay=backlog,BacklogScroll=0,Step=10
press pageup
expect BacklogScroll=3
press up
expect BacklogScroll=3
press down
press down
expect BacklogScroll=1,Overlay=backlog
tick 100
expect Step=10
press enter
expect Overlay=none,Step=10,KeyState=0

wheel -2
expect Overlay=backlog,BacklogScroll=1
wheel 2
expect Overlay=none,Step=10,KeyState=0
state after.json

press escape
press down
press enter
expect Overlay=backlog
press shift
expect Overlay=none,Step=10

press h
expect Overlay=hidden,Visible.msgbx=0,Step=10
tick 50
expect Step=10
press enter
expect Overlay=none,Visible.msgbx=1,Step=10,KeyState=0
click 300 300 middle
expect Overlay=hidden,Visible.msgbx=0
click 300 300 middle
expect Overlay=none,Visible.msgbx=1,Step=10
press enter
until Step=12

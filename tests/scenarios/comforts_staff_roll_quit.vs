# The staff roll: the first time, Enter does not end it and Escape opens the game menu over
# it, the roll standing still; once seen to its end, Escape or a click skips it through its
# own closing steps. The game menu's 終了 ends the program as closing the window does (the
# music copy removed, nothing after it run).
#@ sh printf '  \r\n  \r\n !\r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after grep -q '^staff-roll-seen=1$' .config/vesari/state-*.txt
#@ after test ! -e midi/temporal.mid

until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 200
press right
press right
press right
press enter
until FrameMode=7 max 400
tick 40
press enter
tick
expect FrameMode=7,RollLine=2
press escape
expect Overlay=menu,RollLine=2
tick 100
expect RollLine=2,Music=midi\staff.qvm
press shift
expect Overlay=none
until FrameMode=3,SelectKind=3 max 10000

press right
press right
press right
press enter
until FrameMode=7 max 400
tick 40
press escape
expect Overlay=none
tick
expect FrameMode=6,TransitionNo=4,Music=
until FrameMode=3,SelectKind=3 max 400
press right
press right
press right
press enter
until FrameMode=7 max 400
tick 40
click 300 300
expect FrameMode=6,TransitionNo=4
until FrameMode=3,SelectKind=3 max 400

press escape
press down
press down
press down
press down
press enter
expect GameMenuPage=3,GameMenuCursor=1
press up
press enter
expect Overlay=menu

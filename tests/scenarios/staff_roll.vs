# Once the lecture has been completed, mode 3 runs the staff roll: one line per 33
# ticks, centred, until the "*" line; then transitions 4 and 2 lead back to the menu.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 200
press right
press right
press right
press enter
until FrameMode=6,TransitionNo=1,Step=1 max 200
tick
expect Music=midi\staff.qvm,BgmRepeat=1
until FrameMode=7 max 200
expect Interval=15,RollLine=0,RollScroll=32,Visible.msgbx=0

# "★Staff★": 7 characters from x 272.
tick
expect RollLine=1,RollScroll=0,FigureX=272
tick 32
expect RollLine=1,RollScroll=32
tick
expect RollLine=2,RollScroll=0
# Lines 1 to 4 are gaps; "メインプログラム" is 8 characters wide.
tick 132
expect RollLine=6,FigureX=256
# Line 108 "  Thank you        " (19 characters), line 109 "   for learning!" (16).
tick 3399
expect RollLine=109,FigureX=80
tick 33
expect RollLine=110,FigureX=128
tick 759
expect RollLine=133,FrameMode=7,Music=midi\staff.qvm
tick
expect FrameMode=6,TransitionNo=4,Step=1,Music=,Interval=50
until TransitionNo=2 max 200
tick
expect Music=midi\menu.qvm
until FrameMode=3 max 200
expect SelectKind=3,MenuCursor=0

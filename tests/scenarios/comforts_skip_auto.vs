# Skip and auto: Ctrl held skips the pages read before and stops at the first unread one,
# where Tab does nothing; A turns pages by itself after a delay that grows with the text; with
# 既読のみ set to すべて, skipping runs on to the copy question and stops there. Each shows its mark.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh mkdir usb
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt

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
press enter
until Step=12
press enter
until Step=14
tick

# Back at the title, the lecture from its start (最初から).
press escape
press down
press down
press down
press enter
press up
press enter
until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 400
press enter
until SelectKind=10 max 400
press down
press enter
expect Bookmark=-1
until SceneNo=3,Step=4 max 400
tick
hold ctrl
expect Skip=1,Visible.msgbx=1
until Skip=0 max 400
expect Step=14
release
tick 20
expect Step=14
press tab
tick
expect Skip=0,Step=14
press enter
until Step=16 max 100

press a
expect Auto=1,Step=16
tick 20
expect Step=16
until Step=18 max 200
until Step=20 max 200
press a
expect Auto=0
tick 200
expect Step=20

# すべて: skipping passes unread pages and stops at the copy question.
press escape
press down
press down
press enter
press down
press down
press down
press down
press down
press enter
press shift
press shift
expect Overlay=none
press tab
until Skip=0 max 20000
expect Step=294,Overlay=none
tick 20
expect Step=294

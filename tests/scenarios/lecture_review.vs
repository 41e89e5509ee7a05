# The review after the lecture has been completed: silent until the lecture proper, lines
# 39..142 only, then straight back to the main menu with the lecture music still playing.
#@ sh mkdir usb
#@ sh printf '  \r\n  \r\n !\r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after cmp Speed <(printf '  \r\n  \r\n !\r\n')
#@ after test -z "$(ls usb)"

hold other
until FrameMode=3,SelectKind=3
release
press right
expect MenuCursor=1
hold enter
until SceneNo=3,Step=2
expect ReviewMode=1,BgmOpen=0
until Step=3
tick
expect Step=81,BgmOpen=0,Visible.msgbx=1
tick
expect Step=82,Music=midi\lecture.qvm
until Step=270
expect Visible.Item=1
until Step=289
tick
expect Step=417,Visible.Item=0,Music=midi\lecture.qvm
until FrameMode=6,TransitionNo=2
expect SceneNo=3,ClearFlag=1,Music=midi\lecture.qvm
until FrameMode=3,SelectKind=3
release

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
expect Figure=charact\Vessaly1.qvg
# Each rule's first point shows ヴェサリ in charact\Vessaly5.qvg (at the key wait after it).
until Step=86
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=102
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=108
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=116
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=122
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=134
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=140
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=150
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=162
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=170
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=180
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=188
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=196
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=210
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=218
expect Figure=charact\Vessaly5.qvg,Figure2=
until Step=270
expect Visible.Item=1
until Step=289
tick
expect Step=417,Visible.Item=0,Music=midi\lecture.qvm
until FrameMode=6,TransitionNo=2
expect SceneNo=3,ClearFlag=1,Music=midi\lecture.qvm
until FrameMode=3,SelectKind=3
release

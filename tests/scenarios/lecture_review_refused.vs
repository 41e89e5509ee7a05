# The review before the lecture has been completed: two lines over the "sorry" music, then
# the main menu; nothing is saved.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after cmp Speed <(printf '  \r\n  \r\n  \r\n')

hold other
until FrameMode=3,SelectKind=3
release
press right
expect MenuCursor=1
press enter
until SceneNo=3,Step=2
expect ReviewMode=1,Music=midi\sorry.qvm
until Step=3
tick
expect Step=420
tick
expect Step=421,Visible.msgbx=1
tick 5
expect Step=421
press shift
tick
expect Step=423
press up
expect Step=424
tick
expect Step=425,Visible.msgbx=0
until FrameMode=6,TransitionNo=2
expect SceneNo=3,ClearFlag=0,Music=midi\sorry.qvm
until FrameMode=3,SelectKind=3
expect Music=midi\menu.qvm

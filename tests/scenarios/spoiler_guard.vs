# The staff roll before the lecture has been completed: four lines of refusal, each key
# wait ended by any key, then the main menu.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after cmp Speed <(printf '  \r\n  \r\n  \r\n')

hold other
until FrameMode=3,SelectKind=3
release
press right
press right
press right
expect MenuCursor=3
press enter
until SceneNo=6,Step=2
expect Music=midi\sorry.qvm,Visible.msgbx=0
until Step=3
tick
expect Step=4,Visible.msgbx=1
tick 10
expect Step=4
press shift
tick
expect Step=6
press up
tick
expect Step=8
press other
tick
expect Step=10
tick 10
expect Step=10,Visible.msgbx=1
press enter
tick
expect Step=12,Visible.msgbx=0
until FrameMode=6,TransitionNo=2
expect SceneNo=6,Music=midi\sorry.qvm
until FrameMode=3,SelectKind=3
expect ClearFlag=0,Music=midi\menu.qvm

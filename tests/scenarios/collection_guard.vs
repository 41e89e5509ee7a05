# The collection before the lecture has been completed: リルカ's guard dialogue over the
# "sorry" music, no item picture and no face window, then the main menu.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

hold other
until FrameMode=3,SelectKind=3
release
press right
press right
expect MenuCursor=2
press enter
until SceneNo=4,Step=2
expect Music=midi\sorry.qvm
until Step=4
tick
expect Step=77
hold enter
until Step=79
expect Visible.msgbx=1,Visible.Item=0,Visible.Face1=0
until Step=95
expect Visible.Item=0,Visible.Face1=0,Visible.Msgbx4=0
until Step=103
until FrameMode=6,TransitionNo=2
expect SceneNo=4,Music=midi\sorry.qvm,Visible.msgbx=0
until FrameMode=3,SelectKind=3
release
expect ClearFlag=0,Music=midi\menu.qvm

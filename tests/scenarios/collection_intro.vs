# Item 6 of the collection: リルカ's introduction with her five items, the photo section
# beside the face window (the music stops with line 25 and starts again with line 26), and
# back to the collection screen.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

hold other
until FrameMode=3,SelectKind=3
release
press right
press right
press enter
until FrameMode=3,SelectKind=4
expect Music=midi\gift2.qvm
press down
press right
press right
expect CollectionRow=1,CollectionCol=2
press enter

# The gallery hands item 6 over at once, leaving the collection music alone.
until SceneNo=5,FrameMode=4
tick
expect SceneNo=4,Step=1,Music=midi\gift2.qvm
tick
expect Step=2,Music=midi\unclosed.qvm

hold enter
until Step=5
expect Visible.msgbx=1,Visible.Item=0,Visible.Face1=0
until Step=13
expect Visible.Item=1
until Step=112
expect Visible.Item=0,Visible.msgbx=0
until Step=41
expect Visible.Face1=1,Visible.Msgbx4=1,Visible.msgbx=0
until Step=118
expect Visible.Face1=0,Visible.Msgbx4=0
until Step=43
expect Visible.Face1=1,Visible.Msgbx4=1
until Step=49
expect Music=midi\unclosed2.qvm
until Step=55
expect BgmOpen=0,Music=
until Step=124
expect Visible.Face1=0,Visible.Msgbx4=0
until Step=56
expect Visible.msgbx=1,BgmOpen=0
until Step=57
expect Music=midi\unclosed.qvm
until FrameMode=6,TransitionNo=5
expect SceneNo=4,BgmOpen=0,Visible.msgbx=0
until FrameMode=3,SelectKind=4
release
expect Music=midi\gift2.qvm,Visible.Item=0,Visible.Face1=0

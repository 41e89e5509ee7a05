# Every command once.
key enter
release
tick
tick 12
press shift
hold down every 30
release
hold other
release
until FrameMode=3,SelectKind=12 max 500
expect Visible.ConfigrationS=1,Music=midi\menu.qvm,MessageText=
shot out.png
state out.json

# From the menu into the lecture, up to its first standing picture and line.
state start.json
hold other
until FrameMode=3,SelectKind=3 max 5000
release
expect MenuCursor=0
hold enter
until SceneNo=3,Step=4 max 5000
release
expect Visible.msgbx=1

# The main menu without its music: the damaged piece is not played, the menu works.
state start.json
hold other
until FrameMode=3,SelectKind=3 max 5000
release
expect BgmOpen=0,Music=
press right
expect MenuCursor=1
tick 2000
expect FrameMode=3,SelectKind=3

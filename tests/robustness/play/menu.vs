# Author and title screens, then the main menu with its background and music.
state start.json
hold other
until FrameMode=3,SelectKind=3 max 5000
release
press right
expect MenuCursor=1

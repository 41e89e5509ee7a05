# The game menu: Escape opens it over the lecture, which stands still under it while the
# music plays on; arrows, Enter, Shift and the right button answer it; its settings page;
# タイトルへ戻る asks first, then leaves the scene for the title, and the lecture chosen
# again asks 続きから / 最初から and comes back to the page left.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after grep -q '^bookmark=3 0 3 EEE$' .config/vesari/state-*.txt

hold other
until FrameMode=3,SelectKind=3
release
expect Bookmark=-1
press enter
until SceneNo=3,Step=4 max 400
press enter
until Step=6
press enter
until Step=8
tick 2
expect Bookmark=2,Overlay=none

press escape
expect Overlay=menu,GameMenuPage=0,GameMenuCursor=0,KeyState=0,Music=midi\gambler.qvm
tick 200
expect Step=8,Overlay=menu
press enter
expect Overlay=none,Step=8,KeyState=0
press enter
until Step=10
tick 2

# Shift and the right button close it; Escape again closes it.
press escape
press shift
expect Overlay=none,Step=10
press escape
click 10 10 right
expect Overlay=none,Step=10
press escape
press escape
expect Overlay=none,Step=10,KeyState=0

# The settings page: auto speed and skip mode change, Shift goes back to 設定.
press escape
press down
press down
press enter
expect GameMenuPage=1,GameMenuCursor=0
press down
press down
press down
press down
press left
press right
press down
press enter
press shift
expect GameMenuPage=0,GameMenuCursor=2,Overlay=menu
press up
expect GameMenuCursor=1

# タイトルへ戻る: いいえ first, then はい.
press down
press down
press enter
expect GameMenuPage=2,GameMenuCursor=1
press enter
expect GameMenuPage=0,GameMenuCursor=3,Overlay=menu
press enter
press up
press enter
expect Overlay=none,SceneNo=2,BgmOpen=0,Visible.msgbx=0,Bookmark=3
until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 400
press enter
until SelectKind=10 max 400
expect Visible.msgbx=1,ChoiceCursor=0,Bookmark=3
press enter
tick
expect SceneNo=3,Step=10,SelectKind=3,Music=midi\gambler.qvm,Visible.msgbx=1,KeyState=0

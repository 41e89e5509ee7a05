# Taps: a key pressed and let go between two ticks counts once, at the next tick, at every
# key wait: the main menu's cursor and choice, a lecture page, and the prompt to prepare a
# medium for the bonus copy.
#@ sh mkdir usb
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after test "$(ls usb | wc -l)" = 33

hold other
until FrameMode=3,SelectKind=3
release
tick 2

# The key stays recorded until the tick has seen it.
key right
release
expect KeyState=8,MenuCursor=0
tick
expect KeyState=0,MenuCursor=1
key left
release
tick
expect MenuCursor=0
tick 3
expect MenuCursor=0

key enter
release
tick
expect FrameMode=6
until SceneNo=3,Step=4

# A page: the tap turns it once.
key enter
release
tick
expect Step=5
until Step=6 max 100
tick 20
expect Step=6

hold enter
until Step=294
release
tick 5
expect Step=294
key enter
release
tick
expect Step=500,KeyState=0
until Step=296 max 20

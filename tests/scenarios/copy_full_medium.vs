# A medium too small for the bonus files: a 64 KiB memory file system mounted as the
# destination (the tests run as root). The copies fill it and the last one fails.
#@ need mkdir usb && mount -t tmpfs -o size=64k vesari-full usb
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after test "$(df -k --output=avail usb | tail -1)" -lt 8
#@ after umount usb

hold other
until FrameMode=3,SelectKind=3
release
hold enter
until SceneNo=3,Step=294
release
press enter
expect Step=500
tick
expect Step=505,KeyState=0

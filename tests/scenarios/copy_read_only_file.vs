# A read-only file of the same name as the last bonus file at the destination: it cannot
# be deleted or replaced, so the stage fails; every other file arrives. As root a mode does
# not stop writing, so the file is made immutable.
#@ sh mkdir usb && echo old > usb/picture4_spbl.png
#@ need chattr +i usb/picture4_spbl.png
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after chattr -i usb/picture4_spbl.png
#@ after test "$(cat usb/picture4_spbl.png)" = old
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj usb/Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16) ; do cmp graphic/extra/picture$n.qvz usb/picture$n.png || exit 1; done
#@ after for n in 1 2 3; do cmp graphic/extra/picture${n}_spbl.qvz usb/picture${n}_spbl.png || exit 1; done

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

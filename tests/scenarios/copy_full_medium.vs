# A medium too small for the bonus files: a 1 MiB memory file system mounted as the
# destination (the tests run as root). The copies fill it and one fails; what arrived is
# whole, and neither an empty nor a cut file nor a temporary one is left.
#@ need mkdir usb && mount -t tmpfs -o size=1m vesari-full usb
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after test "$(ls -A usb | wc -l)" -gt 0 && test "$(ls -A usb | wc -l)" -lt 33
#@ after for f in usb/*; do n=${f#usb/}; s=${n%.*}; case $n in Extra*) s=$s.qvj ;; *) s=$s.qvz ;; esac; cmp -s "graphic/extra/$s" "$f" || { echo "cut: $f"; exit 1; }; done
#@ after test -z "$(ls -A usb | grep '^\.')"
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

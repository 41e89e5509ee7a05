# A bonus file missing from graphic\extra\ (the last one): the stage fails, the others arrive.
# The game folder is linked in, so graphic/ is rebuilt here from links without that file.
#@ sh g=$(readlink graphic) && rm graphic && mkdir -p graphic/extra && for e in "$g"/*; do [ "${e##*/}" = extra ] || ln -s "$e" graphic/; done && ln -s "$g"/extra/* graphic/extra/ && rm graphic/extra/picture4_spbl.qvz
#@ sh mkdir usb
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after test "$(ls usb | wc -l)" = 32
#@ after test ! -e usb/picture4_spbl.png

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

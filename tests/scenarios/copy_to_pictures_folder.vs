# Drive "A" of a first start with no medium mounted, as on most machines: the bonus files
# arrive in the player's pictures folder, in a "vesari" folder made for them.
#@ sh mkdir home && : > mounts
#@ env HOME=$PWD/home
#@ env XDG_CONFIG_HOME=$PWD/home/.config
#@ env VESARI_MOUNT_TABLE=$PWD/mounts
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj home/Pictures/vesari/Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16); do cmp graphic/extra/picture$n.qvz home/Pictures/vesari/picture$n.png || exit 1; done
#@ after for n in 1 2 3 4; do cmp graphic/extra/picture${n}_spbl.qvz home/Pictures/vesari/picture${n}_spbl.png || exit 1; done
#@ after test "$(ls -A home/Pictures/vesari | wc -l)" = 33

hold other
until FrameMode=3,SelectKind=3
release
expect BonusDrive=A
hold enter
until SceneNo=3,Step=294
release
press enter
expect Step=500
tick
expect Step=501

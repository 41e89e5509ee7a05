# Drive "A" of a first start, unmapped: the bonus files go to the stick the desktop mounted
# below the player's media folder (the mount table and the media folder stand in for the
# machine's), and the lecture goes on to its completion.
#@ sh mkdir -p media/player/STICK other
#@ sh printf '/dev/sda1 / ext4 rw 0 0\n/dev/sdc1 %s/other vfat rw 0 0\n/dev/sdb1 %s/media/player/STICK vfat rw,nosuid 0 0\n' "$PWD" "$PWD" > mounts
#@ env VESARI_MOUNT_TABLE=$PWD/mounts
#@ env VESARI_MEDIA_DIRS=$PWD/media/player
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj media/player/STICK/Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16); do cmp graphic/extra/picture$n.qvz media/player/STICK/picture$n.png || exit 1; done
#@ after for n in 1 2 3 4; do cmp graphic/extra/picture${n}_spbl.qvz media/player/STICK/picture${n}_spbl.png || exit 1; done
#@ after test "$(ls media/player/STICK | wc -l)" = 33 && test -z "$(ls other)"
#@ after cmp Speed <(printf '  \r\n  \r\n !\r\n')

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
hold enter
until FrameMode=6,TransitionNo=1
expect ClearFlag=1
release

# A later full lecture: no drive on line 9, so the bonus files go into the game folder; the
# end waits for the final piece to play out and leads back to the main menu; nothing is saved.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after cmp Speed <(printf '  \r\n  \r\n !\r\n')
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16); do cmp graphic/extra/picture$n.qvz picture$n.png || exit 1; done
#@ after for n in 1 2 3 4; do cmp graphic/extra/picture${n}_spbl.qvz picture${n}_spbl.png || exit 1; done

hold other
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,ClearFlag=1,BonusDrive=
hold enter
until SceneNo=3,Step=2
expect ReviewMode=0,Music=midi\gambler.qvm
until Step=501
until Step=416
release
expect Music=midi\fin.qvm,KeyState=0
tick 20
expect Step=416,BgmOpen=1
until Step=417
expect BgmOpen=0
until FrameMode=6,TransitionNo=2
expect ClearFlag=1
until FrameMode=3,SelectKind=3
expect Music=midi\menu.qvm

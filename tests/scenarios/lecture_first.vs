# The first full lecture with Enter held down all the way: every phase in order, the 33
# bonus files copied into the folder named on line 9 of fontcfg.txt, the completion saved
# in Speed. and the staff roll after it.
#@ sh mkdir usb
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\n%s\r\n\r\n\r\nf\r\n' "$PWD/usb" > fontcfg.txt
#@ after cmp Speed <(printf '  \r\n  \r\n !\r\n')
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj usb/Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16); do cmp graphic/extra/picture$n.qvz usb/picture$n.png || exit 1; done
#@ after for n in 1 2 3 4; do cmp graphic/extra/picture${n}_spbl.qvz usb/picture${n}_spbl.png || exit 1; done
#@ after test "$(ls usb | wc -l)" = 33

hold other
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,ClearFlag=0
hold enter
until SceneNo=3,Step=2
expect ReviewMode=0,Music=midi\gambler.qvm

# Introduction and the intruder.
until Step=4
expect Visible.msgbx=1,Visible.Item=0
expect Figure=charact\Vessaly2.qvg
# The introduction changes her face with the words.
until Step=6
expect Figure=charact\Vessaly1.qvg
until Step=8
expect Figure=charact\Vessaly3.qvg
until Step=38
expect Sound=se\footsteps.wav
until Step=40
expect Music=midi\undefined_womans_theme.qvm,Figure=charact\Vessaly5.qvg,Figure2=charact\undefinedgirl_2.qvg
until Step=60
expect Sound=se\beam.wav
until Step=62
expect Sound=se\surprise.wav

# The lecture proper: the first rule heading, its first point, the verdict, the gadgets.
until Step=82
expect Music=midi\lecture.qvm
until Step=84
expect Sound=se\impact1.wav
until Step=86
expect Sound=se\impact2.wav
until Step=216
expect Sound=se\impact3.wav
until Step=268
expect Visible.Item=0
until Step=270
expect Visible.Item=1
until Step=288
expect Visible.Item=1

# The gift and the copy.
until Step=290
expect Visible.Item=0,Music=midi\gift.qvm
until Step=500
until Step=501
until Step=296
until Step=304
expect Sound=se\impact2.wav
until Step=342

# Epilogue with its three detours.
until Step=344
expect Music=midi\undefined_womans_theme.qvm,Sound=se\footsteps.wav
until Step=354
expect Sound=se\warp.wav
until Step=356
expect Music=midi\gambler.qvm
until Step=427
until Step=429
expect Visible.msgbx=0
until Step=359
expect Visible.msgbx=1
until Step=433
until Step=361
until Step=439
until Step=365
until Step=374
expect Figure=charact\Vessaly1.qvg,Figure2=charact\morvenna1.qvg
until Step=380
expect Music=midi\evil.qvm
# Her face follows her excuses: pleading, panic.
until Step=382
expect Figure=charact\Vessaly7.qvg,Figure2=charact\morvenna2.qvg
until Step=384
expect Figure=charact\Vessaly1.qvg,Figure2=charact\morvenna3.qvg
until Step=396
expect Figure=charact\Vessaly4.qvg,Figure2=charact\morvenna3.qvg
until Step=402
expect Figure=charact\Vessaly8.qvg,Figure2=charact\morvenna3.qvg
until Step=410
expect Music=midi\gambler.qvm,Sound=se\warp.wav
until Step=416
expect Music=midi\fin.qvm,BgmRepeat=0

# The first completion: saved, then the staff roll.
until FrameMode=6,TransitionNo=1
expect ClearFlag=1,SceneNo=3
until FrameMode=7
release

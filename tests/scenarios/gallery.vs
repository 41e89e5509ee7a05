# The gallery for items 1 to 5: each shows its own picture (compared with the picture file
# after the run) with the gallery music until any key, then the collection screen again with
# its cursor back at the first item.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after for n in 1 2 3 4 5; do convert graphic/background/Extra_$n.qvj -crop 700x500+0+0 +repage want$n.png && convert shown$n.png -crop 700x500+0+0 +repage got$n.png || exit 1; d=$(compare -metric AE -fuzz 8% want$n.png got$n.png null: 2>&1); [ "${d%% *}" -lt 3500 ] || { echo "item $n: $d pixels differ from Extra_$n.qvj" >&2; exit 1; }; done

hold other
until FrameMode=3,SelectKind=3
release
press right
press right
press enter
until FrameMode=3,SelectKind=4

# Item 1, left with Shift.
press enter
until SceneNo=5,Step=2
expect Music=midi\gift3.qvm
until Step=4
tick 10
expect Step=4
shot shown1.png
press shift
until FrameMode=3,SelectKind=4
expect CollectionRow=0,CollectionCol=0,Music=midi\gift2.qvm

# Item 2, left with an arrow key.
press right
press enter
until SceneNo=5,Step=4
shot shown2.png
press up
until FrameMode=3,SelectKind=4
expect CollectionRow=0,CollectionCol=0

# Item 3, left with any other key.
press right
press right
press enter
until SceneNo=5,Step=4
shot shown3.png
press other
until FrameMode=3,SelectKind=4

# Item 4, left with Enter.
press down
press enter
until SceneNo=5,Step=4
expect Music=midi\gift3.qvm
shot shown4.png
press enter
until FrameMode=3,SelectKind=4

# Item 5.
press down
press right
expect CollectionRow=1,CollectionCol=1
press enter
until SceneNo=5,Step=4
shot shown5.png
press left
until FrameMode=3,SelectKind=4
expect CollectionRow=0,CollectionCol=0,Music=midi\gift2.qvm

# The window's keys in the modes a first start cannot reach: the collection screen and the
# staff roll; neither moves a cursor nor ends the roll's waits.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ env HOME=$PWD/home
#@ env XDG_CONFIG_HOME=$PWD/home/.config

until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 200
press right
press right
press enter
until FrameMode=3,SelectKind=4 max 400
press f8
press f9
press f10
press f11
press f12
press alt+enter
expect SelectKind=4,CollectionRow=0,CollectionCol=0,CollectionExit=0,KeyState=0
press shift
until FrameMode=3,SelectKind=3 max 400
press right
press right
press right
press enter
until FrameMode=7 max 400
tick
expect RollLine=1
press f8
press f9
press f10
press f11
press f12
press alt+enter
expect FrameMode=7,KeyState=0

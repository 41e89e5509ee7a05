# Once the lecture has been completed, mode 2 reaches the collection screen: the grid
# buzzes at every edge, Shift returns to the menu with its music started again, and
# the next visit starts on the first item; item (1,2) leads to the introduction scene.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 200
expect ClearFlag=1
press right
press right
press enter
until FrameMode=6,TransitionNo=5,Step=1 max 200
expect Music=midi\menu.qvm
tick
expect Music=midi\gift2.qvm,BgmRepeat=1
until FrameMode=3 max 200
expect SelectKind=4,CollectionRow=0,CollectionCol=0,CollectionExit=0,Interval=50
expect Visible.Garrary_menu=1,Visible.Choice1=1,Visible.Thumbnail1=1,Visible.Thumbnail2=1,Visible.Thumbnail3=1
expect Visible.Thumbnail4=1,Visible.Thumbnail5=1,Visible.Thumbnail6=1

press up
expect CollectionRow=0,CollectionCol=0,Sound=se\Buzzer.wav
press right
expect CollectionCol=1,Sound=se\select.wav
press left
expect CollectionCol=0,Sound=se\select.wav
press left
expect CollectionCol=0,Sound=se\Buzzer.wav
press down
expect CollectionRow=1,Sound=se\select.wav
press down
expect CollectionRow=1,Sound=se\Buzzer.wav
press right
press right
expect CollectionRow=1,CollectionCol=2,Sound=se\select.wav
press right
expect CollectionCol=2,Sound=se\Buzzer.wav
press other
expect CollectionRow=1,CollectionCol=2,SelectKind=4,FrameMode=3

press shift
expect CollectionExit=2,FrameMode=6,TransitionNo=6,Step=1,Sound=se\Decision.wav
expect Visible.Garrary_menu=0,Visible.Choice1=0,Visible.Thumbnail1=0,Visible.Thumbnail6=0
until TransitionNo=2 max 200
expect Music=midi\gift2.qvm
tick
expect Music=midi\menu.qvm
until FrameMode=3 max 200
expect SelectKind=3,MenuCursor=0

press right
press right
press enter
until FrameMode=3,SelectKind=4 max 400
expect CollectionRow=0,CollectionCol=0,CollectionExit=0
press down
press right
press right
press enter
expect CollectionExit=1,FrameMode=6,TransitionNo=6
until FrameMode=4 max 200
expect SceneNo=5,Step=1,CollectionRow=1,CollectionCol=2
tick
expect SceneNo=4,Step=1

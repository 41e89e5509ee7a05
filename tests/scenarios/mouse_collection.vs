# The main menu and the collection screen with the mouse, once the lecture has been
# completed: a click on a mode window or a picture chooses it, the cursor moving there first
# (the cursor's sound, then the decision's); a right click leaves the collection.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

until SceneNo=2,Step=4 max 400
click 365 272 right
until FrameMode=3,SelectKind=3 max 200
click 450 200
until FrameMode=3,SelectKind=4 max 400
expect MenuCursor=2,CollectionRow=0,CollectionCol=0
# The wheel moves down a row and back up, buzzing at the edge.
wheel 1
expect CollectionRow=1,Sound=se\select.wav
wheel -2
expect CollectionRow=0,Sound=se\Buzzer.wav
click 365 272 right
expect CollectionExit=2,CollectionRow=0
until FrameMode=3,SelectKind=3 max 400
click 450 200
until FrameMode=3,SelectKind=4 max 400
# A click on the last picture moves the cursor there and chooses it.
click 594 342
expect CollectionRow=1,CollectionCol=2,CollectionExit=1,Sound=se\Decision.wav

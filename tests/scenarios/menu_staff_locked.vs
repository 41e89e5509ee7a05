# Before the lecture has been completed, the staff roll's mode starts the spoiler guard.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

until SceneNo=2,Step=4 max 400
press enter
until FrameMode=3,SelectKind=3 max 200
press right
press right
press right
press enter
until FrameMode=4 max 200
expect SceneNo=6,Step=1,ClearFlag=0

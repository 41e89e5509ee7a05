# "Speed." of two lines fails on line 3; the values already read stay.
#@ sh printf ' !\r\n "\r\n' > Speed
#@ sh printf 'l1\r\nl2\r\n 0 \r\nl4\r\n 0 \r\nl6\r\n 0 \r\nl8\r\nA\r\n\r\n\r\nnotice\r\n' > fontcfg.txt
expect FrameMode=3,SelectKind=12,SceneNo=0,SpeedReserved=2

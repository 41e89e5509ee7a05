# A first line decoding to 3: the settings screens, and no scene meanwhile.
#@ sh printf ' #\r\n  \r\n !\r\n' > Speed
#@ sh printf 'l1\r\nl2\r\n 0 \r\nl4\r\n 0 \r\nl6\r\n 0 \r\nl8\r\nA\r\n\r\n\r\nnotice\r\n' > fontcfg.txt
expect FrameMode=3,SelectKind=12,SceneNo=0,ClearFlag=1
tick 5
expect SceneNo=0

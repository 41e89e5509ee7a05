# A first line decoding to -1 (blank, then the character of code 31).
#@ sh printf ' \037\r\n  \r\n  \r\n' > Speed
#@ sh printf 'l1\r\nl2\r\n 0 \r\nl4\r\n 0 \r\nl6\r\n 0 \r\nl8\r\nA\r\n\r\n\r\nnotice\r\n' > fontcfg.txt
expect FrameMode=3,SelectKind=12,SceneNo=0

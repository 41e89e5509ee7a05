# "Speed." is valid but "fontcfg.txt" is missing: the settings screens open and the
# lecture-completed flag read from "Speed." survives.
#@ sh printf ' "\r\n !\r\n !\r\n' > Speed
expect FrameMode=3,SelectKind=12,SceneNo=0,ClearFlag=1,SpeedReserved=1
tick 20
expect FrameMode=3,SceneNo=0

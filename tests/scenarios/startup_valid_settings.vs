# Valid settings: scene 1 is running right after start-up, before the first tick.
#@ sh printf '  \r\n  \r\n !\r\n' > Speed
#@ sh printf 'l1\r\nl2\r\n 0 \r\nl4\r\n 0 \r\nl6\r\n 0 \r\nl8\r\nA\r\n\r\n\r\nnotice\r\n' > fontcfg.txt
expect FrameMode=4,SceneNo=1,Step=1,ClearFlag=1,SpeedClass=0,Interval=50
tick
expect SceneNo=1,Step=2

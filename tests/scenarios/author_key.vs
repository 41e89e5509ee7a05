# A key on the author screen cuts the jingle for the decision sound; the scene leaves
# the key recorded, so a key still held ends the title's wait at once.
#@ sh printf '  \r\n  \r\n  \r\n' > Speed && printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt

until SceneNo=1,Step=4 max 200
tick 9
expect Step=5,AuthorWait=4
tick
key other
tick
expect Step=6,AuthorWait=0,KeyState=20,Sound=se\Decision.wav
until SceneNo=2,Step=5 max 200
expect KeyState=0,Sound=se\Decision.wav

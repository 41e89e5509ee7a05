# The copy to a drive letter mapped to a folder that is not there: every file fails, the
# error waits for a key, then the question: other keys sound the buzzer, Enter runs all 33
# copies again, Shift gives up (line 216) and the lecture goes on with its farewell (lines
# 163, 164) and the epilogue; giving up does not prevent the completion.
#@ env VESARI_DRIVE_Q=$PWD/gone
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nQ\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ after test -z "$(ls | grep -iE '^(extra_|picture)')"
#@ after cmp Speed <(printf '  \r\n  \r\n !\r\n')

hold other
until FrameMode=3,SelectKind=3
release
expect BonusDrive=Q
hold enter
until SceneNo=3,Step=294
release
tick 5
expect Step=294

# Enter at the prompt: "copying" shows, the copies run in the next tick.
press enter
expect Step=500,KeyState=0
tick
expect Step=505,KeyState=0
tick 5
expect Step=505

# Any key after the error, then the question without its continue mark.
press other
expect Step=506
tick
expect Step=507,KeyAnswer=-1,KeyState=0
press other
tick
expect Step=507,Sound=se\Buzzer.wav
press left
tick
expect Step=507,Sound=se\Buzzer.wav

# Enter: all copies again, the same failure.
press enter
tick
expect Step=500
tick
expect Step=505

# Shift: give up, then the farewell.
press enter
tick
expect Step=507
press shift
tick
expect Step=328
press enter
expect Step=329
tick
expect Step=330
press enter
tick
expect Step=332
tick
expect Step=342

hold enter
until FrameMode=6,TransitionNo=1
expect ClearFlag=1
until FrameMode=7
release

# The whole game in one run, as a new player meets it: the first start without settings
# (both settings pages), the author and title screens, every mode of the menu before the
# first completion (collection guard, review refused, spoiler guard), the whole lecture with
# the bonus copy onto drive A and the staff roll; after the completion the review, the
# collection screen with every item (gallery 1..5, the introduction for 6), the staff roll
# again and back to the menu. The first start writes drive "A" on line 9 of fontcfg.txt;
# the drive is mapped to a folder of this run.
#@ sh mkdir usb
#@ env VESARI_DRIVE_A=$PWD/usb
#@ after cmp Speed <(printf ' !\r\n  \r\n !\r\n')
#@ after test "$(sed -n 9p fontcfg.txt)" = "$(printf 'A\r')"
#@ after test "$(sed -n 3p fontcfg.txt)" = "$(printf ' 0 \r')"
#@ after for n in 1 2 3 4 5 6 7 8 9 11 12 13 14; do cmp graphic/extra/Extra_$n.qvj usb/Extra_$n.jpg || exit 1; done
#@ after for n in $(seq 16); do cmp graphic/extra/picture$n.qvz usb/picture$n.png || exit 1; done
#@ after for n in 1 2 3 4; do cmp graphic/extra/picture${n}_spbl.qvz usb/picture${n}_spbl.png || exit 1; done
#@ after test "$(ls usb | wc -l)" = 33

# ---- First start: the speed page, then the font page.
expect FrameMode=3,SelectKind=12,SettingPage=0,SettingCursor=0,SceneNo=0
expect Visible.ConfigrationS=1,Visible.msgbx=1
press down
press down
press up
expect SettingCursor=1
press enter
expect SpeedClass=1,SelectKind=23,SettingPage=1,SettingCursor=0
press enter
expect FontType=0,FrameMode=4,SceneNo=1,Visible.ConfigrationS=0,Visible.msgbx=0

# ---- Author screen (left by its own wait), title screen (left by a key), menu.
until Step=4 max 200
expect Sound=se\Title.wav
until SceneNo=2,Step=4 max 400
expect Music=midi\title.qvm
tick 20
expect SceneNo=2,Step=4
press enter
until FrameMode=3,SelectKind=3 max 400
expect MenuCursor=0,ClearFlag=0,Music=midi\menu.qvm
expect Visible.Menu_W=1,Visible.Mode_W1=1,Visible.Mode_W4=1

# ---- Before the first completion: the collection is guarded.
press right
press right
press enter
until SceneNo=4,Step=2 max 400
expect Music=midi\sorry.qvm
hold enter
until FrameMode=6,TransitionNo=2
expect SceneNo=4,Visible.Item=0,Visible.Face1=0
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,ClearFlag=0,Music=midi\menu.qvm

# The review is refused.
press right
press enter
until SceneNo=3,Step=2 max 400
expect ReviewMode=1,Music=midi\sorry.qvm
hold other
until FrameMode=6,TransitionNo=2
expect SceneNo=3,ClearFlag=0
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,Music=midi\menu.qvm

# The staff roll is guarded against spoilers.
press right
press right
press right
press enter
until SceneNo=6,Step=2 max 400
expect Music=midi\sorry.qvm
hold shift
until FrameMode=6,TransitionNo=2
expect SceneNo=6,ClearFlag=0
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,Music=midi\menu.qvm

# ---- The lecture, start to end, with the bonus copy.
hold enter
until SceneNo=3,Step=2
expect ReviewMode=0,Music=midi\gambler.qvm
until Step=62
expect Sound=se\surprise.wav
until Step=82
expect Music=midi\lecture.qvm
until Step=270
expect Visible.Item=1
until Step=290
expect Visible.Item=0,Music=midi\gift.qvm
until Step=500 max 4000
until Step=501 max 400
until Step=342
until Step=416
expect Music=midi\fin.qvm,BgmRepeat=0
until FrameMode=6,TransitionNo=1
expect ClearFlag=1,SceneNo=3
until FrameMode=7
release

# The staff roll that follows the first completion, then the menu.
expect Music=midi\staff.qvm,Interval=15
until FrameMode=6,TransitionNo=4 max 6000
expect RollLine=133,Interval=50
until FrameMode=3,SelectKind=3 max 400
expect MenuCursor=0,ClearFlag=1,Music=midi\menu.qvm

# ---- After the completion: the review runs the lecture proper only.
press right
hold enter
# The lecture's scene number is still set: wait for the scene to start afresh.
until FrameMode=4,Step=1
until SceneNo=3,Step=2
expect ReviewMode=1,BgmOpen=0
until Step=82
expect Music=midi\lecture.qvm
until Step=289
until FrameMode=6,TransitionNo=2
expect SceneNo=3,ClearFlag=1
until FrameMode=3,SelectKind=3
release
expect MenuCursor=0,Music=midi\menu.qvm

# ---- The collection screen and every item in it.
press right
press right
press enter
until FrameMode=3,SelectKind=4 max 400
expect CollectionRow=0,CollectionCol=0,Music=midi\gift2.qvm
expect Visible.Garrary_menu=1,Visible.Thumbnail1=1,Visible.Thumbnail6=1

# Items 1..3 on the top row, 4 and 5 below: each a gallery picture until a key.
press enter
until SceneNo=5,Step=4 max 400
expect Music=midi\gift3.qvm
press enter
until FrameMode=3,SelectKind=4 max 400
expect CollectionRow=0,CollectionCol=0,Music=midi\gift2.qvm

press right
press enter
until SceneNo=5,Step=4 max 400
press shift
until FrameMode=3,SelectKind=4 max 400

press right
press right
press enter
until SceneNo=5,Step=4 max 400
press up
until FrameMode=3,SelectKind=4 max 400

press down
press enter
until SceneNo=5,Step=4 max 400
press other
until FrameMode=3,SelectKind=4 max 400

press down
press right
expect CollectionRow=1,CollectionCol=1
press enter
until SceneNo=5,Step=4 max 400
expect Music=midi\gift3.qvm
press left
until FrameMode=3,SelectKind=4 max 400
expect CollectionRow=0,CollectionCol=0,Music=midi\gift2.qvm

# Item 6: リルカ's introduction, then the collection screen again.
press down
press right
press right
expect CollectionRow=1,CollectionCol=2
press enter
until SceneNo=4,Step=2 max 400
expect Music=midi\unclosed.qvm
hold enter
until Step=13
expect Visible.Item=1
until Step=41
expect Visible.Face1=1,Visible.Msgbx4=1
until FrameMode=6,TransitionNo=5
until FrameMode=3,SelectKind=4
release
expect Music=midi\gift2.qvm,Visible.Item=0,Visible.Face1=0

# Shift leaves the collection for the menu.
press shift
until FrameMode=3,SelectKind=3 max 400
expect MenuCursor=0,Music=midi\menu.qvm

# ---- The staff roll from the menu, and back to the menu once more.
press right
press right
press right
press enter
until FrameMode=7 max 400
expect Music=midi\staff.qvm,RollLine=0
until FrameMode=6,TransitionNo=4 max 6000
until FrameMode=3,SelectKind=3 max 400
expect MenuCursor=0,ClearFlag=1,Music=midi\menu.qvm,Visible.Menu_W=1
press right
expect MenuCursor=1,Sound=se\select.wav

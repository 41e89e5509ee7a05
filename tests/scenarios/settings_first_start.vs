# First start without settings files: the speed page and the font page, both files
# written byte for byte beside the game (a writable game folder keeps them there, nothing
# goes to the player's folders), then scene 1 on the next tick with both panels hidden.
#@ env XDG_CONFIG_HOME=$PWD/xdg/config
#@ env XDG_DATA_HOME=$PWD/xdg/data
#@ env XDG_RUNTIME_DIR=$PWD/xdg/run
#@ after test ! -e xdg
#@ after cmp Speed <(printf ' "\r\n  \r\n  \r\n')
#@ after cmp <(head -n 11 fontcfg.txt) <(printf '%s\r\n' "「高層タワー ミモザ2048（ガラスホールにて）」文字設定" "フォント種類 0･ポルタン・Ｓフォント　1･システム（ゴシック） 2･システム(明朝体)" " 0 " "オリジナルフォントＸズレ補正 -10～10" " 0 " "オリジナルフォントＹズレ補正 -10～10" " 0 " "おまけファイル生成ドライブ名（改行だけも可）" "A" "" "" | iconv -f UTF-8 -t CP932)
#@ after test "$(tr -cd '\n' < fontcfg.txt | wc -c)" = 12 && test "$(tail -c 2 fontcfg.txt | od -An -tx1 | tr -d ' ')" = 0d0a

expect FrameMode=3,SelectKind=12,SettingPage=0,SettingCursor=0,SceneNo=0,Interval=50
expect Visible.ConfigrationS=1,Visible.msgbx=1,Sound=

# Speed page: the top edge is silent, keys without a use are consumed.
press up
press left
press right
press shift
press other
expect SettingCursor=0,SelectKind=12,FrameMode=3,KeyState=0,Sound=
press down
expect SettingCursor=1,Sound=se\select.wav
press down
press down
expect SettingCursor=2,FrameMode=3
press enter
expect SpeedClass=2,SelectKind=23,SettingPage=1,Sound=se\Decision.wav,KeyState=0

# Font page: opens on row 0 whatever row the speed page chose.
expect SettingCursor=0,FrameMode=3,Visible.ConfigrationS=1,Visible.msgbx=1
press up
expect SettingCursor=0,Sound=se\Decision.wav
press down
expect SettingCursor=1,Sound=se\select.wav
press up
press enter
expect FontType=0,FontOffsetX=0,FontOffsetY=0,SpeedClass=2
expect FrameMode=4,SceneNo=1,Step=1,KeyState=0,Visible.ConfigrationS=0,Visible.msgbx=0
tick
expect SceneNo=1,Step=2

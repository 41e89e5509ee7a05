# Temporary files of settings writes: what a killed run left (a plain file, a link to a file
# elsewhere) is removed at start without following the link, a folder of that name stays,
# and the first start's writes leave nothing beside the settings files.
#@ sh echo keep > outside && ln -s outside Speed.tmp && echo half > fontcfg.txt.tmp && echo half > Speed.tmp-99-1 && mkdir fontcfg.txt.tmp-folder
#@ after test "$(cat outside)" = keep
#@ after test "$(ls -A | grep -E '^(Speed|fontcfg\.txt)\.tmp')" = fontcfg.txt.tmp-folder
#@ after cmp Speed <(printf ' "\r\n  \r\n  \r\n')

expect FrameMode=3,SelectKind=12
press down
press down
press enter
press enter
expect FrameMode=4,SceneNo=1

# A folder where the temporary music copy goes cannot be removed: the program ends with
# status 3 and a line naming the file and the reason when the title's music starts.
#@ sh mkdir -p midi/temporal.mid/inside
#@ sh printf '  \r\n  \r\n  \r\n' > Speed
#@ sh printf 'a\r\nb\r\n 0 \r\nc\r\n 0 \r\nd\r\n 0 \r\ne\r\nA\r\n\r\n\r\nf\r\n' > fontcfg.txt
#@ exit 3
#@ stderr temporal.mid: Is a directory
hold other
until FrameMode=3,SelectKind=3

# A missing font sheet ends the program with status 3 and a line naming the file.
#@ sh t=$(readlink font) && rm font && mkdir font && cp "$t/word_t" font/
#@ exit 3
#@ stderr font/font
tick

# A character table larger than 5001 cells stops start-up, naming the file.
#@ sh t=$(readlink font) && rm font && mkdir font && cp "$t/font" font/ && printf '72\r\n70\r\n' > font/word_t
#@ exit 3
#@ stderr word_t
tick

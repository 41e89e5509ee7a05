# A missing menu card picture ends the program with status 3 and a line naming the file.
#@ sh t=$(readlink charact) && rm charact && mkdir charact && cp "$t"/* charact/ && rm charact/mode.qvg
#@ exit 3
#@ stderr mode.qvg
tick

#include "app/form1.h"

// Filled in by its own change.
void Form1::選択肢準備(int 選択肢長さ, int 選択肢数, int 選択肢後, const std::string& 選択肢) { (void)選択肢長さ; (void)選択肢数; (void)選択肢後; (void)選択肢; }
void Form1::選択2上() {}
void Form1::選択2下() {}
void Form1::選択2決定() {}
void Form1::選択2カーソル() {}

#include "app/form1.h"

// Filled in by its own change.
void Form1::コレクション前() {}
void Form1::コレクション画面出現() {}
void Form1::コレクション画面消去() {}
void Form1::コレクション画面読み込み() {}
void Form1::コレクション選択上() {}
void Form1::コレクション選択下() {}
void Form1::コレクション選択左() {}
void Form1::コレクション選択右() {}
void Form1::コレクション選択決定() {}
void Form1::コレクション選択取消() {}
void Form1::コレクション選択カーソル() {}

#include "app/form1.h"

// Filled in by its own change.
void Form1::選択中() {}
void Form1::アイテム一覧() {}
void Form1::メニュー前() {}
void Form1::メニュー画面出現() {}
void Form1::メニュー画面消去() {}
void Form1::メニュー選択左() {}
void Form1::メニュー選択右() {}
void Form1::メニュー選択決定() {}
void Form1::メニュー選択カーソル() {}

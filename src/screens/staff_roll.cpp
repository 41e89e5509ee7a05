#include "app/form1.h"

// Filled in by its own change.
void Form1::クレジットデータ() {}
void Form1::クレジット変換(const std::string& スタッフ名, int 処理) { (void)スタッフ名; (void)処理; }
void Form1::スタッフ表示開始() {}
void Form1::スタッフ表示中() {}

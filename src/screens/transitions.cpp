#include "app/form1.h"

// Filled in by its own change.
void Form1::スタッフ前切り替え() {}
void Form1::メニュー画面前切り替え() {}
void Form1::メニュー画面後切り替え() {}
void Form1::スタッフ後切り替え() {}
void Form1::コレクション画面前切り替え() {}
void Form1::コレクション画面後切り替え() {}

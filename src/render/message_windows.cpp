#include "app/form1.h"

// Filled in by its own change.
void Form1::Message(int シナリオID, int シナリオ行, int ボタン無し) { (void)シナリオID; (void)シナリオ行; (void)ボタン無し; Step += 1; }
void Form1::Message2(int シナリオID, int シナリオ行) { (void)シナリオID; (void)シナリオ行; Step += 1; }
void Form1::Message3(int シナリオID, int シナリオ行) { (void)シナリオID; (void)シナリオ行; Step += 1; }
void Form1::Meser() { Step += 1; }
void Form1::メッセージウインドゥ出現() {}
void Form1::メッセージウインドゥ出現2() {}
void Form1::メッセージウインドゥ消去() { Meser(); }
void Form1::メッセージウインドゥ消去2() { Meser(); }
void Form1::文章表示上2(const std::string& 文章) { (void)文章; }
void Form1::シナリオ進行ボタン(int 転送対象) { (void)転送対象; }
void Form1::シナリオ進行ボタン2(int 転送対象) { (void)転送対象; }

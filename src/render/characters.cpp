#include "app/form1.h"

// Filled in by its own change.
void Form1::キャラクター立ち絵出現(const std::string& 立ち絵名, const std::string& マスク画名, int 立ち絵X座標, int キャラクター2人目以降) { (void)立ち絵名; (void)マスク画名; (void)立ち絵X座標; (void)キャラクター2人目以降; }
void Form1::顔ウインドゥ出現() {}
void Form1::顔ウインドゥ消去() {}
void Form1::顔ウインドゥ表情(int offset) { (void)offset; }

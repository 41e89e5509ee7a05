#include "app/form1.h"

// Filled in by its own change.
void Form1::Fprces(int& フォントX, int& フォントy, const std::string& 入力文字, int フォントプレイス) { (void)フォントX; (void)フォントy; (void)入力文字; (void)フォントプレイス; }

#include "app/form1.h"

// Filled in by its own change.
void Form1::イベント_著作権() {}
void Form1::イベント_タイトル() {}

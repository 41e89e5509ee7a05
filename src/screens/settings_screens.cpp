#include "app/form1.h"

// Filled in by its own change.
void Form1::設定前() {}
void Form1::設定上() {}
void Form1::設定下() {}
void Form1::設定カーソル() {}
void Form1::設定決定() {}

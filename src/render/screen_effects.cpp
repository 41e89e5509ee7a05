#include "app/form1.h"

// Filled in by its own change.
void Form1::画面エフェクト初期(int a) { EffectKind = a; }
void Form1::画面エフェクト処理() { if (EffectKind != 0) { 画面エフェクト処理2(); } else { total.interval = 50; Step += 1; } }
void Form1::画面エフェクト処理2() { EffectKind = 0; }

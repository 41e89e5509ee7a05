#include <cmath>

#include "app/form1.h"

void Form1::画面エフェクト初期(int a) {
    EffectKind = a;
    total.interval = WipeInterval[SpeedClass];
    if (a == 1) EffectPos = 0;
    if (a == 2) EffectPos = 271.5;
}

void Form1::画面エフェクト処理() {
    if (EffectKind != 0) {
        画面エフェクト処理2();
    } else {
        total.interval = 50;
        Step += 1;
    }
}

void Form1::画面エフェクト処理2() {
    if (EffectKind == 0) return;
    const int s = WipeStride[SpeedClass] * 5;
    if (EffectKind == 1) {
        if (EffectPos < 271.5) EffectPos += s;
    } else if (EffectKind == 2) {
        if (EffectPos > 0) EffectPos -= s;
    }

    // The mask relies on efect drawing in copy pen, as set at start-up.
    plat::Surface& mask = *Surfaces[13];
    mask.BoxFill(0, 0, 735, 543, plat::Rgb(0, 0, 0));
    if (EffectKind == 1 || (EffectKind == 2 && EffectPos > 0)) {
        // The closing wipe's half-pixel corners go to the pixel above and left; the
        // window keeps its size (192 + 2 x EffectPos wide, 2 x EffectPos + 1 high).
        const auto px = [](double v) { return int(std::floor(v)); };
        mask.BoxFill(px(272 - EffectPos), px(272 - EffectPos), px(463 + EffectPos), px(272 + EffectPos),
                     plat::Rgb(255, 255, 255));
    } else {
        EffectKind = 0;
    }
    // This frame has already drawn the full window.
    if (EffectKind == 1 && EffectPos > 271.5) EffectKind = 0;

    背景転送();
    plat::BitBlt(*Surfaces[8], 0, 0, 800, 576, mask, 0, 0, plat::SRCAND);
    画面描き換え();
}

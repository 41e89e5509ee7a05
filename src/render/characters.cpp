/*
 * Draws character figures onto the composite Buffer1 through their masks and shows, hides or
 * changes the 96-pixel face window. A first figure starts from a fresh background transfer and
 * resets both remembered names; a later one is added over what is already composed.
 */
#include <cmath>

#include "game/form1.h"

void Form1::キャラクター立ち絵出現(const std::string& 立ち絵名, const std::string& マスク画名, int 立ち絵X座標,
                                   int キャラクター2人目以降) {
    plat::Surface& synth = Chr_synth;
    plat::Surface& composite = Buffer1;

    // The place comes from the mask alone; the figure stands on the bottom edge.
    LoadPicture(synth, マスク画名);
    const int w = synth.w(), h = synth.h();
    FigureY = ScreenBottom - h;
    // With -1 the figure is centred: if ScreenRight were 640 and the mask 200 wide, X = floor(440
    // / 2) = 220.
    FigureX = 立ち絵X座標 == -1 ? int(std::floor((ScreenRight - w) / 2.0)) : 立ち絵X座標;

    if (キャラクター2人目以降 == 0) {
        背景転送();
        Figure = 立ち絵名;
        Figure2.clear();
    } else {
        Figure2 = 立ち絵名;
    }
    // The AND with the mask clears the figure's place, and the XOR of the figure then sets its
    // pixels there, so the mask must go first.
    plat::BitBlt(composite, FigureX, FigureY, w, h, synth, 0, 0, plat::SRCAND);
    LoadPicture(synth, 立ち絵名);
    plat::BitBlt(composite, FigureX, FigureY, synth.w(), synth.h(), synth, 0, 0, plat::SRCINVERT);
    画面描き換え();
}

void Form1::顔ウインドゥ出現() {
    Face1.Clear();
    Face1.visible = true;
    Face1.Touch();
}

void Form1::顔ウインドゥ消去() {
    Face1.visible = false;
    Face1.Touch();
}

void Form1::顔ウインドゥ表情(int offset) { plat::BitBlt(Face1, 0, 0, 96, 96, Facesbank, offset, 0, plat::SRCCOPY); }

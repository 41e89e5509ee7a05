/*
 * Moves pictures between the background buffer2, the composite Buffer1 and the window; both grpl
 * loaders load a background into buffer2 and advance Step.
 */
#include "game/form1.h"

void Form1::画面描き換え() { plat::BitBlt(window, 0, 0, kBlitW, kBlitH, Buffer1, 0, 0, plat::SRCCOPY); }

void Form1::背景転送() { plat::BitBlt(Buffer1, 0, 0, kBlitW, kBlitH, buffer2, 0, 0, plat::SRCCOPY); }

void Form1::grpl(const std::string& a) {
    LoadPicture(buffer2, a);
    Step += 1;
}

void Form1::grpl2(const std::string& a) {
    LoadPicture(buffer2, a);
    plat::BitBlt(window, 0, 0, kBlitW, kWindowBlitH, buffer2, 0, 0, plat::SRCCOPY);
    背景転送();
    Step += 1;
}

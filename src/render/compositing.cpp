#include "app/form1.h"

void Form1::画面描き換え() { plat::BitBlt(*Surfaces[7], 0, 0, 800, 576, *Surfaces[8], 0, 0, plat::SRCCOPY); }

void Form1::背景転送() { plat::BitBlt(*Surfaces[8], 0, 0, 800, 576, *Surfaces[12], 0, 0, plat::SRCCOPY); }

void Form1::grpl(const std::string& a) {
    LoadPicture(*Surfaces[12], a);
    Step += 1;
}

void Form1::grpl2(const std::string& a) {
    LoadPicture(*Surfaces[12], a);
    plat::BitBlt(*Surfaces[7], 0, 0, 800, 544, *Surfaces[12], 0, 0, plat::SRCCOPY);
    背景転送();
    Step += 1;
}

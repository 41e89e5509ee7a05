/*
 * Plays the staff roll, with credit lines scrolling up over a fixed background one pixel per timer
 * tick. クレジットデータ lays the credit table out into CreditLines, one entry per 32-pixel row. スタッフ表示開始
 * prepares the layers and starts the timer, whose ticks call スタッフ表示中 until the end marker. The
 * text layer efect holds the lines, and sprite carries its inverse as the mask.
 */
#include <cmath>

#include "game/form1.h"
#include "platform/files/files.h"
#include "texts/texts.h"

using plat::BitBlt;

void Form1::クレジットデータ() {
    for (std::size_t i = 0; i < texts::kCreditLineCount; ++i)
        クレジット変換(texts::kCreditLines[i].text, texts::kCreditLines[i].code);
}

// Writes the name at CreditIndex, then advances by the code: -1 restarts at 0 and then moves to 5,
// 1 adds 2, 2 adds 5, 3 adds 22, and any other code adds 1. For example, codes -1, 1, 0 place
// lines at 0, 5 and 7. An index outside CreditLines writes nothing but still advances.
void Form1::クレジット変換(const std::string& スタッフ名, int 処理) {
    if (処理 == -1) CreditIndex = 0;
    if (CreditIndex >= 0 && CreditIndex < int(CreditLines.size())) CreditLines[CreditIndex] = スタッフ名;
    switch (処理) {
        case -1: CreditIndex += 5; break;
        case 1: CreditIndex += 2; break;
        case 2: CreditIndex += 5; break;
        case 3: CreditIndex += 22; break;
        default: CreditIndex += 1; break;
    }
}

void Form1::スタッフ表示開始() {
    msgbx.visible = false;
    for (plat::Surface* s : {&window, &Buffer1}) {
        s->fore_color = plat::Rgb(0, 0, 0);
        s->SetBackColor(plat::Rgb(0, 0, 0));
    }
    plat::Surface& mask = sprite;
    plat::Surface& text = efect;
    mask.fore_color = plat::Rgb(255, 255, 255);
    text.fore_color = plat::Rgb(0, 0, 0);
    for (plat::Surface* s : {&mask, &window, &Buffer1, &text}) s->draw_mode = plat::kCopyPen;
    mask.BoxFill(0, 0, 896, 608);
    mask.fore_color = plat::Rgb(0, 0, 0);
    mask.draw_mode = plat::kInvert;
    BitBlt(window, 0, 0, kBlitW, kBlitH, buffer2, 0, 0, plat::SRCCOPY);
    BitBlt(Buffer1, 0, 0, kBlitW, kBlitH, buffer2, 0, 0, plat::SRCCOPY);
    text.BoxFill(0, 0, 896, 608);
    RollLine = 0;
    RollScroll = 32;  // the first tick prints line 0
    total.interval = RollInterval[SpeedClass];
    総合(FrameModes::kStaffRoll);
}

void Form1::スタッフ表示中() {
    // A table without its end marker would run off its end; stop there as at the marker.
    static const std::string kEnd = "*";
    const std::string& line = RollLine < int(CreditLines.size()) ? CreditLines[RollLine] : kEnd;
    if (line == kEnd) {
        if (!Remembered.staff_seen) {
            Remembered.staff_seen = true;  // from now on a key may skip it
            SaveUserState();
        }
        midistop();
        総合(FrameModes::kIdle);
        evttr2(Transitions::スタッフ後切り替え);
        return;
    }
    plat::Surface& mask = sprite;
    plat::Surface& text = efect;
    // Each line takes one print tick and then 32 one-pixel scroll ticks, so it has moved a full
    // row before the next line is printed.
    if (RollScroll == 32) {
        // Print tick: the line goes into the row just below the visible field.
        RollScroll = 0;
        if (!line.empty()) {
            const int n = int(plat::Utf8Chars(line).size());
            // Centred in 768 pixels at 32 per character: a five-character line starts at (768 -
            // 160) / 2 = 304.
            FigureX = int(std::floor((768 - 32 * n) / 2.0));
            int y = 544;
            Fprces(FigureX, y, line, Slots::efect);
        } else {
            text.BoxFill(0, 544, 640, 575, plat::Rgb(0, 0, 0));
        }
        RollLine += 1;
        return;
    }
    // Scroll tick: the text layer moves up one pixel; its inverse masks the background.
    BitBlt(mask, 0, 0, kBlitW, kBlitH, text, 0, 0, plat::SRCCOPY);
    BitBlt(mask, 0, 0, kBlitW, kBlitH, mask, 0, 1, plat::SRCCOPY);
    mask.draw_mode = plat::kInvert;
    mask.BoxFill(0, 0, kBlitW, kBlitH);
    mask.draw_mode = plat::kCopyPen;
    BitBlt(text, 0, 0, kBlitW, kBlitH, text, 0, 1, plat::SRCCOPY);
    背景転送();
    // AND with the inverted text blanks the background under lit text pixels, and XOR then paints
    // those pixels in.
    BitBlt(Buffer1, 0, 0, kBlitW, kBlitH, mask, 0, 0, plat::SRCAND);
    BitBlt(Buffer1, 0, 0, kBlitW, kBlitH, text, 0, 0, plat::SRCINVERT);
    画面描き換え();
    RollScroll += 1;
}

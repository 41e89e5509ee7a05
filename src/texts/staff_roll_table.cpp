#include "texts/texts.h"

namespace texts {

// Codes: -1 heading (restart at 0, then 4 gaps), 0 next line follows, 1 one gap,
// 2 end of a section (4 gaps), 3 before the end marker (21 gaps).
// Lines stay within 20 characters so that a centred line never wraps.
const CreditLine kCreditLines[] = {
    {"★Staff★", -1},

    {"メインプログラム", 1},
    {"高槻　涼介", 2},

    {"イベントプログラム", 1},
    {"野々村　茜", 2},

    {"音楽・音響再生プログラム", 1},
    {"柏木　航", 2},

    {"キャラクターデザイン", 1},
    {"三条　ひより", 0},
    {"早瀬　奈緒", 0},
    {"木島　蒼", 2},

    {"キャラクターCG", 1},
    {"早瀬　奈緒", 0},
    {"三条　ひより", 0},
    {"真壁　詩織", 0},
    {"小田切　葵", 2},

    {"イベント背景", 1},
    {"雨宮　透", 0},
    {"真壁　詩織", 2},

    {"音楽", 1},
    {"宮坂　悠", 0},
    {"鳴海　律子", 0},
    {"柏木　航", 1},
    {"（全十四曲・編曲　宮坂　悠）", 0},
    {"作曲　宮坂　悠", 0},
    {"「ヴェサリの午後」", 0},
    {"「謎の女のテーマ」", 0},
    {"「心得をボードに」ほか", 1},
    {"作曲　鳴海　律子", 0},
    {"「閉じない引き出し」ほか", 2},

    {"音響効果", 1},
    {"柏木　航", 0},
    {"雨宮　透", 0},
    {"野々村　茜", 2},

    {"シナリオ", 1},
    {"真木　ゆかり", 2},

    {"デバッグ", 1},
    {"ランタン・テスト班", 2},

    {"監督", 1},
    {"白石　遥", 2},

    {"エグゼクティヴ・プロデューサー", 1},
    {"藤堂　誠一郎", 2},

    {"  Thank you        ", 0},
    {"   for learning!", 1},
    {"2026　ティールランタン工房", 3},
    {"*", 0},
};
const std::size_t kCreditLineCount = sizeof(kCreditLines) / sizeof(kCreditLines[0]);

}  // namespace texts

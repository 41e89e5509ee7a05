#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/form1.h"
#include "settings/cp932.h"

namespace {

// The character codes of the first and last character of CP932 bytes, as the old runtime
// reported them: a byte for a single-byte character, a negative 16-bit value for a double one.
struct Ends {
    int first, last;
    bool first_double;
};

Ends CharacterCodes(const std::string& t) {
    Ends e{0, 0, false};
    size_t i = 0;
    bool first = true;
    while (i < t.size()) {
        const unsigned char b = static_cast<unsigned char>(t[i]);
        int code;
        bool dbl = IsLeadByte(b) && i + 1 < t.size();
        if (dbl) {
            code = int(int16_t(uint16_t((b << 8) | static_cast<unsigned char>(t[i + 1]))));
            i += 2;
        } else {
            code = b;
            i += 1;
        }
        if (first) {
            e.first = code;
            e.first_double = dbl;
            first = false;
        }
        e.last = code;
    }
    return e;
}

int Checked16(long v) {
    if (v < -32768 || v > 32767) throw SettingsError("overflow");
    return int(v);
}

}  // namespace

void Form1::数値TOデータ(int 変換数値) {
    // Two characters from blank upwards carry 0 to 97 * 97 - 1. Anything else (only a hand-edited
    // file gets there) would come out as a control byte, maybe a line break, or a lead byte, and
    // shift every later line: it is written as the nearest value the code can carry.
    変換数値 = std::clamp(変換数値, 0, 97 * 97 - 1);
    const int h = 変換数値 < 97 ? 0 : 変換数値 / 97;
    const int l = 変換数値 - h * 97;
    CodedText = std::string(1, char(32 + h)) + char(32 + l);
}

void Form1::データTO数値(const std::string& 変換データ) {
    int H = 0, L = 0;
    if (!変換データ.empty()) {
        const Ends e = CharacterCodes(変換データ);
        // A double-byte first character overflows the 16-bit product, as it always did.
        H = Checked16(long(Checked16(long(e.first) * 97)) - 3104);
        L = Checked16(long(e.last) - 32);
    }
    DecodedValue = Checked16(long(L) + H);
}

void Form1::セーブデーター出力(int データ出力値) {
    数値TOデータ(データ出力値);
    file1.out += CodedText + "\r\n";
}

void Form1::セーブデーター入力(int& 返り値) {
    データTO数値(LineInput());
    返り値 = DecodedValue;
}

void Form1::交換数値(int& 交換数値対象A, int& 交換数値対象B) {
    SwapTemp = 交換数値対象A;
    交換数値対象A = 交換数値対象B;
    交換数値対象B = SwapTemp;
}

void Form1::ファイル名ID変換(double ファイル名変換開始値) {
    char buf[64];
    const double a = std::fabs(ファイル名変換開始値);
    if (a == std::floor(a) && a < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", a);
    else
        std::snprintf(buf, sizeof buf, "%.15g", a);
    std::string digits = buf;
    // The old runtime wrote fractions below one without their leading zero.
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    const std::string text = (ファイル名変換開始値 >= 0 ? " " : "-") + digits;
    FileIdText = ファイル名変換開始値 >= 0 ? text.substr(1) : text;
}

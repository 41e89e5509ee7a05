#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/form1.h"
#include "platform/files/errors.h"
#include "platform/pictures/system_font.h"
#include "settings/cp932.h"

namespace {

const char* const kFontCfgLine1 = "「高層タワー ミモザ2048（ガラスホールにて）」文字設定";
const char* const kFontCfgLine2 =
    "フォント種類 0･ポルタン・Ｓフォント　1･システム（ゴシック） 2･システム(明朝体)";
const char* const kFontCfgLine4 = "オリジナルフォントＸズレ補正 -10～10";
const char* const kFontCfgLine6 = "オリジナルフォントＹズレ補正 -10～10";
const char* const kFontCfgLine8 = "おまけファイル生成ドライブ名（改行だけも可）";
const char* const kFontCfgNotice = "ヴェサリのシナリオ講座　(C)2026 ティールランタン工房";

// The settings files and the character table are a few hundred lines at most; a larger file
// is damaged, and is refused before it is read whole.
constexpr size_t kMaxTextFileBytes = 1 << 20;

// A line read as one item: without its outer blanks, and without the quotation marks
// around it when it has them.
std::string WholeLineItem(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    std::string item = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return item;
}

// The value of the longest leading part of an item that reads as a decimal number.
double NumericValue(const std::string& item) {
    size_t i = 0;
    while (i < item.size() && (item[i] == ' ' || item[i] == '\t')) ++i;
    size_t start = i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    bool digits = false, point = false;
    while (i < item.size()) {
        char c = item[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else break;
        ++i;
    }
    if (!digits) return 0;
    return std::strtod(item.substr(start, i - start).c_str(), nullptr);
}

// Number lines are written as the old runtime wrote numbers: a blank or a minus sign,
// the digits, and a trailing blank.
std::string NumberLine(int n) { return (n >= 0 ? " " : "-") + std::to_string(std::abs(n)) + " "; }

int FloorToInt(double v) {
    v = std::floor(v);
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return int(v);
}

}  // namespace

void Form1::OpenForInput(const std::string& game_path) {
    file1 = FileChannel{};
    std::vector<unsigned char> bytes;
    try {
        bytes = sv.files->ReadBytes(game_path, kMaxTextFileBytes);
    } catch (const plat::PlatformError& e) {
        throw SettingsError(e.what());
    }
    file1.open = true;
    file1.path = game_path;
    file1.lines = plat::SplitLines(std::string(bytes.begin(), bytes.end()));
}

void Form1::CloseFile() { file1 = FileChannel{}; }

std::string Form1::LineInput() {
    if (!file1.open || file1.next >= file1.lines.size()) throw SettingsError(sv.files->Resolve(file1.path) + ": ends too early");
    std::string line = file1.lines[file1.next].substr(std::min(file1.col, file1.lines[file1.next].size()));
    ++file1.next;
    file1.col = 0;
    return line;
}

std::string Form1::InputItem() {
    if (!file1.open || file1.next >= file1.lines.size()) throw SettingsError(sv.files->Resolve(file1.path) + ": ends too early");
    const std::string& line = file1.lines[file1.next];
    size_t i = std::min(file1.col, line.size());
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string item;
    if (i < line.size() && line[i] == '"') {
        size_t close = line.find('"', i + 1);
        if (close == std::string::npos) close = line.size();
        item = line.substr(i + 1, close - i - 1);
        i = close + 1;
        while (i < line.size() && line[i] != ',') ++i;
    } else {
        size_t end = i;
        while (end < line.size() && line[end] != ',') {
            // A trail byte of a double-byte character may be a comma's value; skip pairs.
            end += (IsLeadByte(static_cast<unsigned char>(line[end])) && end + 1 < line.size()) ? 2 : 1;
        }
        end = std::min(end, line.size());
        item = line.substr(i, end - i);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
        i = end;
    }
    if (i < line.size() && line[i] == ',') {
        file1.col = i + 1;
    } else {
        ++file1.next;
        file1.col = 0;
    }
    return item;
}

void Form1::SpeedFileRead() {
    OpenForInput("Speed.");
    セーブデーター入力(SpeedClass);
    セーブデーター入力(SpeedReserved);
    セーブデーター入力(ClearFlag);
    CloseFile();
}

void Form1::設定ファイル書き込み() {
    // Written whole to a temporary file and renamed over the old one, so a crash or a
    // full disk never loses the lecture-completed flag.
    file1 = FileChannel{};
    file1.open = true;
    file1.writing = true;
    file1.path = "Speed.";
    セーブデーター出力(SpeedClass);
    セーブデーター出力(SpeedReserved);
    // Any value but 0 means the lecture was completed; one the code cannot carry stays "completed".
    セーブデーター出力(ClearFlag < 0 || ClearFlag >= 97 * 97 ? 1 : ClearFlag);
    const std::string out = file1.out;
    CloseFile();
    try {
        sv.files->WriteBytesAtomic("Speed.", std::vector<unsigned char>(out.begin(), out.end()));
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: cannot save settings: %s\n", e.what());
    }
}

void Form1::フォント設定書き込み() {
    std::string text;
    auto line = [&](const std::string& utf8) { text += utf8 + "\r\n"; };
    line(kFontCfgLine1);
    line(kFontCfgLine2);
    if (FontType == 1) fontst.SetFontName(window.font_name());
    line(NumberLine(FontType));
    line(kFontCfgLine4);
    line(NumberLine(FontOffsetX));
    line(kFontCfgLine6);
    line(NumberLine(FontOffsetY));
    line(kFontCfgLine8);
    line(BonusDrive);
    line("");
    line("");
    line(kFontCfgNotice);
    const std::string bytes = plat::Utf8ToCp932(text);
    try {
        sv.files->WriteBytesAtomic("fontcfg.txt", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    } catch (const plat::PlatformError& e) {
        std::fprintf(stderr, "vesari: cannot save settings: %s\n", e.what());
    }
}

void Form1::フォント設定読み込み() {
    OpenForInput("fontcfg.txt");
    InputItem();
    InputItem();
    FontType = FloorToInt(NumericValue(InputItem()));
    InputItem();
    if (FontType == 1) fontst.SetFontName(window.font_name());
    FontOffsetX = FloorToInt(NumericValue(InputItem()));
    if (FontOffsetX > 10 || FontOffsetX < -10) FontOffsetX = 0;
    InputItem();
    FontOffsetY = FloorToInt(NumericValue(InputItem()));
    if (FontOffsetY > 10 || FontOffsetY < -10) FontOffsetY = 0;
    InputItem();
    // A folder's name may hold a comma: the drive runs to the end of its line.
    BonusDrive = plat::Cp932ToUtf8(WholeLineItem(LineInput()));
    CloseFile();
}

void Form1::WordTableRead() {
    const char* const name = "font\\word_t.";
    try {
        OpenForInput(name);
        const double rows = NumericValue(InputItem());
        const double cols = NumericValue(InputItem());
        // Either side alone may not pass 5001 either: 0 x 1e300 is not an empty table.
        if (!(rows >= 0 && cols >= 0 && rows <= 5001 && cols <= 5001 && rows * cols <= 5001)) {
            char size[96];
            std::snprintf(size, sizeof size, "%.0f x %.0f", rows, cols);
            throw FatalError(sv.files->Resolve(name) + ": table of " + size + " characters is larger than 5001");
        }
        if (int(rows) * int(cols) == 0) throw FatalError(sv.files->Resolve(name) + ": table holds no characters");
        FontRows = int(rows);
        FontCols = int(cols);
        int k = 0;
        for (int r = 0; r < FontRows; ++r) {
            const std::string line = LineInput();
            // Split the CP932 line into characters of one or two bytes.
            std::vector<std::string> chars;
            for (size_t i = 0; i < line.size();) {
                size_t n = (IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) ? 2 : 1;
                chars.push_back(plat::Cp932ToUtf8(line.substr(i, n)));
                i += n;
            }
            for (int c = 0; c < FontCols; ++c) FontChars[k++] = c < int(chars.size()) ? chars[c] : "";
        }
        CloseFile();
    } catch (const SettingsError& e) {
        CloseFile();
        throw FatalError(std::string(e.what()));
    }
}

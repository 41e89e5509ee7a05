// The scenario and staff-roll tables are plain data; these tests check what the
// renderer and the scenes take for granted about them: which cells exist, which markup
// the lines use, and that the code page can hold them. (That every page fits its window is
// checked by drawing it with the real renderer, in the content tests.)
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "texts/texts.h"

namespace {

using texts::kCreditLineCount;
using texts::kCreditLines;
using texts::kScenarioLineCount;
using texts::kScenarioLines;

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

constexpr char32_t kColour = U'Ｃ';

std::string Line(int id, int line) {
    for (std::size_t i = 0; i < kScenarioLineCount; ++i)
        if (kScenarioLines[i].id == id && kScenarioLines[i].line == line) return kScenarioLines[i].text;
    ADD_FAILURE() << "no cell (" << id << ", " << line << ")";
    return {};
}

// Every text the renderer will draw from these two tables, with a label for messages.
std::vector<std::pair<std::string, std::string>> AllTexts() {
    std::vector<std::pair<std::string, std::string>> all;
    for (std::size_t i = 0; i < kScenarioLineCount; ++i)
        all.emplace_back("scenario " + std::to_string(kScenarioLines[i].id) + "/" +
                             std::to_string(kScenarioLines[i].line),
                         kScenarioLines[i].text);
    for (std::size_t i = 0; i < kCreditLineCount; ++i)
        all.emplace_back("credit " + std::to_string(i), kCreditLines[i].text);
    return all;
}

TEST(ScenarioTable, HoldsExactlyTheFilledCells) {
    ASSERT_EQ(kScenarioLineCount, 268u);
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < kScenarioLineCount; ++i) {
        const auto& l = kScenarioLines[i];
        const int last = l.id == 0 ? 219 : l.id == 1 ? 47 : -1;
        EXPECT_TRUE(l.line >= 0 && l.line <= last) << "cell (" << l.id << ", " << l.line << ")";
        EXPECT_TRUE(seen.insert({l.id, l.line}).second) << "duplicate (" << l.id << ", " << l.line << ")";
        EXPECT_FALSE(std::string(l.text).empty()) << "empty (" << l.id << ", " << l.line << ")";
    }
    EXPECT_EQ(seen.size(), 220u + 48u);
}

TEST(ScenarioTable, MarkupIsOnlyColoursTwoToSevenAndBreaks) {
    // Every full-width C, S, Q, V (either case) is markup to the renderer.
    const std::u32string markupLetters = U"ｃＳｓＱｑＶｖ";
    for (const auto& [where, text] : AllTexts()) {
        std::u32string s = Decode(text);
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == kColour) {
                ASSERT_LT(i + 1, s.size()) << where << " ends in a colour code";
                EXPECT_TRUE(s[i + 1] >= U'2' && s[i + 1] <= U'7') << where << ": colour " << Utf8(s[i + 1]);
                ++i;
            } else {
                EXPECT_EQ(markupLetters.find(s[i]), std::u32string::npos)
                    << where << ": markup letter " << Utf8(s[i]);
            }
        }
    }
}

TEST(ScenarioTable, TwoPartPromptsBreakOnce) {
    for (int line : {168, 213}) {
        std::string t = Line(0, line);
        std::size_t first = t.find('#');
        ASSERT_NE(first, std::string::npos) << line;
        EXPECT_EQ(t.find('#', first + 1), std::string::npos) << line;
    }
}

TEST(ScenarioTable, EveryCharacterSurvivesCodePage932) {
    // A character that does not come back unchanged has no cell on the font sheet.
    iconv_t to = iconv_open("CP932", "UTF-8");
    iconv_t from = iconv_open("UTF-8", "CP932");
    ASSERT_NE(to, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(from, reinterpret_cast<iconv_t>(-1));
    auto convert = [](iconv_t cd, const std::string& in, std::string& out) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> buf(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buf.data();
        std::size_t dstLeft = buf.size();
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return false;
        out.assign(buf.data(), dst);
        return true;
    };
    for (const auto& [where, text] : AllTexts()) {
        for (char32_t c : Decode(text)) {
            std::string ch = Utf8(c), sjis, back;
            ASSERT_TRUE(convert(to, ch, sjis)) << where << ": " << ch << " is not in CP932";
            ASSERT_TRUE(convert(from, sjis, back)) << where << ": " << ch;
            EXPECT_EQ(back, ch) << where << ": " << ch << " comes back as " << back;
        }
    }
    iconv_close(to);
    iconv_close(from);
}

TEST(ScenarioTable, SpeakerLabelsAreKnownNames) {
    const std::set<std::u32string> speakers = {U"ヴェサリ", U"モルヴェナ", U"謎の女", U"リルカ", U"あなた"};
    for (std::size_t i = 0; i < kScenarioLineCount; ++i) {
        std::u32string s = Decode(kScenarioLines[i].text);
        std::size_t colon = s.find(U'：');
        if (colon == std::u32string::npos || colon >= 8) continue;
        EXPECT_TRUE(speakers.count(s.substr(0, colon)))
            << kScenarioLines[i].id << "/" << kScenarioLines[i].line << ": " << kScenarioLines[i].text;
    }
}

TEST(ScenarioTable, LinesSitWhereTheScenesCueThem) {
    // The lecture plays its heading cue on these lines and the review starts at 39: a
    // heading that slipped by one line would get the wrong picture and sound.
    const std::set<int> headings = {39, 40, 47, 51, 55, 58, 64, 67, 72, 77, 82, 87, 91, 95, 98, 102, 106, 111};
    for (int line = 39; line <= 142; ++line) {
        std::u32string s = Decode(Line(0, line));
        bool looksLikeHeading = s.rfind(U"Ｃ", 0) == 0 && s.find(U'：') == std::u32string::npos;
        EXPECT_EQ(looksLikeHeading, headings.count(line) == 1) << line << ": " << Line(0, line);
    }
    // Lines the lecturer speaks herself: the copy errors, the guards, the gift prompt.
    for (int line : {143, 145, 146, 165, 166, 167, 168, 169, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216,
                     217, 218, 219})
        EXPECT_EQ(Decode(Line(0, line)).rfind(U"ヴェサリ：", 0), 0u) << line;
    for (int line : {207, 208, 209}) EXPECT_NE(Line(0, line).find("Ｃ"), std::string::npos) << line;
    // The end marks are no one's words.
    for (int line : {164, 206}) EXPECT_EQ(Line(0, line).find("："), std::string::npos) << line;
}

// The first span in colour in a line: "Ｃ2赤ペンＣ7" gives "赤ペン".
std::u32string Emphasis(const std::string& text) {
    std::u32string s = Decode(text);
    std::size_t open = s.find(kColour);
    if (open == std::u32string::npos) return {};
    std::size_t close = s.find(kColour, open + 2);
    return s.substr(open + 2, close == std::u32string::npos ? std::u32string::npos : close - open - 2);
}

TEST(ScenarioTable, ItemNamesMatchTheirPictures) {
    // The lecture and the collection show the same item pictures; each names its item
    // in colour on the line the picture appears with.
    struct Item {
        int number, lectureLine, collectionLine;
    } items[] = {{1, 133, 4}, {2, 135, 9}, {4, 138, 12}, {5, 141, 16}};
    std::set<std::u32string> names;
    for (const auto& it : items) {
        std::u32string lecture = Emphasis(Line(0, it.lectureLine));
        EXPECT_FALSE(lecture.empty()) << "item " << it.number;
        EXPECT_EQ(lecture, Emphasis(Line(1, it.collectionLine))) << "item " << it.number;
        names.insert(lecture);
    }
    std::u32string third = Emphasis(Line(1, 6));
    EXPECT_FALSE(third.empty());
    names.insert(third);
    EXPECT_EQ(names.size(), 5u) << "two items share a name";
}

TEST(StaffRoll, TableHasItsShape) {
    ASSERT_EQ(kCreditLineCount, 46u);
    EXPECT_STREQ(kCreditLines[0].text, "★Staff★");
    EXPECT_EQ(kCreditLines[0].code, -1);

    // A section opens after the heading and after each section end (code 2).
    std::vector<std::string> captions;
    for (std::size_t i = 1; i < kCreditLineCount; ++i) {
        if (kCreditLines[i - 1].code != -1 && kCreditLines[i - 1].code != 2) continue;
        captions.push_back(kCreditLines[i].text);
        if (captions.size() <= 12) {
            EXPECT_EQ(kCreditLines[i].code, 1) << kCreditLines[i].text;
        }
    }
    const std::vector<std::string> expected = {
        "メインプログラム", "イベントプログラム", "音楽・音響再生プログラム", "キャラクターデザイン",
        "キャラクターCG",   "イベント背景",       "音楽",                     "音響効果",
        "シナリオ",         "デバッグ",           "監督",                     "エグゼクティヴ・プロデューサー",
        "  Thank you        "};
    EXPECT_EQ(captions, expected);

    EXPECT_STREQ(kCreditLines[43].text, "   for learning!");
    EXPECT_EQ(kCreditLines[43].code, 1);
    EXPECT_EQ(kCreditLines[44].code, 3);
}

TEST(StaffRoll, CentredLinesNeverWrap) {
    // x = (768 - 32n) / 2; from 21 characters on the last glyph starts past 672 and wraps.
    for (std::size_t i = 0; i < kCreditLineCount; ++i)
        EXPECT_LE(Decode(kCreditLines[i].text).size(), 20u) << kCreditLines[i].text;
}

}  // namespace

/*
 * Exercises the settings code of the form object through a fixture that starts it on a fresh
 * temporary folder. It covers the two-character number code and its decoder, decimal text for file
 * names, the three-line Speed file, the twelve-line CP932 font configuration and the word table
 * read from font/word_t. Every read and write goes through files in that folder, so each test sees
 * only what it wrote itself, and the folder is removed afterwards. Settings files fail with
 * SettingsError and the word table with FatalError.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "game/form1.h"
#include "game_folder.h"
#include "platform/pictures/system_font.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public game_folder::FormTest {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place and returns a pointer into tmpl, so dir_ copies
        // the name before tmpl goes out of scope; Start then runs against that empty folder.
        char tmpl[] = "/tmp/vesari-settings-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        Start(dir_);
    }
    // Removes the folder and all the tests wrote into it; a test that locks the folder has to
    // unlock it first or this cannot delete it.
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& bytes) { game_folder::WriteFile(dir_ / name, bytes); }
    std::string Read(const std::string& name) { return game_folder::ReadFile(dir_ / name); }

    fs::path dir_;
};

// Builds a byte string from integer values so cases can hold bytes such as 128 or 0xB1 without
// escape sequences.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += char(c);
    return s;
}

}  // namespace

TEST_F(SettingsTest, NumberCodeExamples) {
    // Each code is two characters, high digit first, each a base-97 digit written as 32 plus the
    // digit, except that digit 96 is written as byte 128: 100 is 1*97+3, so '!' then '#', and 9408
    // is two bytes of 128.
    struct Case {
        int n;
        std::string code;
    } cases[] = {
        {0, "  "}, {1, " !"}, {2, " \""}, {96, Bytes({32, 128})}, {97, "! "}, {100, "!#"}, {97 * 97 - 1, Bytes({128, 128})},
    };
    for (const auto& c : cases) {
        f_->数値TOデータ(c.n);
        EXPECT_EQ(f_->CodedText, c.code) << c.n;
        f_->データTO数値(c.code);
        EXPECT_EQ(f_->DecodedValue, c.n) << c.n;
    }
    // Beyond the examples, every value the two characters can hold, 0 through 9408, must decode
    // back to itself.
    for (int n = 0; n < 97 * 97; ++n) {
        f_->数値TOデータ(n);
        f_->データTO数値(f_->CodedText);
        ASSERT_EQ(f_->DecodedValue, n);
    }
}

TEST_F(SettingsTest, DecodingEdgeCases) {
    // Decoding is looser than encoding: an empty or one-space text gives 0, a lone '!' gives 98,
    // and '!x#' gives the same 100 as '!#'.
    struct Case {
        std::string text;
        int value;
    } cases[] = {
        {"", 0}, {" ", 0}, {"!", 98}, {"!x#", 100}, {"  ", 0},
        {Bytes({0xB1}), (0xB1 - 32) * 98},  // a single-byte katakana is one character
    };
    for (const auto& c : cases) {
        f_->データTO数値(c.text);
        EXPECT_EQ(f_->DecodedValue, c.value) << "[" << c.text << "]";
    }
    // A double-byte first character overflows, as the 16-bit arithmetic always did.
    EXPECT_THROW(f_->データTO数値("\x82\xA0!"), SettingsError);
    // A double-byte character on its own, with nothing after it, still throws rather than decoding
    // to a value.
    EXPECT_THROW(f_->データTO数値("\x88\x9F"), SettingsError);
}

TEST_F(SettingsTest, DecimalTextForFileNames) {
    // Whole numbers print without a decimal point and fractions keep theirs, so 7 gives '7' while
    // 2.5 gives '2.5'.
    struct Case {
        double n;
        std::string text;
    } cases[] = {{7, "7"}, {12, "12"}, {0, "0"}, {-3, "-3"}, {2.5, "2.5"}};
    for (const auto& c : cases) {
        f_->ファイル名ID変換(c.n);
        EXPECT_EQ(f_->FileIdText, c.text);
    }
    int a = 1, b = 2;
    // 交換数値 swaps its two arguments through their references.
    f_->交換数値(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(SettingsTest, SpeedFileIsThreeCodedCrlfLines) {
    // With class 2, reserved 0 and flag 1, the file holds the codes for 2, 0 and 1 from the
    // examples above, each ended by CR LF.
    f_->SpeedClass = 2;
    f_->SpeedReserved = 0;
    f_->ClearFlag = 1;
    f_->設定ファイル書き込み();
    EXPECT_EQ(Read("Speed"), " \"\r\n  \r\n !\r\n");
    // Setting the fields to -5 first shows that SpeedFileRead reloads them from the file instead
    // of leaving them as they were.
    f_->SpeedClass = f_->ClearFlag = -5;
    f_->SpeedFileRead();
    EXPECT_EQ(f_->SpeedClass, 2);
    EXPECT_EQ(f_->ClearFlag, 1);
}

// A hand-edited file can decode to values the code cannot carry; writing them back must keep
// three lines and the completed flag.
TEST_F(SettingsTest, OutOfRangeValuesWriteBackAsThreeLines) {
    // Writing clamps the reserved value to 0..9408 and writes an out-of-range completed flag as 1,
    // so flags of -22 and 9409 read back as 1 while 0 and 5 read back as themselves.
    struct Case {
        int reserved, clear;
        int want_reserved, want_clear;
    } cases[] = {
        {-22, -22, 0, 1},           // bytes 0x1F 'k' decode to -22; 32 - 22 is a line feed
        {-3104, 0, 0, 0},
        {9409, 9409, 9408, 1},      // one past the code's top would need a lead byte
        {32767, 5, 9408, 5},
    };
    for (const auto& c : cases) {
        f_->SpeedClass = 1;
        f_->SpeedReserved = c.reserved;
        f_->ClearFlag = c.clear;
        f_->設定ファイル書き込み();
        const std::string text = Read("Speed");
        // Counting line feeds catches a value whose code contains a control byte, which would
        // split or merge lines.
        int breaks = 0;
        for (char ch : text) breaks += ch == '\n';
        EXPECT_EQ(breaks, 3) << c.reserved;
        f_->SpeedFileRead();
        EXPECT_EQ(f_->SpeedClass, 1) << c.reserved;
        EXPECT_EQ(f_->SpeedReserved, c.want_reserved) << c.reserved;
        EXPECT_EQ(f_->ClearFlag, c.want_clear) << c.reserved;
    }
    // The hand-edited file itself: line 2 decodes to -22, and the flag survives a save.
    Write("Speed", " !\r\n\x1Fk\r\n !\r\n");
    f_->SpeedFileRead();
    EXPECT_EQ(f_->SpeedReserved, -22);
    // Saving right after loading -22 must keep the flag: after clearing ClearFlag in memory,
    // reading the saved file gives 1 again.
    f_->設定ファイル書き込み();
    f_->ClearFlag = 0;
    f_->SpeedFileRead();
    EXPECT_EQ(f_->ClearFlag, 1);
}

TEST_F(SettingsTest, ShortOrBadSpeedFileFailsKeepingWhatWasRead) {
    // Only two lines: class and reserved are read and kept before the missing third line throws.
    Write("Speed", " \"\r\n !\r\n");
    EXPECT_THROW(f_->SpeedFileRead(), SettingsError);
    EXPECT_EQ(f_->SpeedClass, 2);
    EXPECT_EQ(f_->SpeedReserved, 1) << "line 2 was read before line 3 failed";
    // A missing file throws as well, instead of leaving the fields at defaults.
    fs::remove(dir_ / "Speed");
    EXPECT_THROW(f_->SpeedFileRead(), SettingsError);
}

TEST_F(SettingsTest, FailedSpeedWriteLeavesTheOldFile) {
    Write("Speed", "  \r\n  \r\n !\r\n");
    // A folder that takes no new file: immutable as root, where modes stop nothing.
    const std::string lock = ::geteuid() == 0 ? "chattr +i '" + dir_.string() + "'" : "chmod 555 '" + dir_.string() + "'";
    // If neither lock works, the test cannot show anything and is skipped rather than passed.
    if (std::system((lock + " 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "cannot protect the folder";
    f_->SpeedClass = 1;
    f_->ClearFlag = 0;
    // An uncaught exception here would fail the test, so the write has to fail without throwing
    // and leave the old file in place.
    f_->設定ファイル書き込み();
    // Unlocks before checking, so the folder stays readable and TearDown can remove it even when
    // the expectation fails.
    std::system(("chattr -i '" + dir_.string() + "' 2>/dev/null; chmod 755 '" + dir_.string() + "'").c_str());
    EXPECT_EQ(Read("Speed"), "  \r\n  \r\n !\r\n");
}

TEST_F(SettingsTest, FontConfigIsTwelveCp932Lines) {
    f_->FontType = 1;
    f_->FontOffsetX = 0;
    f_->FontOffsetY = -3;
    f_->BonusDrive = "E";
    f_->フォント設定書き込み();
    const std::string bytes = Read("fontcfg.txt");
    const std::vector<std::string> lines = plat::SplitLines(bytes);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(plat::Cp932ToUtf8(lines[0]), "「高層タワー ミモザ2048（ガラスホールにて）」文字設定");
    EXPECT_EQ(plat::Cp932ToUtf8(lines[1]),
              "フォント種類 0･ポルタン・Ｓフォント　1･システム（ゴシック） 2･システム(明朝体)");
    EXPECT_EQ(lines[2], " 1 ");
    EXPECT_EQ(lines[4], " 0 ");
    EXPECT_EQ(lines[6], "-3 ");
    EXPECT_EQ(lines[8], "E");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "");
    EXPECT_NE(plat::Cp932ToUtf8(lines[11]).find("2026"), std::string::npos);
    EXPECT_EQ(f_->fontst.font_name(), plat::kGothic) << "font type 1 switches the scratch cell to Gothic";
}

TEST_F(SettingsTest, FontConfigReading) {
    // Offsets outside -10..10 read as 0, fractions round down (2.7 to 2, -2.5 to -3), text that is
    // not a number reads as 0 and '3x' as its leading 3; the drive line is kept as written, empty
    // or a path.
    struct Case {
        std::string type, x, y, drive;
        int want_type, want_x, want_y;
    } cases[] = {
        {" 0 ", " 10 ", "-10 ", "A", 0, 10, -10},
        {" 2 ", " 11 ", "-11 ", "", 2, 0, 0},
        {"1", "2.7", "-2.5", "/media/usb", 1, 2, -3},
        {"abc", "3x", " ", "F", 0, 3, 0},
    };
    for (const auto& c : cases) {
        const std::string text = "l1\r\nl2\r\n" + c.type + "\r\nl4\r\n" + c.x + "\r\nl6\r\n" + c.y + "\r\nl8\r\n" +
                                 c.drive + "\r\n\r\n\r\nnotice\r\n";
        Write("fontcfg.txt", text);
        f_->フォント設定読み込み();
        EXPECT_EQ(f_->FontType, c.want_type) << c.type;
        EXPECT_EQ(f_->FontOffsetX, c.want_x) << c.x;
        EXPECT_EQ(f_->FontOffsetY, c.want_y) << c.y;
        EXPECT_EQ(f_->BonusDrive, c.drive);
    }
    Write("fontcfg.txt", "l1\r\nl2\r\n 0 \r\nl4\r\n 0 \r\nl6\r\n 0 \r\nl8\r\n");
    EXPECT_THROW(f_->フォント設定読み込み(), SettingsError) << "a file that ends after line 8 fails on line 9";
}

TEST_F(SettingsTest, WordTable) {
    // The first two lines give rows and columns; each further line fills one row, and a short row
    // is padded with empty strings, so 'あい' fills three cells as 'あ', 'い', ''.
    Write("font/word_t", plat::Utf8ToCp932("2\r\n3\r\nあい\r\nうえおか\r\n"));
    f_->WordTableRead();
    EXPECT_EQ(f_->FontRows, 2);
    EXPECT_EQ(f_->FontCols, 3);
    const std::vector<std::string> want = {"あ", "い", "", "う", "え", "お"};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(f_->FontChars[i], want[i]) << i;

    // Rows and columns may share one comma-separated line; with 2 columns, index 3 is row 1,
    // column 1.
    Write("font/word_t", "2,2\r\nab\r\ncd\r\n");
    f_->WordTableRead();
    EXPECT_EQ(f_->FontCols, 2);
    EXPECT_EQ(f_->FontChars[3], "d");

    // 72 by 70 is 5040 cells, more than the reader accepts, and the error must name the file.
    Write("font/word_t", "72\r\n70\r\n");
    try {
        f_->WordTableRead();
        ADD_FAILURE() << "a table of 5040 characters was read";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("word_t"), std::string::npos) << e.what();
    }
    // A table that ends early names the file as every other start-up error does.
    Write("font/word_t", "2\r\n2\r\nab\r\n");
    try {
        f_->WordTableRead();
        ADD_FAILURE() << "a table short of a row was read";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "font/word_t").string() + ": ends too early");
    }
    fs::remove(dir_ / "font/word_t");
    EXPECT_THROW(f_->WordTableRead(), FatalError);
}

// The settings readers on arbitrary bytes, given both as "Speed." and as "fontcfg.txt".
// A read either succeeds or fails with SettingsError; whatever was read and can be stored
// survives the program's own write and a second read.
#include "fuzz_support.h"

int FuzzSettings(const uint8_t* data, size_t size) {
    fuzz::ScratchDir::Write("Speed", data, size);
    fuzz::ScratchDir::Write("fontcfg.txt", data, size);

    Form1& f = fuzz::Game::Get().f;
    {
        f.CloseFile();
        f.SpeedClass = f.SpeedReserved = f.ClearFlag = 0;
        bool read = false;
        try {
            f.SpeedFileRead();
            read = true;
        } catch (const SettingsError&) {
        }
        const int top = 97 * 97 - 1;
        if (read && f.SpeedClass >= 0 && f.SpeedClass <= top && f.SpeedReserved >= 0 && f.SpeedReserved <= top &&
            f.ClearFlag >= 0 && f.ClearFlag <= top) {
            const int a = f.SpeedClass, b = f.SpeedReserved, c = f.ClearFlag;
            f.設定ファイル書き込み();
            f.SpeedClass = f.SpeedReserved = f.ClearFlag = -1;
            f.SpeedFileRead();
            FUZZ_CHECK(f.SpeedClass == a && f.SpeedReserved == b && f.ClearFlag == c);
        }
    }
    {
        f.CloseFile();
        f.FontType = f.FontOffsetX = f.FontOffsetY = 0;
        f.BonusDrive = "A";
        bool read = false;
        try {
            f.フォント設定読み込み();
            read = true;
        } catch (const SettingsError&) {
        }
        if (read) {
            FUZZ_CHECK(f.FontOffsetX >= -10 && f.FontOffsetX <= 10 && f.FontOffsetY >= -10 && f.FontOffsetY <= 10);
            const int type = f.FontType, x = f.FontOffsetX, y = f.FontOffsetY;
            f.フォント設定書き込み();
            f.FontType = f.FontOffsetX = f.FontOffsetY = 99;
            f.フォント設定読み込み();
            FUZZ_CHECK(f.FontType == type && f.FontOffsetX == x && f.FontOffsetY == y);
        }
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzSettings)
#endif

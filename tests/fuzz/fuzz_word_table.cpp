// The character table reader on arbitrary bytes: a table it accepts fits FontChars, and
// every character in it can be looked up.
#include "fuzz_support.h"

int FuzzWordTable(const uint8_t* data, size_t size) {
    fuzz::ScratchDir::Write("font/word_t", data, size);
    Form1& f = fuzz::Game::Get().f;
    f.CloseFile();
    f.FontRows = f.FontCols = 0;
    f.FontChars.assign(5001, "");
    f.FontIndexRows = f.FontIndexCols = -1;
    try {
        f.WordTableRead();
    } catch (const FatalError&) {
        return 0;
    }
    FUZZ_CHECK(f.FontRows >= 0 && f.FontCols >= 0 && long(f.FontRows) * f.FontCols <= 5001);
    FUZZ_CHECK(f.FontChars.size() == 5001);
    for (int i = 0; i < f.FontRows * f.FontCols; ++i) {
        const std::string& ch = f.FontChars[i];
        if (ch.empty()) continue;
        const int at = f.FontIndex(ch);
        FUZZ_CHECK(at >= 0 && at <= i && f.FontChars[at] == ch);
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzWordTable)
#endif

// Checks of the generated music, sounds and bitmap font against what the game needs of them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "texts/texts.h"

namespace {

// The game's content directory comes from the build as a preprocessor definition; every file path
// below is built from it.
const std::string kGame = VESARI_GAME_DIR;

// A file that cannot be opened gives an empty vector. The checks after it then fail on the header
// or the size instead of crashing.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads a big-endian value, as MIDI stores it. For example, bytes 00 00 00 06 give 6. d.at throws
// std::out_of_range past the end, and ReadSmf reports that as "truncated".
std::uint32_t Be(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d.at(at + i);
    return v;
}
// Reads a little-endian value, as WAV and BMP store it, starting from the highest byte. For
// example, bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t Le(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d.at(at + i);
    return v;
}

// ---------------------------------------------------------------------------------------------
// Standard MIDI Files

struct Smf {
    std::string error;  // empty when the file reads as a Standard MIDI File
    int format = -1, tracks = 0, division = 0;
    int beats_per_bar = 4;
    long end_tick = 0;        // the latest end of track
    long last_sound_end = 0;  // the latest note-off
    // The playing time up to end_tick, following the merged tempo map.
    double seconds = 0;
    // hanging counts note-ons that still have no note-off when their track ends.
    int notes = 0, hanging = 0, program_changes = 0;
    // Starts at the 64-bit FNV offset basis. ReadSmf folds in the tick, channel and key of each
    // note-on using the FNV prime, so instruments, velocities and tempo do not affect it.
    std::uint64_t fingerprint = 1469598103934665603ull;  // of the notes played
};

Smf ReadSmf(const std::vector<std::uint8_t>& d) {
    Smf s;
    try {
        // The size check comes first, so the header reads below stay within the 14 bytes.
        if (d.size() < 14 || std::string(d.begin(), d.begin() + 4) != "MThd" || Be(d, 4, 4) != 6)
            return s.error = "no MThd header", s;
        s.format = static_cast<int>(Be(d, 8, 2));
        s.tracks = static_cast<int>(Be(d, 10, 2));
        s.division = static_cast<int>(Be(d, 12, 2));
        // Only ticks-per-quarter divisions are accepted; a value with the top bit set is an SMPTE
        // division and is rejected.
        if (s.division <= 0 || s.division >= 0x8000) return s.error = "not a ticks-per-quarter division", s;
        // The tempo starts at 500000 µs per quarter, the MIDI default, until a Set Tempo event
        // says otherwise. Tempo events from every track share this one map, keyed by tick, and a
        // later event at the same tick replaces an earlier one.
        std::map<long, double> tempo = {{0, 500000.0}};
        std::size_t pos = 14;
        for (int t = 0; t < s.tracks; ++t) {
            if (std::string(d.begin() + pos, d.begin() + pos + 4) != "MTrk") return s.error = "missing MTrk", s;
            const std::size_t end = pos + 8 + Be(d, pos + 4, 4);
            std::size_t p = pos + 8;
            long tick = 0;
            int status = 0;
            bool ended = false;
            // The key is channel * 128 + key, so channel 2, key 60 gives 316. Repeated note-ons of
            // the same key stack up in the count.
            std::map<int, int> on;  // channel * 128 + key -> count sounding
            // Reads a variable-length quantity: 7 bits per byte, with the high bit meaning more
            // bytes follow. For example, 81 00 gives 128. A fifth byte throws, and the catch below
            // reports it as truncated.
            auto varlen = [&] {
                long v = 0;
                for (int i = 0; i < 4; ++i) {
                    const int b = d.at(p++);
                    v = (v << 7) | (b & 0x7F);
                    if (!(b & 0x80)) return v;
                }
                throw std::out_of_range("varlen");
            };
            // Reading stops at the End of Track meta event, so any bytes after it inside the chunk
            // are ignored.
            while (p < end && !ended) {
                tick += varlen();
                int b = d.at(p);
                if (b == 0xFF) {
                    const int type = d.at(p + 1);
                    p += 2;
                    const long len = varlen();
                    // Set Tempo carries 3 bytes of µs per quarter. From Time Signature, only the
                    // numerator byte is kept.
                    if (type == 0x51) tempo[tick] = Be(d, p, 3);
                    if (type == 0x58) s.beats_per_bar = d.at(p);
                    if (type == 0x2F) ended = true;
                    p += len;
                    continue;
                }
                // SysEx events are skipped by their length.
                if (b == 0xF0 || b == 0xF7) {
                    ++p;
                    p += varlen();
                    continue;
                }
                // A status byte updates the running status. A data byte reuses the previous
                // status, and if there was none the file is rejected.
                if (b & 0x80) {
                    status = b;
                    ++p;
                }
                if (!status) return s.error = "running status without a status", s;
                const int kind = status & 0xF0, ch = status & 0x0F;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other
                // channel messages carry two.
                const int a1 = d.at(p), a2 = (kind == 0xC0 || kind == 0xD0) ? 0 : d.at(p + 1);
                p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (kind == 0xC0) ++s.program_changes;
                // A note-on with velocity 0 counts as a note-off, as MIDI defines.
                if (kind == 0x90 && a2 > 0) {
                    ++on[ch * 128 + a1];
                    ++s.notes;
                    for (long v : {tick, long(ch), long(a1)}) s.fingerprint = (s.fingerprint ^ v) * 1099511628211ull;
                } else if (kind == 0x80 || kind == 0x90) {
                    // The count only goes down while the key is sounding, so a stray note-off
                    // cannot make it negative.
                    if (on[ch * 128 + a1] > 0) --on[ch * 128 + a1];
                    s.last_sound_end = std::max(s.last_sound_end, tick);
                }
            }
            if (!ended) return s.error = "a track without an end", s;
            for (auto& [k, n] : on) s.hanging += n;
            // The piece ends where its longest track ends.
            s.end_tick = std::max(s.end_tick, tick);
            pos = end;
        }
        // Adds up each tempo segment as ticks × µs-per-quarter / division. For example, 960 ticks
        // at 500000 with division 480 give 1,000,000 µs, or 1 s. Tempo changes at or after
        // end_tick are ignored.
        double us = 0;
        long at = 0;
        double current = 500000.0;
        for (auto [t, v] : tempo) {
            if (t >= s.end_tick) break;
            us += (t - at) * current / s.division;
            at = t;
            current = v;
        }
        // The last segment runs from the final tempo change to end_tick.
        us += (s.end_tick - at) * current / s.division;
        s.seconds = us / 1e6;
    } catch (const std::out_of_range&) {
        s.error = "truncated";
    }
    return s;
}

// file is a base name under midi/ with the .qvm extension. loops marks a piece that the player
// restarts at its end.
struct MusicCase {
    const char* file;
    double min_seconds, max_seconds;
    bool loops;
};

const MusicCase kMusic[] = {
    {"title", 40, 90, true},    {"menu", 40, 90, true},     {"gambler", 40, 90, true},
    {"lecture", 40, 90, true},  {"undefined_womans_theme", 40, 90, true},
    {"evil", 40, 90, true},     {"sorry", 40, 90, true},    {"gift", 40, 90, true},
    {"gift2", 40, 90, true},    {"gift3", 40, 90, true},    {"unclosed", 40, 90, true},
    {"unclosed2", 40, 90, true}, {"staff", 75, 85, true},   {"fin", 20, 30, false},
};

TEST(MusicFiles, EachPieceIsAPlayableMidiFileOfItsLength) {
    for (const MusicCase& c : kMusic) {
        SCOPED_TRACE(c.file);
        const Smf s = ReadSmf(ReadAll(kGame + "/midi/" + c.file + ".qvm"));
        ASSERT_EQ(s.error, "");
        EXPECT_EQ(s.format, 1);
        EXPECT_GE(s.tracks, 4) << "a conductor track and at least melody, harmony and bass";
        // The conductor track is not expected to change programs, hence tracks - 1.
        EXPECT_GE(s.program_changes, s.tracks - 1) << "every instrument track chooses its General MIDI program";
        EXPECT_GE(s.notes, 100);
        EXPECT_EQ(s.hanging, 0) << "a note left sounding at the end";
        EXPECT_GE(s.seconds, c.min_seconds);
        EXPECT_LE(s.seconds, c.max_seconds);
        EXPECT_LE(s.last_sound_end, s.end_tick);
        if (c.loops) {
            // The player starts again at the end of the file: the end must fall on a bar line,
            // and the last bar must not be an empty gap.
            const long bar = static_cast<long>(s.beats_per_bar) * s.division;
            // For example, 4 beats at division 480 make a 1920-tick bar, so an end at tick 76800
            // passes.
            EXPECT_EQ(s.end_tick % bar, 0) << "ends off the bar line";
            // With a 1920-tick bar, the last note-off must come after end_tick - 960.
            EXPECT_GT(s.last_sound_end, s.end_tick - bar / 2) << "silence before the loop point";
        }
    }
}

// Pieces that play the same note-on ticks, channels and keys share a fingerprint and fail here,
// even if their instruments differ.
TEST(MusicFiles, NoTwoPiecesAreTheSame) {
    std::map<std::uint64_t, std::string> seen;
    for (const MusicCase& c : kMusic) {
        const Smf s = ReadSmf(ReadAll(kGame + "/midi/" + c.file + ".qvm"));
        auto [it, fresh] = seen.emplace(s.fingerprint, c.file);
        EXPECT_TRUE(fresh) << c.file << " plays the same notes as " << it->second;
    }
}

// ---------------------------------------------------------------------------------------------
// WAV sounds

struct SoundCase {
    const char* path;
    double min_seconds, max_seconds;
};

const SoundCase kSounds[] = {
    {"se/Decision.wav", 0.2, 1.5}, {"se/select.wav", 0.02, 0.2},  {"se/Buzzer.wav", 0.2, 1.0},
    {"se/beam.wav", 0.4, 2.5},     {"se/surprise.wav", 0.3, 2.0}, {"se/failrue.wav", 1.0, 3.5},
    {"se/warp.wav", 0.5, 2.5},     {"se/impact1.wav", 0.1, 1.0},  {"se/impact2.wav", 0.2, 1.5},
    {"se/impact3.wav", 0.4, 2.5},  {"se/footsteps.wav", 1.0, 3.5}, {"se/Title.wav", 2.5, 3.5},
    {"voice/guide.wav", 0.4, 2.5},
};

TEST(SoundFiles, EachSoundIsCleanPcmOfItsLength) {
    std::map<std::string, double> peak_of;
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.path);
        const std::vector<std::uint8_t> d = ReadAll(kGame + "/" + c.path);
        ASSERT_GE(d.size(), 44u);
        ASSERT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(d.begin() + 8, d.begin() + 12), "WAVE");
        int format = 0, channels = 0, bits = 0;
        std::uint32_t rate = 0;
        std::vector<std::int16_t> samples;
        // Walks the RIFF chunks from byte 12. Each chunk has an 8-byte header, and an odd length
        // is followed by one pad byte.
        for (std::size_t p = 12; p + 8 <= d.size();) {
            const std::string id(d.begin() + p, d.begin() + p + 4);
            const std::uint32_t len = Le(d, p + 4, 4);
            ASSERT_LE(p + 8 + len, d.size()) << "chunk " << id << " runs past the file";
            if (id == "fmt ") {
                // Reads the fmt fields at their fixed offsets: format tag, channels, sample rate
                // and bits per sample.
                format = static_cast<int>(Le(d, p + 8, 2));
                channels = static_cast<int>(Le(d, p + 10, 2));
                rate = Le(d, p + 12, 4);
                bits = static_cast<int>(Le(d, p + 22, 2));
            } else if (id == "data") {
                // Samples are read as 16-bit little-endian before the bit depth is checked below;
                // an odd trailing byte is dropped.
                for (std::size_t i = 0; i + 1 < len; i += 2)
                    samples.push_back(static_cast<std::int16_t>(Le(d, p + 8 + i, 2)));
            }
            p += 8 + len + (len & 1);
        }
        ASSERT_EQ(format, 1) << "PCM";
        ASSERT_TRUE(channels == 1 || channels == 2);
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(bits, 16);
        ASSERT_FALSE(samples.empty());
        // Samples are interleaved, so frames = samples / channels. For example, 88200 stereo
        // samples at 44100 last 1 s.
        const double seconds = samples.size() / double(channels) / rate;
        EXPECT_GE(seconds, c.min_seconds);
        EXPECT_LE(seconds, c.max_seconds);
        int peak = 0;
        for (std::int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Normalised by loudness, not by peak: the loudest 400 ms, both output sides summed
        // (a mono sound plays on both), sits near the music's level, with headroom so that
        // the sound can play over the music without clipping. Sounds shorter than a window
        // are heard as quieter and are held by their peak instead.
        EXPECT_LE(peak, 32767 / 2) << "no headroom over the music: peak " << peak;
        // At 44100 Hz, 17640 frames are 400 ms and 4410 frames are 100 ms.
        const std::size_t frames = samples.size() / channels, window = 17640, hop = 4410;
        double loudest = 0;
        // The start == 0 condition ensures at least one window. A sound shorter than the window
        // still has its sum divided by the full window length.
        for (std::size_t start = 0; start == 0 || start + window <= frames; start += hop) {
            double sum = 0;
            for (std::size_t i = start; i < std::min(frames, start + window); ++i)
                for (int ch = 0; ch < channels; ++ch) sum += std::pow(samples[i * channels + ch] / 32768.0, 2);
            // A mono sum is doubled because the sound plays on both sides. The result is the mean
            // square over the window.
            loudest = std::max(loudest, sum * (channels == 1 ? 2 : 1) / window);
        }
        // 10·log10 of the mean square gives dBFS, so the check accepts levels from -26 to -16.
        if (seconds >= 0.4)
            EXPECT_NEAR(10 * std::log10(loudest), -21.0, 5.0) << "loudest 400 ms, unweighted";
        else
            EXPECT_GE(peak, 32767 / 4) << "not normalised: peak " << peak;
        // A click at either end is what a missing fade sounds like.
        for (int ch = 0; ch < channels; ++ch) {
            // 328 is about 1% of full scale, so each channel's first and last sample must be near
            // silence.
            EXPECT_LE(std::abs(samples[ch]), 328);
            EXPECT_LE(std::abs(samples[samples.size() - channels + ch]), 328);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bitmap font: the character table and the sheet

std::u32string Utf8ToU32(const std::string& s) {
    // The sequence length comes from the lead byte alone, with no validation. For example, E3 81
    // 82 gives U+3042. A sequence cut off at the end of the string uses only the bytes present.
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Strict CP932 to UTF-8; false on any byte sequence that is not CP932.
bool Cp932ToUtf8(const std::string& in, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> src(in.begin(), in.end());
    // Each CP932 character of one or two bytes becomes at most three UTF-8 bytes, so this buffer
    // cannot fill up.
    std::vector<char> dst(in.size() * 4 + 16);
    char* ip = src.data();
    char* op = dst.data();
    std::size_t il = src.size(), ol = dst.size();
    // The conversion succeeds only if iconv reports no error and all input was used. out receives
    // whatever was converted either way.
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    iconv_close(cd);
    out.assign(dst.data(), op);
    return ok;
}

// rows and cols come from the table's first two lines, and lines holds each following line as code
// points.
struct FontTable {
    int rows = 0, cols = 0;
    std::vector<std::u32string> lines;
};

class FontFiles : public ::testing::Test {
protected:
    // Runs once for the whole suite. The static members it fills are shared by the three TEST_F
    // cases below.
    static void SetUpTestSuite() {
        raw_ = new std::string();
        const auto bytes = ReadAll(kGame + "/font/word_t");
        raw_->assign(bytes.begin(), bytes.end());
        std::string utf8;
        decoded_ = Cp932ToUtf8(*raw_, utf8);
        table_ = new FontTable();
        std::size_t start = 0;
        std::vector<std::string> lines;
        while (start < utf8.size()) {
            // Lines are split only at CR LF. A final CR LF adds no empty line, because the loop
            // ends once start reaches the end.
            std::size_t nl = utf8.find("\r\n", start);
            if (nl == std::string::npos) nl = utf8.size();
            lines.push_back(utf8.substr(start, nl - start));
            start = nl + 2;
        }
        if (lines.size() >= 2) {
            // atoi gives 0 for text that is not a number, and the ASSERT_GT checks catch that.
            table_->rows = std::atoi(lines[0].c_str());
            table_->cols = std::atoi(lines[1].c_str());
        }
        for (std::size_t i = 2; i < lines.size(); ++i) table_->lines.push_back(Utf8ToU32(lines[i]));
    }
    static void TearDownTestSuite() {
        delete raw_;
        delete table_;
    }

    // Collecting into a set merges repeated characters; the duplicate check below relies on this.
    static std::set<char32_t> Characters() {
        std::set<char32_t> all;
        for (const auto& l : table_->lines) all.insert(l.begin(), l.end());
        return all;
    }

    static std::string* raw_;
    static bool decoded_;
    static FontTable* table_;
};
std::string* FontFiles::raw_ = nullptr;
bool FontFiles::decoded_ = false;
FontTable* FontFiles::table_ = nullptr;

TEST_F(FontFiles, TableIsCp932WithItsCountsAndRows) {
    ASSERT_FALSE(raw_->empty());
    EXPECT_TRUE(decoded_) << "font/word_t is not valid CP932";
    for (std::size_t i = 0; i < raw_->size(); ++i) {
        if ((*raw_)[i] == '\n') {
            ASSERT_TRUE(i > 0 && (*raw_)[i - 1] == '\r') << "a line end without CR at byte " << i;
        }
    }
    ASSERT_GT(table_->rows, 0);
    ASSERT_GT(table_->cols, 0);
    EXPECT_LE(table_->rows * table_->cols, 5001);
    // The table must have one text line per row.
    ASSERT_EQ(static_cast<int>(table_->lines.size()), table_->rows);
    std::size_t count = 0;
    for (const auto& l : table_->lines) {
        EXPECT_LE(static_cast<int>(l.size()), table_->cols);
        count += l.size();
    }
    // The set size equals the total count only if no character appears twice.
    EXPECT_EQ(Characters().size(), count) << "a character stands twice in the table";
    for (char32_t c : {U'あ', U'ア', U'漢', U'Ａ', U'１', U'、', U'。', U'「', U'」', U'～', U'A', U'z', U'9'})
        EXPECT_TRUE(Characters().count(c)) << "missing U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(FontFiles, EveryCharacterOfEveryTextIsInTheTable) {
    const std::set<char32_t> table = Characters();
    std::map<char32_t, std::string> missing;  // character, first text that uses it
    for (const std::string& text : texts::AllProgramTexts()) {
        const std::u32string s = Utf8ToU32(text);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char32_t c = s[i];
            // Row breaks, spaces and "Ｑ"/"ｑ" are skipped on their own. "Ｃ"/"ｃ" skips one more
            // character and "Ｓ"/"Ｖ" skip four more, matching how the layout test strips markup.
            if (c == U'#' || c == U' ' || c == U'\u3000' || c == U'Ｑ' || c == U'ｑ') continue;
            if (c == U'Ｃ' || c == U'ｃ') {
                i += 1;
                continue;
            }
            if (c == U'Ｓ' || c == U'ｓ' || c == U'Ｖ' || c == U'ｖ') {
                i += 4;
                continue;
            }
            // emplace keeps the first text for each character, so each missing character is
            // reported once.
            if (!table.count(c)) missing.emplace(c, text);
        }
    }
    for (auto& [c, text] : missing)
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " is not in font/word_t; used in: " << text;
}

TEST_F(FontFiles, SheetHasOneInkedWhiteCellPerCharacter) {
    const std::vector<std::uint8_t> bmp = ReadAll(kGame + "/font/font");
    ASSERT_GE(bmp.size(), 54u);
    ASSERT_EQ(bmp[0], 'B');
    ASSERT_EQ(bmp[1], 'M');
    // A positive height means the pixel rows are stored bottom-up; a negative height means
    // top-down.
    const int width = static_cast<int>(Le(bmp, 18, 4));
    const int raw_height = static_cast<std::int32_t>(Le(bmp, 22, 4));
    const int height = std::abs(raw_height);
    EXPECT_EQ(width, table_->cols * 32);
    EXPECT_EQ(height, table_->rows * 32);
    ASSERT_EQ(Le(bmp, 28, 2), 24u);
    ASSERT_EQ(Le(bmp, 30, 4), 0u) << "compressed";
    const std::size_t offset = Le(bmp, 10, 4);
    // BMP rows are padded to a multiple of 4 bytes. For example, width 33 gives 99 bytes, rounded
    // up to 100.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    ASSERT_GE(bmp.size(), offset + stride * height);
    auto pixel = [&](int x, int y) {
        // Converts a top-down y into the stored row, flipping it for a bottom-up file.
        const int row = raw_height > 0 ? height - 1 - y : y;
        return &bmp[offset + row * stride + x * 3];
    };
    for (int r = 0; r < table_->rows; ++r) {
        for (int c = 0; c < table_->cols; ++c) {
            // A cell is in use when its column is within the character count of that row's table
            // line.
            const bool used = c < static_cast<int>(table_->lines[r].size());
            int ink = 0;
            bool grey = true;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const std::uint8_t* p = pixel(c * 32 + x, r * 32 + y);
                    // Only the first byte (blue) is tested for ink; the grey check requires all
                    // three channels to be equal anyway.
                    if (p[0] > 128) ++ink;
                    grey = grey && p[0] == p[1] && p[1] == p[2];
                }
            EXPECT_TRUE(grey) << "cell " << r << "," << c << " is not white on black";
            if (used)
                EXPECT_GT(ink, 0) << "empty cell for U+" << std::hex << static_cast<unsigned>(table_->lines[r][c]);
            else
                EXPECT_EQ(ink, 0) << "ink in the unused cell " << r << "," << c;
        }
    }
}

}  // namespace

// The picture decoders against the corpus of real-world files (made by make-corpus) and of
// edge cases (made by make-edge-cases): each accepted file decodes to the reference decoder's
// pixels, each damaged one is refused with one line naming the file and the reason, and the
// hostile ones cost little memory as the game decodes them.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/errors.h"
#include "platform/pictures/image.h"

namespace fs = std::filesystem;

namespace {

// Every table is read from this directory and every file a row names from its corpus subdirectory,
// so a row's file is a path relative to corpus.
const fs::path kDir = VESARI_FORMATS_DIR;

// One table row: the file before the bar, then a kind and an argument after it; a hash row adds
// the expected digest, other rows a tolerance.
struct Row {
    std::string file, kind, arg, hash;
    int tolerance = 0;
};

// Strips spaces and tabs from both ends, e.g. "  a.bmp \t" gives "a.bmp"; an all-blank string
// gives "" because find_first_not_of returns npos.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Skips blank lines and lines starting with '#'; the file is the trimmed text before the first
// bar, the rest is read word by word, so arg is only one word.
std::vector<Row> ReadTable(const fs::path& p) {
    std::ifstream in(p);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find('|');
        Row r{Trim(line.substr(0, bar)), "", "", "", 0};
        std::istringstream rest(line.substr(bar + 1));
        rest >> r.kind >> r.arg;
        // A hash row reads as "hash WxH DIGEST", with the size in arg; every other kind reads a
        // number into tolerance, which stays 0 when none follows.
        if (r.kind == "hash") rest >> r.hash;
        else rest >> r.tolerance;
        // A row such as "x.jpg | ref/x.ppm 3" first reads kind "ref/x.ppm" and arg "3"; this turns
        // it into kind "ref", arg "ref/x.ppm", tolerance 3.
        if (r.kind.rfind("ref/", 0) == 0) r.tolerance = std::stoi(r.arg), r.arg = r.kind, r.kind = "ref";
        rows.push_back(r);
    }
    return rows;
}

// A binary PPM as the reference decoder wrote it.
plat::Image ReadPpm(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string magic;
    int maxval = 0;
    plat::Image img;
    in >> magic >> img.w >> img.h >> maxval;
    // Skips the one whitespace byte after maxval so the read starts at the first pixel byte; every
    // channel is then taken as one byte whatever maxval says.
    in.get();
    std::vector<unsigned char> rgb(size_t(img.w) * img.h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    // Packs each triple as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the layout
    // decode_picture unpacks when it writes a PPM.
    for (size_t i = 0; i < rgb.size(); i += 3) img.px.push_back(uint32_t(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return img;
}

// Feeds each pixel's red, green and blue bytes in row order into a 64-bit hash, xoring each byte
// in and then multiplying; the top byte of a pixel is never used.
std::string Fnv1aOfRgb(const plat::Image& img) {
    uint64_t h = 0xCBF29CE484222325u;
    for (uint32_t p : img.px)
        for (int shift : {16, 8, 0}) h = (h ^ (p >> shift & 255)) * 0x100000001B3u;
    // 17 bytes hold the 16 hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The largest difference of one channel, or -1 for another size.
int Difference(const plat::Image& a, const plat::Image& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    int worst = 0;
    // Only the low three bytes of each pixel are compared, so pictures differing only in the top
    // byte give 0.
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int(a.px[i] >> shift & 255) - int(b.px[i] >> shift & 255)));
    return worst;
}

// Each picture of a table decodes as its row says, and the font sheet's decoder agrees.
void CheckTable(const std::vector<Row>& rows) {
    struct Tally {
        int tried = 0, correct = 0, refused = 0;
    };
    std::map<std::string, Tally> tally;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string path = (kDir / "corpus" / r.file).string();
        // Tallies by the first path component, e.g. "bmp/odd.bmp" counts under "bmp".
        Tally& t = tally[r.file.substr(0, r.file.find('/'))];
        ++t.tried;
        // The font sheet's decoder gives the same pixels, or the same refusal.
        std::string sheet_refusal;
        // When DecodeSheet accepts the file, each row ReadRow gives must equal the same row of
        // DecodePicture's pixels, up to the smaller height; the first differing row ends the
        // check.
        try {
            const plat::Sheet sheet = plat::DecodeSheet(path);
            const plat::Image same = plat::DecodePicture(path);
            EXPECT_EQ(sheet.w(), same.w);
            EXPECT_EQ(sheet.h(), same.h);
            std::vector<uint32_t> row(size_t(sheet.w()));
            for (int y = 0; y < sheet.h() && y < same.h; ++y) {
                sheet.ReadRow(0, y, sheet.w(), row.data());
                if (!std::equal(row.begin(), row.end(), same.px.begin() + ptrdiff_t(y) * same.w)) {
                    ADD_FAILURE() << "the sheet differs in row " << y;
                    break;
                }
            }
        } catch (const plat::PlatformError& e) {
            // Kept for the second decode: when that succeeds this must be empty, and when it
            // refuses, the two messages must match exactly.
            sheet_refusal = e.what();
        }
        try {
            const plat::Image got = plat::DecodePicture(path);
            EXPECT_EQ(sheet_refusal, "");
            // A ref row must match the PPM named in arg to within tolerance in every channel; a
            // different size gives -1 and fails the lower bound.
            if (r.kind == "ref") {
                const plat::Image want = ReadPpm(kDir / "corpus" / r.arg);
                const int diff = Difference(got, want);
                EXPECT_GE(diff, 0) << got.w << " x " << got.h << ", the reference is " << want.w << " x " << want.h;
                EXPECT_LE(diff, r.tolerance);
                if (diff >= 0 && diff <= r.tolerance) ++t.correct;
            } else if (r.kind == "hash") {
                // A hash row's arg is "WxH", so seen reads e.g. "640x480 " followed by the
                // 16-digit hash.
                const std::string seen = std::to_string(got.w) + "x" + std::to_string(got.h) + " " + Fnv1aOfRgb(got);
                EXPECT_EQ(seen, r.arg + " " + r.hash);
                if (seen == r.arg + " " + r.hash) ++t.correct;
            } else {
                // Any other kind, refuse included, must not decode.
                ADD_FAILURE() << "decoded, should be refused (" << r.arg << ")";
            }
        } catch (const plat::PlatformError& e) {
            const std::string what = e.what();
            // A refusal where a decode was due fails once, and continue skips the refusal checks
            // that would only repeat it.
            if (r.kind != "refuse") {
                ADD_FAILURE() << "refused: " << what;
                continue;
            }
            EXPECT_EQ(sheet_refusal, what);
            // rfind at position 0 tests for a prefix: the message must start with the full path
            // and ": ", hold the row's reason word and stay on one line.
            EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(r.arg), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            ++t.refused;
        }
    }
    // One line per format, in key order since tally is a std::map.
    for (const auto& [format, t] : tally)
        std::printf("%-5s tried %3d, decoded correctly %3d, refused cleanly %3d\n", format.c_str(), t.tried, t.correct,
                    t.refused);
}

TEST(RealWorldPictures, DecodeAsTheReferenceDecoderOrAreRefusedWithTheReason) {
    const std::vector<Row> rows = ReadTable(kDir / "pictures.table");
    // A missing table reads as no rows, on which CheckTable would pass, so a minimum row count is
    // required.
    ASSERT_GT(rows.size(), 50u);
    CheckTable(rows);
}

// Valid pictures that readers often refuse: BMP bit-field layouts and headers no pixel format
// names, narrow channels scaled exactly, OS/2 runs of 24-bit pixels, a JPEG without its end
// mark, GIF code tables used full or 12 bits wide from the start, an empty image block.
TEST(RealWorldPictures, EdgeCasesDecodeAsTheirOwnPixelsOrAreRefusedWithTheRealReason) {
    const std::vector<Row> rows = ReadTable(kDir / "edge.table");
    ASSERT_GT(rows.size(), 10u);
    CheckTable(rows);
}

// The part kept for the game's surfaces is the top left of the whole upright picture, whatever
// the format, its orientation or interlacing.
TEST(RealWorldPictures, AKeptPartIsTheTopLeftOfTheWholePicture) {
    int compared = 0;
    for (const char* table : {"pictures.table", "edge.table"})
        for (const Row& r : ReadTable(kDir / table)) {
            // Refused rows are skipped; every other row must decode, and an unexpected refusal
            // throws out of the test and fails it.
            if (r.kind == "refuse") continue;
            SCOPED_TRACE(r.file);
            const std::string path = (kDir / "corpus" / r.file).string();
            const plat::Image whole = plat::DecodePicture(path);
            // Half the width and a third of the height, each plus one, e.g. 785 x 587 keeps 393 x
            // 196.
            const plat::Extent keep{whole.w / 2 + 1, whole.h / 3 + 1};
            const plat::Image part = plat::DecodePicture(path, plat::kMaxPicturePixels, keep);
            ASSERT_EQ(part.w, std::min(whole.w, keep.w));
            ASSERT_EQ(part.h, std::min(whole.h, keep.h));
            // The two pictures have different strides, part.w and whole.w, so each kept row is
            // compared with the start of the same row of the whole one.
            for (int y = 0; y < part.h; ++y)
                ASSERT_TRUE(std::equal(part.px.begin() + ptrdiff_t(y) * part.w, part.px.begin() + ptrdiff_t(y + 1) * part.w,
                                       whole.px.begin() + ptrdiff_t(y) * whole.w))
                    << "row " << y;
            ++compared;
        }
    // Across both tables more than 60 decodable rows must have been compared, so an emptied table
    // fails.
    EXPECT_GT(compared, 60);
}

// What one decode as the game makes it costs at its peak, in a process of its own: the line
// decode_picture printed and the peak resident size in kB.
std::pair<std::string, long> DecodeInChild(const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) return {"pipe failed", 0};
    const pid_t pid = ::fork();
    // The child sends its stdout into the pipe and runs decode_picture with only the file, so the
    // decode keeps to the game's surface; _exit(127) is reached only if execl fails.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(VESARI_DECODE_PICTURE, VESARI_DECODE_PICTURE, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char buf[512];
    // Reading ends when every write end is closed, which is why the parent closes its own copy
    // first; the child's copy closes when it exits.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    // wait4 fills use with the child's resource use; on Linux ru_maxrss is the peak resident size
    // in kilobytes.
    rusage use{};
    ::wait4(pid, &status, 0, &use);
    // A child that did not exit with 0 gets its raw wait status appended, so a failure shows it
    // next to whatever was printed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (exit status " + std::to_string(status) + ")";
    return {said, use.ru_maxrss};
}

// 64 MiB, in kilobytes to match ru_maxrss.
constexpr long kPeakKb = 64 * 1024;

TEST(HostilePictures, EachPeaksUnder64MegabytesAsTheGameDecodesIt) {
    // The hostile table has no kind: everything after the bar, trimmed, is the text the child must
    // print, kept in arg.
    const std::vector<Row> rows = [] {
        std::vector<Row> out;
        std::ifstream in(kDir / "hostile.table");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') {
                const size_t bar = line.find('|');
                out.push_back({Trim(line.substr(0, bar)), "", Trim(line.substr(bar + 1)), "", 0});
            }
        return out;
    }();
    ASSERT_GE(rows.size(), 5u);
    for (const Row& r : rows) {
        const auto [said, peak_kb] = DecodeInChild((kDir / "corpus" / r.file).string());
        // The child's line must contain the row's text, whether it printed a size or a refusal.
        EXPECT_NE(said.find(r.arg), std::string::npos) << r.file << ": " << said;
        EXPECT_LT(peak_kb, kPeakKb) << r.file;
        // said already ends in a newline, so none is added.
        std::printf("%-45s %6ld kB  %s", r.file.c_str(), peak_kb, said.c_str());
    }
}

// Written here rather than kept: a 6000 x 4000 24-bit BMP (72 MB, over what the file layer
// reads whole) and a progressive JPEG within the limit are shown in bounded memory.
TEST(HostilePictures, LargeValidPicturesAreShownInBoundedMemory) {
    // At 3 bytes per pixel a row is 18000 bytes, a multiple of 4, so no row padding is needed; the
    // file is 54 + 18000 * 4000 = 72,000,054 bytes.
    const int w = 6000, h = 4000;
    // Colour follows position (red x*7, green y*3, blue x+y, each kept to 8 bits), so any
    // misplaced row or column shows in the pixel check below.
    auto colour = [](int x, int y) { return uint32_t((x * 7) & 255) << 16 | uint32_t((y * 3) & 255) << 8 | ((x + y) & 255); };
    const fs::path bmp = fs::path(testing::TempDir()) / "vesari-photo.bmp";
    {
        const uint32_t stride = w * 3, size = 54 + stride * h;
        // The 14-byte file header and the 40-byte info header; fields not set stay 0, which means
        // no compression.
        unsigned char head[54] = {'B', 'M'};
        // Writes the low n bytes of v, least significant first, at offset at.
        auto le = [&](int at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) head[at + i] = uint8_t(v >> (8 * i));
        };
        // File size at 2, pixel offset at 10, info header size at 14, width and height at 18 and
        // 22, one plane at 26, 24 bits per pixel at 28.
        le(2, size, 4), le(10, 54, 4), le(14, 40, 4), le(18, w, 4), le(22, h, 4), le(26, 1, 2), le(28, 24, 2);
        std::ofstream out(bmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head), 54);
        std::vector<unsigned char> row(stride);
        // A positive height means rows are stored bottom-up, so the last row comes first, each
        // pixel in blue, green, red order.
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t c = colour(x, y);
                row[3 * x] = uint8_t(c), row[3 * x + 1] = uint8_t(c >> 8), row[3 * x + 2] = uint8_t(c >> 16);
            }
            out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
        }
    }
    const fs::path jpg = fs::path(testing::TempDir()) / "vesari-progressive.jpg";
    {
        const int jw = 3000, jh = 2000;
        // With the standard error manager, a libjpeg error exits the process instead of returning.
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        FILE* f = std::fopen(jpg.c_str(), "wb");
        ASSERT_TRUE(f);
        jpeg_stdio_dest(&c, f);
        c.image_width = jw, c.image_height = jh, c.input_components = 3, c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        // Makes the file progressive, so its image is coded in several scans over the whole
        // picture.
        jpeg_simple_progression(&c);
        jpeg_start_compress(&c, TRUE);
        std::vector<unsigned char> row(size_t(jw) * 3);
        JSAMPROW rows[1] = {row.data()};
        while (c.next_scanline < c.image_height) {
            for (int x = 0; x < jw; ++x) {
                // next_scanline is the row about to be written, so the JPEG carries the BMP's
                // colours at the same positions.
                const uint32_t p = colour(x, int(c.next_scanline));
                row[3 * x] = uint8_t(p >> 16), row[3 * x + 1] = uint8_t(p >> 8), row[3 * x + 2] = uint8_t(p);
            }
            jpeg_write_scanlines(&c, rows, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        std::fclose(f);
    }
    // With the BMP over 64 MiB, a child peak under kPeakKb shows the file was never held whole in
    // memory.
    ASSERT_GT(fs::file_size(bmp), uint64_t(64) << 20);
    for (const fs::path& p : {bmp, jpg}) {
        const auto [said, peak_kb] = DecodeInChild(p.string());
        // Both decodes keep to 785 x 587, so that is what the child prints.
        EXPECT_EQ(said, "785 x 587\n") << p;
        EXPECT_LT(peak_kb, kPeakKb) << p;
        std::printf("%-45s %6ld kB  %s", p.filename().c_str(), peak_kb, said.c_str());
    }
    // The same BMP, kept, is checked pixel by pixel against colour, which also shows the bottom-up
    // rows came out upright.
    const plat::Image part = plat::DecodePicture(bmp.string(), plat::kMaxPicturePixels, {785, 587});
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x)
            ASSERT_EQ(part.px[size_t(y) * part.w + x], colour(x, y)) << x << "," << y;
    fs::remove(bmp);
    fs::remove(jpg);
}

// A photo far over the old 4096-pixel side, written here (one flat colour) rather than kept.
TEST(RealWorldPictures, ASixteenMegapixelPhotoDecodesAndTheLimitIsOnMemory) {
    const fs::path p = fs::path(testing::TempDir()) / "vesari-photo.jpg";
    // 4896 x 3264 is 15,980,544 pixels.
    const int w = 4896, h = 3264;
    {
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_TRUE(f);
        jpeg_stdio_dest(&c, f);
        c.image_width = w, c.image_height = h, c.input_components = 3, c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_start_compress(&c, TRUE);
        std::vector<unsigned char> row(size_t(w) * 3);
        // Every pixel is red 40, green 120, blue 200, which packs to 0x2878C8 below.
        for (size_t i = 0; i < row.size(); i += 3) row[i] = 40, row[i + 1] = 120, row[i + 2] = 200;
        JSAMPROW rows[1] = {row.data()};
        while (c.next_scanline < c.image_height) jpeg_write_scanlines(&c, rows, 1);
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        std::fclose(f);
    }
    const plat::Image img = plat::DecodePicture(p.string());
    EXPECT_EQ(img.w, w);
    EXPECT_EQ(img.h, h);
    // JPEG is lossy, so each channel may be off by up to 2 from the flat colour.
    EXPECT_LE(Difference(img, plat::Image{w, h, std::vector<uint32_t>(size_t(w) * h, 0x2878C8)}), 2);
    try {
        // A limit one pixel under the picture's count must refuse it, and the refusal must quote
        // the picture's size.
        plat::DecodePicture(p.string(), uint64_t(w) * h - 1);
        ADD_FAILURE() << "decoded over the limit";
    } catch (const plat::PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("4896 x 3264"), std::string::npos) << e.what();
    }
    fs::remove(p);
}

}  // namespace

// The picture decoders against the corpus of real-world files (made by make-corpus): each
// accepted file decodes to the reference decoder's pixels, each damaged one is refused with
// one line naming the file and the reason.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <stdlib.h>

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

const fs::path kDir = VESARI_FORMATS_DIR;

struct Row {
    std::string file, kind, arg, hash;
    int tolerance = 0;
};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<Row> ReadTable(const fs::path& p) {
    std::ifstream in(p);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find('|');
        Row r{Trim(line.substr(0, bar)), "", "", "", 0};
        std::istringstream rest(line.substr(bar + 1));
        rest >> r.kind >> r.arg;
        if (r.kind == "hash") rest >> r.hash;
        else rest >> r.tolerance;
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
    in.get();
    std::vector<unsigned char> rgb(size_t(img.w) * img.h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    for (size_t i = 0; i < rgb.size(); i += 3) img.px.push_back(uint32_t(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return img;
}

std::string Fnv1aOfRgb(const plat::Image& img) {
    uint64_t h = 0xCBF29CE484222325u;
    for (uint32_t p : img.px)
        for (int shift : {16, 8, 0}) h = (h ^ (p >> shift & 255)) * 0x100000001B3u;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The largest difference of one channel, or -1 for another size.
int Difference(const plat::Image& a, const plat::Image& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    int worst = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int(a.px[i] >> shift & 255) - int(b.px[i] >> shift & 255)));
    return worst;
}

TEST(RealWorldPictures, DecodeAsTheReferenceDecoderOrAreRefusedWithTheReason) {
    const std::vector<Row> rows = ReadTable(kDir / "pictures.table");
    ASSERT_GT(rows.size(), 50u);
    struct Tally {
        int tried = 0, correct = 0, refused = 0;
    };
    std::map<std::string, Tally> tally;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string path = (kDir / "corpus" / r.file).string();
        Tally& t = tally[r.file.substr(0, r.file.find('/'))];
        ++t.tried;
        // The font sheet's decoder gives the same pixels, or the same refusal.
        std::string sheet_refusal;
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
            sheet_refusal = e.what();
        }
        try {
            const plat::Image got = plat::DecodePicture(path);
            EXPECT_EQ(sheet_refusal, "");
            if (r.kind == "ref") {
                const plat::Image want = ReadPpm(kDir / "corpus" / r.arg);
                const int diff = Difference(got, want);
                EXPECT_GE(diff, 0) << got.w << " x " << got.h << ", the reference is " << want.w << " x " << want.h;
                EXPECT_LE(diff, r.tolerance);
                if (diff >= 0 && diff <= r.tolerance) ++t.correct;
            } else if (r.kind == "hash") {
                const std::string seen = std::to_string(got.w) + "x" + std::to_string(got.h) + " " + Fnv1aOfRgb(got);
                EXPECT_EQ(seen, r.arg + " " + r.hash);
                if (seen == r.arg + " " + r.hash) ++t.correct;
            } else {
                ADD_FAILURE() << "decoded, should be refused (" << r.arg << ")";
            }
        } catch (const plat::PlatformError& e) {
            const std::string what = e.what();
            if (r.kind != "refuse") {
                ADD_FAILURE() << "refused: " << what;
                continue;
            }
            EXPECT_EQ(sheet_refusal, what);
            EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(r.arg), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
            ++t.refused;
        }
    }
    for (const auto& [format, t] : tally)
        std::printf("%-5s tried %3d, decoded correctly %3d, refused cleanly %3d\n", format.c_str(), t.tried, t.correct,
                    t.refused);
}

// A photo far over the old 4096-pixel side, written here (one flat colour) rather than kept.
TEST(RealWorldPictures, ASixteenMegapixelPhotoDecodesAndTheLimitIsOnMemory) {
    const fs::path p = fs::path(testing::TempDir()) / "vesari-photo.jpg";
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
    EXPECT_LE(Difference(img, plat::Image{w, h, std::vector<uint32_t>(size_t(w) * h, 0x2878C8)}), 2);
    try {
        plat::DecodePicture(p.string(), uint64_t(w) * h - 1);
        ADD_FAILURE() << "decoded over the limit";
    } catch (const plat::PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("4896 x 3264"), std::string::npos) << e.what();
    }
    fs::remove(p);
}

}  // namespace

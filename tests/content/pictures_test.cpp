// Checks of the generated pictures: every file the game loads is there, in the format its
// extension promises, at the size the screens are laid out for; character pictures overlay
// cleanly on their masks; and the generator draws the same bytes every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pictures/image.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = VESARI_GAME_DIR;

enum class Format { kBmp24, kJpeg, kPng };

struct PictureCase {
    std::string path;  // under the game folder
    Format format;
    int w, h;          // w == 0: a character figure, checked against its mask instead
    std::string mask;  // for character pictures: the mask they are laid over
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.path; }

std::vector<PictureCase> AllPictures() {
    std::vector<PictureCase> all;
    auto add = [&](const std::string& p, Format f, int w, int h, const std::string& mask = "") {
        all.push_back({p, f, w, h, mask});
    };
    for (const char* n : {"author", "title"}) add(std::string("graphic/event/") + n + ".qvg", Format::kBmp24, 736, 544);
    for (const char* n : {"gamblers1", "gamblers1a", "tower_stair", "towertop1a"})
        add(std::string("graphic/background/") + n + ".qvg", Format::kBmp24, 736, 544);
    for (const char* n : {"menu", "nightstation"}) add(std::string("graphic/background/") + n + ".qvj", Format::kJpeg, 736, 544);
    for (int i = 1; i <= 9; ++i)
        add("graphic/background/Extra_" + std::to_string(i) + ".qvj", Format::kJpeg, 736, 544);
    add("charact/mode.qvg", Format::kBmp24, 512, 192);
    add("charact/menu.qvg", Format::kBmp24, 256, 96);
    add("charact/button.qvg", Format::kBmp24, 32, 32);
    add("charact/rilka_face.qvg", Format::kBmp24, 192, 96);
    add("charact/gararry.qvg", Format::kBmp24, 240, 64);
    add("charact/Choice.qvg", Format::kBmp24, 600, 48);
    for (int i = 1; i <= 6; ++i) add("charact/Extra_I" + std::to_string(i) + ".qvj", Format::kJpeg, 160, 120);
    const std::pair<const char*, std::vector<std::string>> cast[] = {
        {"Vessaly1m", {"Vessaly1", "Vessaly2", "Vessaly3", "Vessaly4", "Vessaly5", "Vessaly6", "Vessaly7", "Vessaly8",
                       "Vessaly9", "Vessaly10"}},
        {"undefinedgirl_1m", {"undefinedgirl_2"}},
        {"morvenna1m", {"morvenna1", "morvenna2", "morvenna3"}},
        {"rilka1m", {"rilka1", "rilka4", "rilka5", "rilka6", "rilka7"}},
    };
    for (const auto& [mask, poses] : cast)
        for (const std::string& p : poses)
            add("charact/" + p + ".qvg", Format::kBmp24, 0, 0, std::string("charact/") + mask + ".qvg");
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        add("graphic/extra/Extra_" + std::to_string(i) + ".qvj", Format::kJpeg, 1024, 768);
    for (int i = 1; i <= 16; ++i) add("graphic/extra/picture" + std::to_string(i) + ".qvz", Format::kPng, 800, 600);
    for (int i = 1; i <= 4; ++i) add("graphic/extra/picture" + std::to_string(i) + "_spbl.qvz", Format::kPng, 800, 600);
    return all;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d.at(at + size_t(i));
    return v;
}

// Why the bytes are not the promised format, or "" when they are.
std::string FormatProblem(const std::vector<uint8_t>& d, Format f) {
    switch (f) {
        case Format::kBmp24:
            if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return "not a BMP";
            if (Le(d, 28, 2) != 24) return "BMP is not 24-bit";
            if (Le(d, 30, 4) != 0) return "BMP is compressed";
            return "";
        case Format::kJpeg: {
            if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8 || d[2] != 0xFF) return "not a JPEG";
            // Walk the markers up to the frame header: it must be baseline (SOF0).
            for (size_t i = 2; i + 4 <= d.size();) {
                if (d[i] != 0xFF) return "broken JPEG marker chain";
                const uint8_t m = d[i + 1];
                if (m == 0xC0) return "";
                if (m >= 0xC1 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return "JPEG is not baseline";
                i += 2 + (size_t(d[i + 2]) << 8 | d[i + 3]);
            }
            return "JPEG without a frame header";
        }
        case Format::kPng: {
            static const uint8_t sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
            if (d.size() < 8 || !std::equal(std::begin(sig), std::end(sig), d.begin())) return "not a PNG";
            return "";
        }
    }
    return "unknown format";
}

std::vector<PictureCase> CharacterCases() {
    std::vector<PictureCase> out;
    for (const PictureCase& c : AllPictures())
        if (!c.mask.empty()) out.push_back(c);
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<PictureCase>& info) {
    std::string name;
    for (char ch : info.param.path) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};
class CharacterPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, ExistInTheirFormatAtTheirSize) {
    const PictureCase& c = GetParam();
    const std::string real = kGame + "/" + c.path;
    ASSERT_TRUE(fs::is_regular_file(real)) << real << " is missing";
    EXPECT_EQ(FormatProblem(ReadAll(real), c.format), "") << c.path;
    const plat::Image img = plat::DecodePicture(real);
    if (c.w > 0) {
        EXPECT_EQ(img.w, c.w) << c.path;
        EXPECT_EQ(img.h, c.h) << c.path;
        return;
    }
    // A standing figure: a pair of them (at x 0 and x 380) must fit the 736-wide field, and
    // it stands on the bottom edge of the 544-high field.
    EXPECT_LE(img.w, 356) << c.path;
    EXPECT_GE(img.w, 200) << c.path;
    EXPECT_LE(img.h, 544) << c.path;
    EXPECT_GE(img.h, 400) << c.path;
}

// The overlay first ANDs the mask into the field, then XORs the picture: the mask must be
// pure black and white, the picture pure black wherever the mask lets the field show, and
// the figure itself must fill the mask's black area (a hole would show as a black blot).
TEST_P(CharacterPictures, OverlayCleanlyOnTheirMask) {
    const PictureCase& c = GetParam();
    const plat::Image pic = plat::DecodePicture(kGame + "/" + c.path);
    const plat::Image mask = plat::DecodePicture(kGame + "/" + c.mask);
    ASSERT_EQ(pic.w, mask.w) << c.path << " and " << c.mask << " differ in size";
    ASSERT_EQ(pic.h, mask.h) << c.path << " and " << c.mask << " differ in size";
    size_t figure = 0, border_white = 0, grey = 0, leaks = 0, holes = 0;
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) {
            const uint32_t m = mask.px[size_t(y) * mask.w + x], p = pic.px[size_t(y) * pic.w + x];
            if (m == 0x000000) {
                ++figure;
                if (p == 0x000000) ++holes;
            } else if (m == 0xFFFFFF) {
                if (p != 0x000000) ++leaks;
                if (y == 0 || x == 0 || x == mask.w - 1) ++border_white;
            } else {
                ++grey;
            }
        }
    EXPECT_EQ(grey, 0u) << c.mask << " has pixels that are neither black nor white";
    EXPECT_EQ(leaks, 0u) << c.path << " is not black around the figure";
    EXPECT_GT(figure, size_t(mask.w) * mask.h / 5) << c.mask << ": the figure is too small";
    EXPECT_EQ(border_white, size_t(mask.w) + 2 * size_t(mask.h - 1))
        << c.mask << ": the figure touches the top or a side edge and would look cut off";
    EXPECT_LT(holes, figure / 100) << c.path << " leaves black holes inside the figure";
}

INSTANTIATE_TEST_SUITE_P(All, Pictures, ::testing::ValuesIn(AllPictures()), CaseName);
INSTANTIATE_TEST_SUITE_P(All, CharacterPictures, ::testing::ValuesIn(CharacterCases()), CaseName);

// Two runs of the generator must agree byte for byte on every picture.
TEST(PictureGenerator, IsDeterministic) {
    const fs::path tmp = fs::temp_directory_path() / ("vesari-pictures-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const fs::path a = tmp / "a", b = tmp / "b";
    for (const fs::path& dir : {a, b}) {
        const std::string cmd = std::string("\"") + VESARI_ASSETGEN + "\" \"" + dir.string() + "\" > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    size_t compared = 0;
    for (const char* sub : {"graphic", "charact"})
        for (const auto& e : fs::recursive_directory_iterator(a / sub)) {
            if (!e.is_regular_file()) continue;
            const fs::path rel = fs::relative(e.path(), a);
            ASSERT_TRUE(fs::exists(b / rel)) << rel << " appears in one run only";
            EXPECT_TRUE(ReadAll(e.path().string()) == ReadAll((b / rel).string())) << rel << " differs between runs";
            ++compared;
        }
    EXPECT_GE(compared, AllPictures().size());
    fs::remove_all(tmp);
}

}  // namespace

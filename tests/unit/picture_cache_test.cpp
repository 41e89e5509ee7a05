/*
 * Checks how the picture cache drops pictures and shares them, using a counting decoder whose
 * picture width comes from the path. It also checks that two forms started one after the other in
 * one process each read the game folder as it is. Each cache case gets a fresh decoder and cache,
 * so decode counts and byte totals are per case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/picture_cache.h"
#include "game_folder.h"

namespace {

// Pictures of n x 1 pixels, so a picture of "aN" costs 4 * N bytes.
struct CountingDecoder {
    std::map<std::string, int> decoded;
    plat::Image operator()(const std::string& path) {
        ++decoded[path];
        plat::Image img;
        // The width is the number after the first letter: "a10" gives 10 pixels of 4 bytes each,
        // 40 bytes in all.
        img.w = std::stoi(path.substr(1));
        img.h = 1;
        img.px.assign(img.w, 0);
        return img;
    }
};

TEST(PictureCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
    struct Case {
        const char* name;
        size_t budget;
        std::vector<std::string> gets;
        std::map<std::string, int> decodes;
        size_t bytes;
    };
    // Worked case: with a budget of 100, a10, b10 and c10 total 120, so a10 is dropped; fetching
    // a10 again decodes it a second time and drops b10, leaving 80. In the last case a20 costs 80,
    // more than a budget of 10 on its own, yet it is kept; b1 pushes it out, and the final a20 is
    // decoded again and pushes b1 out, so 80 bytes remain.
    const Case cases[] = {
        {"within the budget each file is decoded once", 100, {"a10", "b10", "a10", "b10"}, {{"a10", 1}, {"b10", 1}}, 80},
        {"the oldest goes first", 100, {"a10", "b10", "c10", "a10"}, {{"a10", 2}, {"b10", 1}, {"c10", 1}}, 80},
        {"a use makes a picture the newest", 100, {"a10", "b10", "a10", "c10", "a10"},
         {{"a10", 1}, {"b10", 1}, {"c10", 1}}, 80},
        {"a picture over the budget alone is kept until the next", 10, {"a20", "a20", "b1", "a20"},
         {{"a20", 2}, {"b1", 1}}, 80},
    };
    for (const Case& c : cases) {
        CountingDecoder counter;
        PictureCache cache(c.budget, [&counter](const std::string& p) { return counter(p); });
        // Each Get must hand back a picture of the width named by its path, whether it was decoded
        // or found in the cache.
        for (const auto& g : c.gets) EXPECT_EQ(cache.Get(g)->w, std::stoi(g.substr(1))) << c.name;
        EXPECT_EQ(counter.decoded, c.decodes) << c.name;
        EXPECT_EQ(cache.bytes(), c.bytes) << c.name;
    }
}

TEST(PictureCache, ADroppedPictureStaysWithTheSurfaceShowingIt) {
    CountingDecoder counter;
    PictureCache cache(40, [&counter](const std::string& p) { return counter(p); });
    auto shown = cache.Get("a10");
    // a10 fills the budget of 40 by itself, so fetching b10 drops it from the cache; shown is then
    // its only owner.
    cache.Get("b10");
    EXPECT_EQ(shown->w, 10);
    EXPECT_EQ(shown.use_count(), 1) << "the cache let go of it";
}

class TwoForms : public game_folder::FormTest {};

// Two games one after the other in one process, over a folder whose picture changed between
// them: the second shows the new picture, not one kept from the first.
TEST_F(TwoForms, TheSecondFormSeesTheFolderAsItIsNow) {
    const auto dir = TestDir("pictures");
    // The picture is rewritten before each Start, so the second form passes only if it reads the
    // new file rather than a picture kept from the first.
    for (const uint32_t colour : {0x112233u, 0x445566u}) {
        game_folder::WriteBmp(dir / "graphic/background/x.qvg", 4, 4, [colour](int, int) { return colour; });
        Form1& f = Start(dir);
        f.LoadPicture(f.buffer2, "graphic\\background\\x.qvg");
        EXPECT_EQ(f.buffer2.at(0, 0), colour);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

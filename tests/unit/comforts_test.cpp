// The state a player's runs keep (bookmark, pages read, staff roll seen) and the auto delay.
#include <gtest/gtest.h>

#include "game/comforts.h"

namespace {

UserState Sample() {
    UserState s;
    s.has_bookmark = true;
    s.bookmark = Bookmark{3, 1, "EEESEO"};
    s.read = {0, 1, 2, 1017, 145};
    s.staff_seen = true;
    return s;
}

}  // namespace

TEST(UserState, ReadsBackWhatItWrote) {
    const UserState s = Sample();
    const UserState r = ParseUserState(UserStateText(s));
    EXPECT_TRUE(r.has_bookmark);
    EXPECT_EQ(r.bookmark.scene, 3);
    EXPECT_EQ(r.bookmark.review, 1);
    EXPECT_EQ(r.bookmark.answers, "EEESEO");
    EXPECT_EQ(r.read, s.read);
    EXPECT_TRUE(r.staff_seen);
    EXPECT_FALSE(ParseUserState(UserStateText(UserState{})).has_bookmark);
}

// However the file was cut, a bookmark is read only from the whole file.
TEST(UserState, ACutFileNeverGivesABookmark) {
    const std::string text = UserStateText(Sample());
    const size_t whole = text.rfind("end");
    for (size_t n = 0; n < whole + 3; ++n)
        EXPECT_FALSE(ParseUserState(text.substr(0, n)).has_bookmark) << "cut at " << n;
    EXPECT_TRUE(ParseUserState(text.substr(0, whole + 3)).has_bookmark);
}

TEST(UserState, DamagedBookmarksAreRefused) {
    const char* damaged[] = {
        "vesari-state=1\nbookmark=3 0 4 EEE\nend\n",    // fewer answers than counted
        "vesari-state=1\nbookmark=3 0 3 EXE\nend\n",    // an answer no key gives
        "vesari-state=1\nbookmark=3 zero\nend\n",       // not numbers
        "vesari-state=2\nbookmark=3 0 3 EEE\nend\n",    // a format of another version
        "bookmark=3 0 3 EEE\nend\n",                    // no heading
        "vesari-state=1\nbookmark=3 0 3 EEE\nnonsense\nend\n",
    };
    for (const char* t : damaged) EXPECT_FALSE(ParseUserState(t).has_bookmark) << t;
}

TEST(AutoMode, TheDelayGrowsWithTheTextAndShrinksWithTheSpeed) {
    EXPECT_LT(AutoDelayMs(3, 10), AutoDelayMs(3, 60));
    for (int speed = 1; speed < 5; ++speed) EXPECT_GT(AutoDelayMs(speed, 40), AutoDelayMs(speed + 1, 40));
    EXPECT_EQ(AutoDelayMs(0, 40), AutoDelayMs(1, 40)) << "out of range speeds are the nearest ones";
    EXPECT_EQ(AutoDelayMs(9, 40), AutoDelayMs(5, 40));
}

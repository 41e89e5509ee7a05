// The sounds of the corpus (made by make-corpus) through the real sound player: SDL_mixer
// reads what it can play, and each sound it refuses is named once on stderr (then the beep).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/media.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDir = VESARI_FORMATS_DIR;

TEST(RealWorldSounds, SdlMixerPlaysWhatItCanReadAndTheRestIsNamedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto player = plat::MakeMixerSoundPlayer([](const std::string& game_path) {
        return (kDir / "corpus" / "wav" / game_path.substr(game_path.find('\\') + 1)).string();
    });
    std::ifstream table(kDir / "sounds.table");
    int tried = 0, played = 0, refused = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::string file, bar, expect;
        std::istringstream(line) >> file >> bar >> expect;
        SCOPED_TRACE(file);
        const std::string game_path = "se\\" + fs::path(file).filename().string();
        ++tried;
        testing::internal::CaptureStderr();
        player->sndPlaySoundA(game_path.c_str(), plat::SND_ASYNC);
        player->sndPlaySoundA(game_path.c_str(), plat::SND_ASYNC);  // the second time says nothing
        const std::string err = testing::internal::GetCapturedStderr();
        if (expect == "play") {
            EXPECT_EQ(err, "");
            played += err.empty();
        } else {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(fs::path(file).filename().string()), std::string::npos) << err;
            refused += std::count(err.begin(), err.end(), '\n') == 1;
        }
    }
    EXPECT_GT(tried, 8);
    std::printf("wav   tried %3d, played %3d, refused cleanly %3d\n", tried, played, refused);
    player->sndPlaySoundA(nullptr, 0);
}

}  // namespace

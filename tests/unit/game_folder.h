// What the tests of a Form1 over a small game folder on disk share: writing and reading the
// folder's files, a folder per test, and a fixture holding the form with its headless services.
#pragma once
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/form1.h"
#include "platform/window/clock.h"
#include "platform/files/files.h"
#include "platform/audio/media.h"

namespace game_folder {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline uint32_t Black(int, int) { return 0; }

inline void WriteBmp(const fs::path& p, int w, int h, const std::function<uint32_t(int, int)>& colour = Black) {
    fs::create_directories(p.parent_path());
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            unsigned char* d = &rgb[(size_t(y) * w + x) * 3];
            d[0] = c >> 16 & 255, d[1] = c >> 8 & 255, d[2] = c & 255;
        }
    ASSERT_TRUE(stbi_write_bmp(p.c_str(), w, h, 3, rgb.data()));
}

// Start makes the services and the form afresh; the clock runs on across starts.
class FormTest : public ::testing::Test {
protected:
    // Named after the process and the running test, so parallel runs never share a folder.
    static fs::path TestDir(const std::string& prefix) {
        return fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    Form1& Start(const fs::path& dir) {
        f_.reset();
        files_ = std::make_unique<plat::Files>(dir.string());
        mci_ = plat::MakeVirtualMci([this](const std::string& p) { return files_->Resolve(p); }, clock_);
        sound_ = plat::MakeRecordingSoundPlayer();
        f_ = std::make_unique<Form1>(Services{files_.get(), mci_.get(), sound_.get(), &clock_});
        return *f_;
    }

    plat::VirtualClock clock_;
    std::unique_ptr<plat::Files> files_;
    std::unique_ptr<plat::MciLayer> mci_;
    std::unique_ptr<plat::SoundPlayer> sound_;
    std::unique_ptr<Form1> f_;
};

}  // namespace game_folder

// Every seed and every input a fuzzer once failed on, run through its target again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// Pairs a target function with its name, which is both the folder name under corpus and
// regressions and the test's name.
struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"settings", FuzzSettings}, {"word_table", FuzzWordTable}, {"midi_length", FuzzMidiLength},
    {"script", FuzzScript},     {"picture", FuzzPicture},
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// Every file in both folders goes through the target and must return 0; a FUZZ_CHECK that fails
// aborts the whole process instead. A missing folder is skipped, but a target with neither folder
// fails on the count of runs.
TEST_P(FuzzReplay, SeedsAndFindings) {
    const Target& t = GetParam();
    int runs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(VESARI_FUZZ_DIR) / kind / t.name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(e.path().string());
            EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0);
            ++runs;
        }
    }
    EXPECT_GT(runs, 0) << "no seeds for " << t.name;
}

// The name generator gives each instance its target's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

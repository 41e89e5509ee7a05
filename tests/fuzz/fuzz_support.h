// What the fuzz targets share: a scratch game folder on a memory file system and a Form1
// with the headless services over it.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/form1.h"

// The targets; each also becomes LLVMFuzzerTestOneInput of its own fuzzer binary.
int FuzzSettings(const uint8_t* data, size_t size);
int FuzzWordTable(const uint8_t* data, size_t size);
int FuzzMidiLength(const uint8_t* data, size_t size);
int FuzzScript(const uint8_t* data, size_t size);
int FuzzPicture(const uint8_t* data, size_t size);

#define VESARI_FUZZ_ENTRY(fn) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fn(data, size); }

namespace fuzz {

// One folder per process, removed at exit.
class ScratchDir {
public:
    static const std::filesystem::path& Get() {
        static ScratchDir d;
        return d.path_;
    }
    static void Write(const std::string& name, const uint8_t* data, size_t size) {
        const std::filesystem::path p = Get() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    }

private:
    ScratchDir() {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/vesari-fuzz-XXXXXX";
        path_ = ::mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

// A Form1 over the scratch folder. Made once per process (a window's worth of pixels per
// input would dominate the run); each target resets what its readers touch.
struct Game {
    static Game& Get() {
        static Game g;
        return g;
    }

    plat::VirtualClock clock;
    plat::Files files{ScratchDir::Get().string()};
    std::unique_ptr<plat::MciLayer> mci =
        plat::MakeVirtualMci([this](const std::string& p) { return files.Resolve(p); }, clock);
    std::unique_ptr<plat::SoundPlayer> sound = plat::MakeRecordingSoundPlayer();
    Form1 f{Services{&files, mci.get(), sound.get(), &clock}};
};

}  // namespace fuzz

// A broken property is a finding: report it and stop, so the fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                    \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

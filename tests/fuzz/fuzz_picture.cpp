// The picture decoders on arbitrary bytes: a picture within the size limit whose pixels are
// all there, or PlatformError naming the file. The limit is lowered so that a header
// claiming a huge picture costs little memory and time.
#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/image.h"

int FuzzPicture(const uint8_t* data, size_t size) {
    fuzz::ScratchDir::Write("picture.qvg", data, size);
    const std::string path = (fuzz::ScratchDir::Get() / "picture.qvg").string();
    try {
        constexpr uint64_t kLimit = 1 << 22;
        const plat::Image img = plat::DecodePicture(path, kLimit);
        FUZZ_CHECK(img.w > 0 && img.h > 0 && uint64_t(img.w) * img.h <= kLimit);
        FUZZ_CHECK(img.px.size() == size_t(img.w) * img.h);
    } catch (const plat::PlatformError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind(path + ": ", 0) == 0);
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzPicture)
#endif

// The picture decoders on arbitrary bytes: a picture within the size limit whose pixels are
// all there, or PlatformError naming the file. The limit is lowered so that a header
// claiming a huge picture costs little memory and time.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "platform/files/errors.h"
#include "platform/pictures/image.h"

int FuzzPicture(const uint8_t* data, size_t size) {
    fuzz::ScratchDir::Write("picture.qvg", data, size);
    const std::string path = (fuzz::ScratchDir::Get() / "picture.qvg").string();
    constexpr uint64_t kLimit = 1 << 22;
    // The font sheet's decoder gives the same pixels or the same refusal.
    std::string sheet_refusal;
    plat::Sheet sheet;
    try {
        sheet = plat::DecodeSheet(path, kLimit);
    } catch (const plat::PlatformError& e) {
        sheet_refusal = e.what();
    }
    try {
        const plat::Image img = plat::DecodePicture(path, kLimit);
        FUZZ_CHECK(img.w > 0 && img.h > 0 && uint64_t(img.w) * img.h <= kLimit);
        FUZZ_CHECK(img.px.size() == size_t(img.w) * img.h);
        FUZZ_CHECK(sheet_refusal.empty() && sheet.w() == img.w && sheet.h() == img.h);
        std::vector<uint32_t> row(size_t(img.w));
        for (int y = 0; y < img.h; ++y) {
            sheet.ReadRow(0, y, img.w, row.data());
            FUZZ_CHECK(std::equal(row.begin(), row.end(), img.px.begin() + ptrdiff_t(y) * img.w));
        }
        // A kept part is the top left of the whole picture.
        const plat::Extent keep{img.w / 2 + 1, img.h / 3 + 1};
        const plat::Image part = plat::DecodePicture(path, kLimit, keep);
        FUZZ_CHECK(part.w == std::min(img.w, keep.w) && part.h == std::min(img.h, keep.h));
        for (int y = 0; y < part.h; ++y)
            FUZZ_CHECK(std::equal(part.px.begin() + ptrdiff_t(y) * part.w, part.px.begin() + ptrdiff_t(y + 1) * part.w,
                                  img.px.begin() + ptrdiff_t(y) * img.w));
    } catch (const plat::PlatformError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind(path + ": ", 0) == 0);
        FUZZ_CHECK(sheet_refusal == e.what());
    }
    return 0;
}

#ifdef VESARI_LIBFUZZER
VESARI_FUZZ_ENTRY(FuzzPicture)
#endif

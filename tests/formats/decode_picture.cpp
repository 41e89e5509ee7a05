// Decodes one picture as the game does, kept to its largest surface (785 x 587), or whole with
// --whole, and prints "W x H" or the refusal; with a third argument, writes the pixels there as
// a binary PPM. The formats test runs it as a child to measure a decode's peak memory.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/errors.h"
#include "platform/pictures/image.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: decode_picture FILE [--whole] [OUT.ppm]\n");
        return 2;
    }
    int arg = 2;
    const bool whole = argc > arg && std::strcmp(argv[arg], "--whole") == 0;
    if (whole) ++arg;
    try {
        const plat::Image img =
            plat::DecodePicture(argv[1], plat::kMaxPicturePixels, whole ? plat::kWholePicture : plat::Extent{785, 587});
        std::printf("%d x %d\n", img.w, img.h);
        if (argc > arg) {
            std::FILE* out = std::fopen(argv[arg], "wb");
            if (!out) return 1;
            std::fprintf(out, "P6\n%d %d\n255\n", img.w, img.h);
            for (uint32_t p : img.px) {
                const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    } catch (const plat::PlatformError& e) {
        std::printf("%s\n", e.what());
    }
    return 0;
}

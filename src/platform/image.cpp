#include "platform/image.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

#define STBI_NO_STDIO
#include <stb_image.h>  // the decoders themselves are in stb_image.cpp

namespace plat {

namespace {
uint32_t Le32(const std::vector<unsigned char>& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}

// The decoder fills a cut-off file with grey or black instead of failing; check the end marks.
bool Truncated(const std::vector<unsigned char>& d) {
    const size_t n = d.size();
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') {
        if (n < 54) return true;
        const uint32_t offset = Le32(d, 10);
        const int32_t w = int32_t(Le32(d, 18)), h = int32_t(Le32(d, 22));
        const int bpp = d[28] | (d[29] << 8);
        const uint32_t compression = Le32(d, 30);
        if (compression != 0 || w <= 0 || bpp <= 0) return false;  // leave odd kinds to the decoder
        const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
        const uint64_t rows = uint64_t(h < 0 ? -int64_t(h) : h);
        return offset + stride * rows > n;
    }
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xD8) {
        // Trailing padding after the end-of-image mark is common; look near the end.
        for (size_t i = n; i >= 2 && i + 64 >= n; --i)
            if (d[i - 2] == 0xFF && d[i - 1] == 0xD9) return false;
        return true;
    }
    if (n >= 6 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') return d[n - 1] != 0x3B;
    if (n >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G')
        return n < 12 || std::memcmp(&d[n - 8], "IEND", 4) != 0;
    return false;
}
// The JPEG decoder trusts a file's Huffman tables: more than 256 symbols in one table write
// past its arrays, and a scan that uses a table the file never defined reads that table's
// uninitialised memory and runs off its end. Walk the segments as the decoder does (reading
// past the end as zeros, like it) and refuse such a file before the decoder sees it.
bool JpegHuffmanTablesSound(const std::vector<unsigned char>& d) {
    const size_t n = d.size();
    auto at = [&](size_t k) -> unsigned { return k < n ? d[k] : 0; };
    bool defined[2][4] = {};  // [DC, AC][table]
    bool frame = false, progressive = false;
    size_t i = 0;
    while (i + 1 < n) {
        const unsigned m = d[i + 1];
        if (d[i] != 0xFF || m == 0xFF) {  // entropy-coded data, junk or fill bytes
            ++i;
            continue;
        }
        if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {  // stuffed byte, markers without length
            i += 2;
            continue;
        }
        if (m == 0xD9) break;  // end of image
        const size_t len = at(i + 2) << 8 | at(i + 3);
        if (m >= 0xC0 && m <= 0xC2 && !frame) {  // the frames the decoder reads; the first counts
            frame = true;
            progressive = m == 0xC2;
        } else if (m == 0xC4) {
            long left = long(len) - 2;
            size_t p = i + 4;
            while (left > 0) {
                const unsigned q = at(p);
                unsigned count = 0;
                for (size_t k = 1; k <= 16; ++k) count += at(p + k);
                if (count > 256) return false;
                if ((q >> 4) <= 1 && (q & 15) <= 3) defined[q >> 4][q & 15] = true;
                p += 17 + count;
                left -= 17 + long(count);
            }
        } else if (m == 0xDA) {
            const unsigned components = at(i + 4);
            const size_t rest = i + 5 + 2 * size_t(components);
            const bool dc_scan = at(rest) == 0, first_pass = (at(rest + 2) >> 4) == 0;
            // A progressive scan uses the DC tables in a first DC pass, the AC tables in AC passes.
            const bool uses_dc = !progressive || (dc_scan && first_pass), uses_ac = !progressive || !dc_scan;
            for (unsigned c = 0; c < components; ++c) {
                const unsigned q = at(i + 6 + 2 * size_t(c)), dc = q >> 4, ac = q & 15;
                if (dc > 3 || ac > 3) continue;  // the decoder refuses these itself
                if ((uses_dc && !defined[0][dc]) || (uses_ac && !defined[1][ac])) return false;
            }
        }
        i += 2 + len;
    }
    return true;
}
}  // namespace

Image LoadPicture(const std::string& real_path) {
    // Pictures are small; a file beyond this cannot be one we could show anyway.
    const std::vector<unsigned char> data = ReadRegularFile(real_path, 64u << 20, real_path);
    if (!data.empty() && data[0] == 0xFF && !JpegHuffmanTablesSound(data))  // fill bytes may precede the start mark
        throw PlatformError(kPathFileAccess, real_path + ": damaged picture (bad Huffman table)");
    int w = 0, h = 0, comp = 0;
    if (data.empty() || !stbi_info_from_memory(data.data(), int(data.size()), &w, &h, &comp))
        throw PlatformError(kPathFileAccess, real_path + ": not a BMP, GIF, JPEG or PNG picture");
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
        throw PlatformError(kPathFileAccess, real_path + ": picture of " + std::to_string(w) + " x " +
                                                 std::to_string(h) + " is larger than 4096 x 4096");
    if (Truncated(data)) throw PlatformError(kPathFileAccess, real_path + ": truncated picture file");
    unsigned char* rgb = stbi_load_from_memory(data.data(), int(data.size()), &w, &h, &comp, 3);
    if (!rgb) throw PlatformError(kPathFileAccess, real_path + ": damaged picture (" + stbi_failure_reason() + ")");
    Image img;
    img.w = w;
    img.h = h;
    img.px.resize(size_t(w) * h);
    for (size_t i = 0; i < img.px.size(); ++i)
        img.px[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
    stbi_image_free(rgb);
    return img;
}

}  // namespace plat

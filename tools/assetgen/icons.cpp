// The desktop icon at the icon theme's usual sizes, from the same drawing as the window's.
#include <cairo.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "assetgen.h"
#include "render/window_icon.h"

namespace assetgen {

// Writes hicolor/NxN/apps/vesari.png for each of eight square sizes, smallest first; the first
// failed write throws, and the larger sizes are then not written.
void GenerateIcons(const std::string& hicolor) {
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = hicolor + "/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
        std::filesystem::create_directories(dir);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
        // Direct writes into a cairo image surface must sit between a flush and
        // cairo_surface_mark_dirty.
        cairo_surface_flush(s);
        unsigned char* rows = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // Read as n rows of n pixels, with alpha in the top byte and then red, green and blue.
        const std::vector<uint32_t> px = DrawWindowIcon(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // cairo keeps colours premultiplied by alpha.
                const uint32_t c = px[size_t(y) * n + x], a = c >> 24;
                // Rounds to the nearest value: for a = 128 and v = 255, (32640 + 127) / 255 gives
                // 128.
                const auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
                // Rows are addressed by the surface's stride, which may be wider than 4 × n bytes.
                reinterpret_cast<uint32_t*>(rows + y * stride)[x] =
                    a << 24 | pre(c >> 16 & 255) << 16 | pre(c >> 8 & 255) << 8 | pre(c & 255);
            }
        cairo_surface_mark_dirty(s);
        const std::string path = dir + "/vesari.png";
        const cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
        // The surface is destroyed before the check, so a failed write does not keep it alive.
        if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace assetgen

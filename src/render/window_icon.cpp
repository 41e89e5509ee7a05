#include "render/window_icon.h"

#include <cmath>
#include <cstdlib>

namespace {

// The colour at a point of the 32-unit grid: a teal disc with a rim and a white pointer
// with a yellow tip; 0 outside.
uint32_t IconAt(double x, double y) {
    const double dx = x - 15.5, dy = y - 15.5, r = std::sqrt(dx * dx + dy * dy);
    uint32_t c = 0;
    if (r < 15.5) c = 0xFF1E9E9A;                                                     // teal disc
    if (r < 15.5 && r > 13.5) c = 0xFF0F5F5C;                                         // rim
    if (std::abs((x - 8) - (y - 8)) <= 1 && x >= 8 && x <= 23) c = 0xFFFFFFFF;        // pointer
    if (x >= 21 && x <= 24 && y >= 21 && y <= 24) c = 0xFFFFD84A;                     // its tip
    return c;
}

}  // namespace

std::vector<uint32_t> DrawWindowIcon(int n) {
    std::vector<uint32_t> px(size_t(n) * n);
    // At its own size one sample per pixel keeps the edges crisp; other sizes average 4 x 4
    // samples so the larger icons are smooth.
    const int k = n == 32 ? 1 : 4;
    const double unit = 32.0 / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    const double ux = (x + (sx + 0.5) / k) * unit - 0.5, uy = (y + (sy + 0.5) / k) * unit - 0.5;
                    const uint32_t c = IconAt(ux, uy);
                    const double ca = (c >> 24) / 255.0;
                    a += ca;
                    r += ca * (c >> 16 & 255);
                    g += ca * (c >> 8 & 255);
                    b += ca * (c & 255);
                }
            if (a == 0) continue;
            const auto channel = [&](double v) { return uint32_t(std::lround(v / a)); };
            px[size_t(y) * n + x] = uint32_t(std::lround(a / (k * k) * 255)) << 24 | channel(r) << 16 |
                                    channel(g) << 8 | channel(b);
        }
    return px;
}

// A review sheet: every picture of the game folder scaled into a grid with its name.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"
#include "draw_util.h"

namespace assetgen {

// Collects every .qvg, .qvj and .qvz file under graphic and charact. Paths are relative to root
// and sorted, so the layout does not depend on directory order. Each file goes into a 220 by 200
// cell of an 8-column grid. The row count rounds up, and an empty folder still gives a one-row
// canvas.
void GenerateContactSheet(const std::string& root, const std::string& out_png) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* dir : {"graphic", "charact"}) {
        const fs::path base = fs::path(root) / dir;
        if (!fs::exists(base)) continue;
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".qvg" || ext == ".qvj" || ext == ".qvz"))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    const int cell_w = 220, cell_h = 200, cols = 8;
    const int rows = int(files.size() + cols - 1) / cols;
    Canvas sheet(cols * cell_w, std::max(1, rows) * cell_h);
    cairo_t* cr = sheet.cr();
    SetColor(cr, Hex(0x5a6070));
    cairo_paint(cr);
    TextStyle st;
    st.size = 12;
    st.align = Align::kCenter;
    st.fill = Hex(0xffffff);
    for (size_t i = 0; i < files.size(); ++i) {
        const double x0 = double(i % cols) * cell_w, y0 = double(i / cols) * cell_h;
        const RgbImage img = LoadAny(JoinPath(root, files[i]));
        // Pictures are shrunk to fit but never enlarged. For example, 640 by 480 gives min(1,
        // 208/640, 170/480) = 0.325. The bottom 30 units of each cell are left free for the name.
        const double scale = std::min({1.0, (cell_w - 12.0) / img.w, (cell_h - 30.0) / img.h});
        const double dx = x0 + (cell_w - img.w * scale) / 2, dy = y0 + 6 + (cell_h - 30 - img.h * scale) / 2;
        PaintImage(cr, img, dx, dy, scale);
        DrawText(cr, files[i], x0 + cell_w / 2.0, y0 + cell_h - 8, st);
    }
    SavePng(sheet.ToRgb(), out_png);
}

}  // namespace assetgen

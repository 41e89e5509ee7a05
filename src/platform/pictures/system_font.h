// The two system typefaces the program prints in, found through fontconfig and drawn
// with FreeType at 24 point (a 32-pixel em, baseline 28 pixels below the top), one
// character to a cell one em wide.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace plat {

class Surface;

inline const std::string kGothic = "ＭＳ Ｐゴシック";
inline const std::string kMincho = "ＭＳ Ｐ明朝";

class SystemFont {
public:
    // The font for a typeface name of the program; throws PlatformError when fontconfig
    // does not give the family that stands in for it.
    static SystemFont& Get(const std::string& name);
    ~SystemFont();

    // Draws text with its top-left at (x, y), blending the fore colour by glyph coverage;
    // each character takes one em, a narrower one centred in it.
    void Draw(Surface& s, int x, int y, const std::string& utf8, uint32_t color);
    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }

    static constexpr int kEm = 32;
    static constexpr int kBaseline = 28;

private:
    SystemFont(const std::string& family);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string family_;
    std::string file_;
};

}  // namespace plat

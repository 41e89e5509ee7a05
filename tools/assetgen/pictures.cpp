// Every picture of the game folder, and the character pictures with their masks.
#include <string>

#include "assetgen.h"
#include "pictures.h"

namespace assetgen {

namespace pics {

void WriteCharacters(const std::string& root) {
    const std::string ch = JoinPath(root, "charact/");
    for (const art::CharacterSet& set : art::AllCharacters()) {
        const std::vector<art::Figure> figures = art::RenderCharacter(set);
        for (size_t i = 0; i < figures.size(); ++i) SaveBmp(figures[i].picture, ch + set.poses[i].name + ".qvg");
        // The mask: black figure on white, nothing in between.
        const art::Figure& f = figures.front();
        RgbImage mask(f.picture.w, f.picture.h);
        for (int y = 0; y < mask.h; ++y)
            for (int x = 0; x < mask.w; ++x) {
                uint8_t* p = mask.At(x, y);
                p[0] = p[1] = p[2] = f.inside[size_t(y) * mask.w + x] ? 0 : 255;
            }
        SaveBmp(mask, ch + set.mask_name + ".qvg");
    }
}

}  // namespace pics

void GeneratePictures(const std::string& root) {
    pics::WriteCharacters(root);
    pics::WriteInterface(root);
    pics::WriteScenery(root);
    pics::WriteItems(root);
    pics::WriteBonus(root);
}

}  // namespace assetgen

// The content generator: writes every file of the game folder from code.
// Deterministic: fixed seeds, no clock, so two runs give identical bytes.
#pragma once
#include <string>

namespace assetgen {

// `root` is the game folder; each generator creates the subfolders it writes into.
void GeneratePictures(const std::string& root);   // graphic/, charact/ (pictures.cpp, characters.cpp, ...)
void GenerateFontSheet(const std::string& root);  // font/font, font/word_t
void GenerateMusic(const std::string& root);      // midi/*.qvm
void GenerateSounds(const std::string& root);     // se/*.wav, voice/*.wav
// The program's icon as hicolor/NxN/apps/vesari.png below `hicolor`, at the theme's usual sizes.
void GenerateIcons(const std::string& hicolor);
// A review sheet of every picture, scaled down with its name.
void GenerateContactSheet(const std::string& root, const std::string& out_png);

}  // namespace assetgen

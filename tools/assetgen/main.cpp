/*
 * Command-line entry point with two modes. With --icons and a folder, it writes the desktop icons
 * there. Otherwise it fills the game folder with pictures, the font sheet, music and sounds, and
 * writes a contact sheet when a second path is given. Any std::exception becomes one "assetgen:"
 * line on stderr and exit status 1, and a call with no argument prints usage and returns 2.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "assetgen.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen GAME_DIR [CONTACT_SHEET.png]\n       assetgen --icons HICOLOR_DIR\n");
        return 2;
    }
    // Only the exact three-argument form selects icon mode; any other first argument is taken as
    // the game folder.
    if (std::string(argv[1]) == "--icons" && argc == 3) {
        try {
            assetgen::GenerateIcons(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    const std::string root = argv[1];
    try {
        std::filesystem::create_directories(root);
        assetgen::GeneratePictures(root);
        assetgen::GenerateFontSheet(root);
        assetgen::GenerateMusic(root);
        assetgen::GenerateSounds(root);
        // The contact sheet comes last, after every generator has written into the root.
        if (argc >= 3) assetgen::GenerateContactSheet(root, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

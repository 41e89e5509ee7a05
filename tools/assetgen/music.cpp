// The music of the game folder: midi/*.qvm, Standard MIDI Files made from music_pieces.cpp.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "assetgen.h"
#include "music_notation.h"

namespace assetgen {

void GenerateMusic(const std::string& root) {
    std::filesystem::create_directories(root + "/midi");
    for (const music::Piece& piece : music::AllPieces()) {
        const std::vector<std::uint8_t> smf = music::RenderSmf(piece);
        const std::string path = root + "/midi/" + piece.file + ".qvm";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace assetgen

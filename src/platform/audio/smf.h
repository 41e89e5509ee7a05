// The bytes of a Standard MIDI File.
#pragma once
#include <cstdint>

namespace plat {

// Chunk lengths and the header's fields are big-endian.
inline uint32_t Be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace plat

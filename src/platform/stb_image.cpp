// The picture decoders of stb_image, in a file of their own. The system's copy (2.27) has
// undefined behaviour on some corrupt data (a shift wider than its operand, a null pointer
// with a length of zero) whose only effect is wrong pixels of a broken file; sanitizer
// builds check this file for memory errors only (see CMakeLists.txt).
#include <cstdlib>

namespace {
// No picture of at most 4096 x 4096 needs more in one piece (four channels of 16 bits, a
// filter byte per row). A damaged file that makes the decoder ask for more, a PNG chunk
// claiming gigabytes or a deflate stream that never ends, is refused the memory instead.
constexpr size_t kMaxDecodeBlock = size_t(4096) * 4096 * 8 + 4096 * 16;
void* DecodeMalloc(size_t n) { return n > kMaxDecodeBlock ? nullptr : std::malloc(n); }
void* DecodeRealloc(void* p, size_t n) { return n > kMaxDecodeBlock ? nullptr : std::realloc(p, n); }
}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(n) DecodeMalloc(n)
#define STBI_REALLOC(p, n) DecodeRealloc(p, n)
#define STBI_FREE(p) std::free(p)
#include <stb_image.h>

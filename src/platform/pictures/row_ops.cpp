#include "platform/pictures/row_ops.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VESARI_X86 1
#endif

namespace plat::rows {

namespace {

// A full-surface transfer does not fit the level-2 cache, so it waits on memory, not on
// arithmetic: asking for both rows 1.5 KB ahead keeps enough lines in flight to beat a plain copy.
constexpr int kAhead = 384;  // pixels

#ifdef VESARI_X86
// A hint only: the address may lie past the end of the surface.
inline void Prefetch(const uint32_t* p) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + kAhead * 4), _MM_HINT_T0);
}

struct AndOp {
    static __m128i V(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
    __attribute__((target("avx2"))) static __m256i V(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
    static uint32_t S(uint32_t a, uint32_t b) { return a & b; }
};
struct XorOp {
    static __m128i V(__m128i a, __m128i b) { return _mm_xor_si128(a, b); }
    __attribute__((target("avx2"))) static __m256i V(__m256i a, __m256i b) { return _mm256_xor_si256(a, b); }
    static uint32_t S(uint32_t a, uint32_t b) { return a ^ b; }
};

// 16-byte stores that straddle cache lines cost more than the 32-byte ones do: align them.
template <class Op>
void Row16(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    int k = 0;
    for (; k < n && (reinterpret_cast<uintptr_t>(d + k) & 15) != 0; ++k) d[k] = Op::S(d[k], s[k]);
    for (; k + 16 <= n; k += 16) {
        Prefetch(s + k);
        Prefetch(d + k);
        for (int j = 0; j < 16; j += 4) {
            auto* dp = reinterpret_cast<__m128i*>(d + k + j);
            auto* sp = reinterpret_cast<const __m128i*>(s + k + j);
            _mm_store_si128(dp, Op::V(_mm_load_si128(dp), _mm_loadu_si128(sp)));
        }
    }
    for (; k < n; ++k) d[k] = Op::S(d[k], s[k]);
}

template <class Op>
__attribute__((target("avx2"))) void Row32(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        Prefetch(s + k);
        Prefetch(d + k);
        for (int j = 0; j < 16; j += 8) {
            auto* dp = reinterpret_cast<__m256i*>(d + k + j);
            auto* sp = reinterpret_cast<const __m256i*>(s + k + j);
            _mm256_storeu_si256(dp, Op::V(_mm256_loadu_si256(dp), _mm256_loadu_si256(sp)));
        }
    }
    for (; k < n; ++k) d[k] = Op::S(d[k], s[k]);
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
bool wide = HasAvx2();
#else
bool wide = false;
#endif

}  // namespace

void And(uint32_t* d, const uint32_t* s, int n) {
#ifdef VESARI_X86
    wide ? Row32<AndOp>(d, s, n) : Row16<AndOp>(d, s, n);
#else
    for (int k = 0; k < n; ++k) d[k] &= s[k];
#endif
}

void Xor(uint32_t* d, const uint32_t* s, int n) {
#ifdef VESARI_X86
    wide ? Row32<XorOp>(d, s, n) : Row16<XorOp>(d, s, n);
#else
    for (int k = 0; k < n; ++k) d[k] ^= s[k];
#endif
}

bool Wide() { return wide; }

void SetWide(bool on) {
#ifdef VESARI_X86
    wide = on && HasAvx2();
#else
    (void)on;
#endif
}

}  // namespace plat::rows

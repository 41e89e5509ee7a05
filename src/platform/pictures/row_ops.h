#pragma once

#include <cstdint>

// The row kernels of the combining transfers (SRCAND, SRCINVERT): the hot path of every wipe.
namespace plat::rows {

// d[k] &= s[k] and d[k] ^= s[k] for k < n; d and s never overlap.
void And(uint32_t* d, const uint32_t* s, int n);
void Xor(uint32_t* d, const uint32_t* s, int n);

// 32-byte kernels are used where the processor has them; tests switch them off to check the
// 16-byte ones, and SetWide(true) on a processor without them changes nothing.
bool Wide();
void SetWide(bool on);

}  // namespace plat::rows

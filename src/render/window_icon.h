// The program's icon: one drawing on a 32-unit grid, shown by the window at 32 pixels and
// written by the content generator at the icon theme's sizes.
#pragma once
#include <cstdint>
#include <vector>

// n x n pixels, 0xAARRGGBB with straight alpha, row-major.
std::vector<uint32_t> DrawWindowIcon(int n);

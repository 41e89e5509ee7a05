#pragma once
#include <vector>

#include "platform/pictures/image.h"
#include "platform/pictures/surface.h"

namespace plat {

// What a person sees: the window's own surface, then every visible panel with its
// border at its position, in the order given (later ones on top).
Image Compose(const Surface& client, const std::vector<const Surface*>& panels);
// The same into a picture kept from the last time, which keeps its buffer when the size is the same.
void ComposeInto(Image& img, const Surface& client, const std::vector<const Surface*>& panels);

// A signature of everything Compose reads, to present only when something changed.
uint64_t CompositionGeneration(const Surface& client, const std::vector<const Surface*>& panels);

// Writes a picture as PNG; throws PlatformError naming the file on failure.
void SavePng(const Image& img, const std::string& real_path);
// The same picture as PNG bytes; errors name `shown`.
std::vector<unsigned char> EncodePng(const Image& img, const std::string& shown);

}  // namespace plat

// Decoded pictures kept for reuse within a byte budget; the least recently used go first.
// A picture still shown by a surface stays alive there whatever the cache drops.
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/pictures/image.h"

class PictureCache {
public:
    using Decoder = std::function<plat::Image(const std::string& path)>;

    PictureCache(size_t budget_bytes, Decoder decode) : budget_(budget_bytes), decode_(std::move(decode)) {}

    // The picture of a file, decoded on first use or after it was dropped. The newest picture
    // is kept even when it alone is over the budget. Throws what the decoder throws.
    std::shared_ptr<const plat::Image> Get(const std::string& path);

    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::string path;
        std::shared_ptr<const plat::Image> picture;
        size_t bytes;
    };

    size_t budget_;
    Decoder decode_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> by_path_;
};

/*
 * A hit moves its entry to the list front, while a miss decodes the file, charges four bytes per
 * pixel, then evicts from the back until the total fits the budget, always keeping the newest
 * entry.
 */
#include "game/picture_cache.h"

std::shared_ptr<const plat::Image> PictureCache::Get(const std::string& path) {
    if (auto it = by_path_.find(path); it != by_path_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->picture;
    }
    auto picture = std::make_shared<const plat::Image>(decode_(path));
    const size_t size = picture->px.size() * sizeof(uint32_t);
    entries_.push_front({path, picture, size});
    by_path_[path] = entries_.begin();
    bytes_ += size;
    while (bytes_ > budget_ && entries_.size() > 1) {
        bytes_ -= entries_.back().bytes;
        by_path_.erase(entries_.back().path);
        entries_.pop_back();
    }
    return picture;
}

/*
 * Builds the frame the window shows: a copy of the client surface's pixels, with each visible
 * panel drawn over them in list order, so later panels cover earlier ones. A bordered panel gets a
 * sunken frame drawn around it first. CompositionGeneration folds the client's generation and each
 * panel's visibility, generation and position into one number that can be compared between frames.
 * EncodePng and SavePng turn a frame into PNG bytes or a file.
 */
#include "platform/window/compose.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/errors.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace plat {

namespace {

void PutPixel(Image& img, int x, int y, uint32_t c) {
    // Pixels outside the image are dropped, so panels that lie partly off-screen can still be
    // framed.
    if (x >= 0 && y >= 0 && x < img.w && y < img.h) img.px[size_t(y) * img.w + x] = c;
}

// The classic sunken frame: dark grey and black above and left, white and light grey below and right.
void SunkenBorder(Image& img, int l, int t, int w, int h) {
    // The frame is two pixels thick, matching kBorder: an outer ring first, then an inner ring one
    // pixel in.
    const uint32_t outer_dark = Rgb(128, 128, 128), inner_dark = Rgb(64, 64, 64);
    const uint32_t outer_light = Rgb(255, 255, 255), inner_light = Rgb(212, 208, 200);
    for (int x = 0; x < w; ++x) {
        PutPixel(img, l + x, t, outer_dark);
        PutPixel(img, l + x, t + h - 1, outer_light);
    }
    for (int y = 0; y < h; ++y) {
        PutPixel(img, l, t + y, outer_dark);
        PutPixel(img, l + w - 1, t + y, outer_light);
    }
    for (int x = 1; x < w - 1; ++x) {
        PutPixel(img, l + x, t + 1, inner_dark);
        PutPixel(img, l + x, t + h - 2, inner_light);
    }
    for (int y = 1; y < h - 1; ++y) {
        PutPixel(img, l + 1, t + y, inner_dark);
        PutPixel(img, l + w - 2, t + y, inner_light);
    }
}

}  // namespace

Image Compose(const Surface& client, const std::vector<const Surface*>& panels) {
    Image img;
    ComposeInto(img, client, panels);
    return img;
}

void ComposeInto(Image& img, const Surface& client, const std::vector<const Surface*>& panels) {
    img.w = client.w();
    img.h = client.h();
    // Size and pixels are reset on every call, so one Image can be reused across frames.
    img.px = client.pixels();
    for (const Surface* p : panels) {
        if (!p->visible) continue;
        const int b = p->border() ? kBorder : 0;
        if (b) SunkenBorder(img, p->left(), p->top(), p->outer_width(), p->outer_height());
        const int x0 = p->left() + b, y0 = p->top() + b;
        // A panel lying partly off the top or left skips its first rows or columns: x0 = -3 gives
        // sx = 3, so column 3 of the panel lands at column 0.
        const int sx = std::max(0, -x0), sy = std::max(0, -y0);
        // w and h are end positions within the panel, clipped to the image's right and bottom
        // edges; the copy then spans sx..w-1.
        const int w = std::min(p->w(), img.w - x0), h = std::min(p->h(), img.h - y0);
        for (int y = sy; y < h; ++y)
            if (w > sx)
                std::memcpy(&img.px[size_t(y0 + y) * img.w + x0 + sx], p->row(y) + sx, size_t(w - sx) * 4);
    }
}

uint64_t CompositionGeneration(const Surface& client, const std::vector<const Surface*>& panels) {
    uint64_t g = client.generation();
    for (const Surface* p : panels)
        g = g * 1000003u + (p->visible ? p->generation() * 2 + 1 : 0) + uint64_t(p->left()) * 7 + p->top();
    return g;
}

std::vector<unsigned char> EncodePng(const Image& img, const std::string& shown) {
    std::vector<unsigned char> rgb(size_t(img.w) * img.h * 3);
    // Drops the top byte of each pixel and writes packed RGB triples.
    for (size_t i = 0; i < img.px.size(); ++i) {
        rgb[3 * i] = (img.px[i] >> 16) & 255;
        rgb[3 * i + 1] = (img.px[i] >> 8) & 255;
        rgb[3 * i + 2] = img.px[i] & 255;
    }
    // Encoded in memory, then written with every error checked: stb's own file writer
    // ignores a failed write and reports success for a picture cut short.
    std::vector<unsigned char> png;
    const auto append = [](void* out, void* data, int n) {
        auto* v = static_cast<std::vector<unsigned char>*>(out);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + n);
    };
    if (!stbi_write_png_to_func(append, &png, img.w, img.h, 3, rgb.data(), img.w * 3))
        throw PlatformError(kDeviceIo, shown + ": cannot encode the picture");
    return png;
}

void SavePng(const Image& img, const std::string& real_path) {
    const std::vector<unsigned char> png = EncodePng(img, real_path);
    std::FILE* f = std::fopen(real_path.c_str(), "wb");
    if (!f) throw PlatformError(FileErrorFromErrno(errno), real_path + ": " + std::strerror(errno));
    // errno is saved straight after the write, before fclose can change it, so a failed write
    // reports its own error.
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const int err = errno;
    // fclose flushes buffered data, so a write error may first show up here.
    if (std::fclose(f) != 0 || !written) {
        const int e = written ? errno : err;
        throw PlatformError(FileErrorFromErrno(e), real_path + ": " + std::strerror(e));
    }
}

}  // namespace plat

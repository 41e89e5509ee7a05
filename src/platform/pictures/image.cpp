// Each format is decoded by the library its own users rely on: libjpeg-turbo, libpng,
// giflib and SDL's BMP reader; libexif reads the orientation. The C libraries report errors
// by longjmp, so each decoder keeps C++ objects with destructors out of the frames it jumps over.
#include "platform/pictures/image.h"

#include <SDL.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <libexif/exif-data.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/errors.h"
#include "platform/files/files.h"

static_assert(std::endian::native == std::endian::little, "pixels are decoded as B, G, R, X bytes");

namespace plat {

namespace {

using Bytes = std::vector<unsigned char>;

// Why a file was refused; the caller adds the file's name.
struct Refusal {
    std::string why;
};

[[noreturn]] void Refuse(const std::string& why) { throw Refusal{why}; }
[[noreturn]] void Damaged(const std::string& detail) { Refuse("damaged picture (" + detail + ")"); }
[[noreturn]] void Truncated() { Refuse("truncated picture file"); }

void CheckSize(uint64_t w, uint64_t h, uint64_t max_pixels) {
    if (w == 0 || h == 0) Damaged("no pixels");
    if (w * h > max_pixels)
        Refuse("picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
               std::to_string(max_pixels / 1000000) + " megapixels");
}

Image Blank(uint64_t w, uint64_t h) {
    Image img;
    img.w = int(w);
    img.h = int(h);
    img.px.assign(size_t(w) * h, 0);
    return img;
}

// EXIF orientation 2-8 turns the stored pixels upright; 1 and unknown values leave them.
Image Orient(Image src, int orientation) {
    if (orientation < 2 || orientation > 8) return src;
    const int w = src.w, h = src.h;
    const bool swap = orientation >= 5;
    Image out = Blank(swap ? h : w, swap ? w : h);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            out.px[size_t(y) * out.w + x] = src.px[size_t(sy) * w + sx];
        }
    }
    return out;
}

// The orientation tag of an EXIF block ("Exif\0\0" and a TIFF structure); 1 without one.
int ExifOrientation(const unsigned char* data, size_t size) {
    ExifData* exif = exif_data_new_from_data(data, unsigned(std::min<size_t>(size, 0xFFFF)));
    if (!exif) return 1;
    int orientation = 1;
    if (ExifEntry* e = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        e && e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2)
        orientation = exif_get_short(e->data, exif_data_get_byte_order(exif));
    exif_data_unref(exif);
    return orientation;
}

// ---- JPEG -------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void JpegExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings about damaged data are many and mostly harmless (extraneous bytes before a
// marker, a webcam's missing tables); the data running out is not: the rest would be grey.
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER) {
        e->truncated = true;
        std::longjmp(e->jump, 1);
    }
}

// Fills `img` (already sized by `size_known`) or returns false with `e` saying why.
bool DecodeJpegInto(const Bytes& d, uint64_t max_pixels, jpeg_decompress_struct& cinfo, JpegErrors& e,
                    Image& img, int& orientation, std::vector<unsigned char>& row) {
    if (setjmp(e.jump)) return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, d.data(), static_cast<unsigned long>(d.size()));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    try {
        CheckSize(cinfo.image_width, cinfo.image_height, max_pixels);
    } catch (const Refusal& r) {
        std::snprintf(e.message, sizeof e.message, "%s", r.why.c_str());
        return false;
    }
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            orientation = ExifOrientation(m->data, m->data_length);
            break;
        }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // A progressive picture keeps all its coefficients; bound what a huge one may take.
    cinfo.mem->max_memory_to_use = 1L << 30;
    jpeg_start_decompress(&cinfo);
    img.w = int(cinfo.output_width);
    img.h = int(cinfo.output_height);
    img.px.assign(size_t(img.w) * img.h, 0);
    row.resize(size_t(img.w) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        const size_t y = cinfo.output_scanline;
        uint32_t* out = &img.px[y * img.w];
        JSAMPROW rows[1] = {cmyk ? row.data() : reinterpret_cast<JSAMPROW>(out)};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (cmyk) {
            // Adobe's CMYK is stored inverted: 255 is no ink.
            const bool inverted = cinfo.saw_Adobe_marker;
            for (int x = 0; x < img.w; ++x) {
                unsigned c = row[4 * x], m = row[4 * x + 1], yl = row[4 * x + 2], k = row[4 * x + 3];
                if (!inverted) c = 255 - c, m = 255 - m, yl = 255 - yl, k = 255 - k;
                out[x] = (c * k / 255) << 16 | (m * k / 255) << 8 | (yl * k / 255);
            }
        }
    }
    // The end of the picture: what follows the last scan (a camera's trailer) is not read.
    return true;
}

Image DecodeJpeg(const Bytes& d, uint64_t max_pixels) {
    jpeg_decompress_struct cinfo{};
    JpegErrors e{};
    cinfo.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = JpegExit;
    e.mgr.emit_message = JpegMessage;
    Image img;
    int orientation = 1;
    std::vector<unsigned char> row;
    const bool ok = DecodeJpegInto(d, max_pixels, cinfo, e, img, orientation, row);
    jpeg_destroy_decompress(&cinfo);
    if (e.truncated) Truncated();
    if (!ok) {
        if (std::strstr(e.message, "megapixels")) Refuse(e.message);
        Damaged(e.message);
    }
    for (uint32_t& p : img.px) p &= 0xFFFFFF;
    return Orient(std::move(img), orientation);
}

// ---- PNG --------------------------------------------------------------------------------

struct PngSource {
    const Bytes* d;
    size_t at;
    bool truncated;
    char message[200];
};

void PngRead(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > s->d->size() - s->at) {
        s->truncated = true;
        png_error(png, "truncated");
    }
    std::memcpy(out, s->d->data() + s->at, n);
    s->at += n;
}

void PngError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool DecodePngInto(png_structp png, png_infop info, uint64_t max_pixels, PngSource& s, Image& img,
                   int& orientation, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &s, PngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    try {
        CheckSize(w, h, max_pixels);
    } catch (const Refusal& r) {
        std::snprintf(s.message, sizeof s.message, "%s", r.why.c_str());
        return false;
    }
    png_uint_32 exif_size = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &exif_size, &exif) && exif && exif_size < 0xFFF0) {
        std::vector<unsigned char> block = {'E', 'x', 'i', 'f', 0, 0};
        block.insert(block.end(), exif, exif + exif_size);
        orientation = ExifOrientation(block.data(), block.size());
    }
    // Whatever the colour type and depth: 8-bit B, G, R and a filler byte; alpha is dropped.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        std::snprintf(s.message, sizeof s.message, "unexpected row layout");
        return false;
    }
    img.w = int(w);
    img.h = int(h);
    img.px.assign(size_t(w) * h, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(&img.px[size_t(y) * w]);
    png_read_image(png, rows.data());
    // What follows the image data (IEND, a trailer) is not read.
    return true;
}

// libpng allocates an eXIf chunk's claimed length before reading it, so a few bytes claiming
// a gigabyte would cost a gigabyte. Every chunk libpng reads (those up to the first IDAT) must
// fit in the file; reading one that does not would end as a truncated file anyway.
bool ChunksBeforeImageDataFit(const Bytes& d) {
    size_t at = 8;
    while (d.size() - at >= 8) {
        const uint64_t length = uint64_t(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
        if (std::memcmp(&d[at + 4], "IDAT", 4) == 0) return true;
        if (length + 12 > d.size() - at) return false;
        at += 12 + length;
    }
    return true;
}

Image DecodePng(const Bytes& d, uint64_t max_pixels) {
    if (d.size() >= 8 && !ChunksBeforeImageDataFit(d)) Truncated();
    PngSource s{&d, 0, false, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Refuse("out of memory");
    }
    Image img;
    int orientation = 1;
    std::vector<png_bytep> rows;
    const bool ok = DecodePngInto(png, info, max_pixels, s, img, orientation, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (s.truncated) Truncated();
    if (!ok) {
        if (std::strstr(s.message, "megapixels")) Refuse(s.message);
        Damaged(s.message);
    }
    return Orient(std::move(img), orientation);
}

// ---- GIF --------------------------------------------------------------------------------

struct GifSource {
    const Bytes* d;
    size_t at;
    bool truncated;
};

int GifRead(GifFileType* gif, GifByteType* out, int n) {
    auto* s = static_cast<GifSource*>(gif->UserData);
    const size_t k = std::min(size_t(n), s->d->size() - s->at);
    if (k < size_t(n)) s->truncated = true;
    std::memcpy(out, s->d->data() + s->at, k);
    s->at += k;
    return int(k);
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int err;
        if (gif) DGifCloseFile(gif, &err);
    }
};

// The first picture of the file, on a canvas of the logical screen; what follows it
// (further frames, the trailer or its absence, bytes after it) is not read.
Image DecodeGif(const Bytes& d, uint64_t max_pixels) {
    GifSource s{&d, 0, false};
    int err = 0;
    GifCloser g{DGifOpen(&s, GifRead, &err)};
    auto fail = [&](int code) {
        if (s.truncated) Truncated();
        const char* text = GifErrorString(code);
        Damaged(text ? text : "unknown error");
    };
    if (!g.gif) fail(err);
    GifFileType* gif = g.gif;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) fail(gif->Error);
        if (type == TERMINATE_RECORD_TYPE) Damaged("no picture in the file");
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) fail(gif->Error);
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) fail(gif->Error);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) Damaged("unexpected record");
        if (DGifGetImageDesc(gif) == GIF_ERROR) fail(gif->Error);
        const GifImageDesc& f = gif->Image;
        if (f.Width <= 0 || f.Height <= 0) Damaged("no pixels");
        // A zero screen size is common in old files: the first picture's own size is used.
        const uint64_t w = gif->SWidth > 0 ? uint64_t(gif->SWidth) : uint64_t(f.Left) + f.Width;
        const uint64_t h = gif->SHeight > 0 ? uint64_t(gif->SHeight) : uint64_t(f.Top) + f.Height;
        CheckSize(w, h, max_pixels);
        const ColorMapObject* map = f.ColorMap ? f.ColorMap : gif->SColorMap;
        if (!map) Damaged("no colour table");
        Image img = Blank(w, h);
        std::vector<GifPixelType> line(size_t(f.Width));
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const int passes = f.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = f.Interlace ? kStart[pass] : 0, step = f.Interlace ? kStep[pass] : 1;
            for (int row = start; row < f.Height; row += step) {
                if (DGifGetLine(gif, line.data(), f.Width) == GIF_ERROR) fail(gif->Error);
                const int64_t y = int64_t(f.Top) + row;
                if (y >= int64_t(h)) continue;
                for (int x = 0; x < f.Width; ++x) {
                    const int64_t cx = int64_t(f.Left) + x;
                    if (cx >= int64_t(w)) break;
                    const GifColorType c = line[x] < map->ColorCount ? map->Colors[line[x]] : GifColorType{0, 0, 0};
                    img.px[size_t(y) * w + size_t(cx)] = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
                }
            }
        }
        return img;
    }
}

// ---- BMP --------------------------------------------------------------------------------

uint32_t Le(const unsigned char* d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | d[at + i];
    return v;
}

// Where decoded rows go: straight into an Image, or through one row of scratch into a Sheet.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void Size(int w, int h) = 0;
    // Where row y is to be written, w xRGB pixels.
    virtual uint32_t* Row(int y) = 0;
    virtual void Written(int) {}
    // A picture decoded whole.
    virtual void Take(Image&& img) {
        Size(img.w, img.h);
        for (int y = 0; y < img.h; ++y) {
            std::memcpy(Row(y), &img.px[size_t(y) * img.w], size_t(img.w) * 4);
            Written(y);
        }
    }
};

class ImageSink : public RowSink {
public:
    void Size(int w, int h) override { img = Blank(uint64_t(w), uint64_t(h)); }
    uint32_t* Row(int y) override { return &img.px[size_t(y) * img.w]; }
    void Take(Image&& decoded) override { img = std::move(decoded); }
    Image img;
};

class SheetSink : public RowSink {
public:
    void Size(int w, int h) override {
        sheet = Sheet(w, h);
        row_.assign(size_t(w), 0);
    }
    uint32_t* Row(int) override { return row_.data(); }
    void Written(int y) override { sheet.SetRow(y, row_.data()); }
    Sheet sheet;

private:
    std::vector<uint32_t> row_;
};

// The size is checked from the header (16-bit in the oldest one, a negative height being a
// picture stored top row first) before SDL reads the pixels from the open file. The rows are
// converted one at a time into the sink, as SDL_ConvertSurfaceFormat would (no blending),
// so no converted copy of the whole picture is made beside SDL's.
void DecodeBmp(const unsigned char* head, size_t head_size, std::FILE* file, uint64_t max_pixels, RowSink& sink) {
    if (head_size < 26) Truncated();
    const bool core = Le(head, 14, 4) == 12;
    const int64_t w = core ? int64_t(Le(head, 18, 2)) : int64_t(int32_t(Le(head, 18, 4)));
    const int64_t h = core ? int64_t(Le(head, 20, 2)) : int64_t(int32_t(Le(head, 22, 4)));
    if (w <= 0) Damaged("no pixels");
    CheckSize(uint64_t(w), uint64_t(h < 0 ? -h : h), max_pixels);
    if (std::fseek(file, 0, SEEK_SET) != 0) Refuse(std::strerror(errno));
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromFP(file, SDL_FALSE), 1);
    if (!loaded) {
        const std::string why = SDL_GetError();
        if (why.find("Error reading") != std::string::npos || why.find("read") != std::string::npos) Truncated();
        Damaged(why);
    }
    struct Free {
        SDL_Surface* s;
        ~Free() { SDL_FreeSurface(s); }
    } free_loaded{loaded};
    sink.Size(loaded->w, loaded->h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(sink.Row(0), loaded->w, 1, 32, loaded->w * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    const Free free_out{out};
    if (!out || SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) != 0)
        Refuse(std::string("cannot convert the picture (") + SDL_GetError() + ")");
    for (int y = 0; y < loaded->h; ++y) {
        uint32_t* row = sink.Row(y);
        out->pixels = row;
        SDL_Rect from{0, y, loaded->w, 1};
        if (SDL_BlitSurface(loaded, &from, out, nullptr) != 0)
            Refuse(std::string("cannot convert the picture (") + SDL_GetError() + ")");
        for (int x = 0; x < loaded->w; ++x) row[x] &= 0xFFFFFF;
        sink.Written(y);
    }
}

// Decodes the open file into the sink, or throws Refusal.
void Decode(std::FILE* file, const std::string& real_path, uint64_t max_pixels, RowSink& sink) {
    auto read_error = [&] { return PlatformError(FileErrorFromErrno(errno), real_path + ": " + std::strerror(errno)); };
    unsigned char head[26];
    const size_t head_size = std::fread(head, 1, sizeof head, file);
    if (std::ferror(file)) throw read_error();
    auto starts = [&](const char* magic, size_t n) { return head_size >= n && std::memcmp(head, magic, n) == 0; };
    // A BMP is read by SDL from the file; the compressed formats are read whole first.
    if (starts("BM", 2)) return DecodeBmp(head, head_size, file, max_pixels, sink);
    Image img;
    {
        struct stat st{};
        if (::fstat(::fileno(file), &st) != 0) throw read_error();
        Bytes d(std::max(size_t(st.st_size), head_size));
        if (d.empty()) Refuse("not a BMP, GIF, JPEG or PNG picture");  // an empty file: no buffer to copy into
        std::memcpy(d.data(), head, head_size);
        // A file that shrank meanwhile is taken as it is now.
        d.resize(head_size + std::fread(d.data() + head_size, 1, d.size() - head_size, file));
        if (std::ferror(file)) throw read_error();
        if (starts("\xFF\xD8", 2)) img = DecodeJpeg(d, max_pixels);
        else if (starts("\x89PNG\r\n\x1A\n", 8)) img = DecodePng(d, max_pixels);
        else if (starts("GIF87a", 6) || starts("GIF89a", 6)) img = DecodeGif(d, max_pixels);
        else Refuse("not a BMP, GIF, JPEG or PNG picture");
    }
    sink.Take(std::move(img));
}

void DecodeInto(const std::string& real_path, uint64_t max_pixels, RowSink& sink) {
    // A file beyond this is no picture we could show (a 16-megapixel photo takes a few MiB).
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(real_path, 64u << 20, real_path),
                                                              std::fclose);
    try {
        Decode(file.get(), real_path, max_pixels, sink);
    } catch (const Refusal& r) {
        throw PlatformError(kPathFileAccess, real_path + ": " + r.why);
    } catch (const std::bad_alloc&) {
        throw PlatformError(kPathFileAccess, real_path + ": not enough memory for the picture");
    }
}

}  // namespace

Sheet::Sheet(int w, int h) : w_(w), h_(h), grey_(size_t(w) * h, 0) {}

Sheet::Sheet(const Image& picture) : Sheet(picture.w, picture.h) {
    for (int y = 0; y < h_; ++y) SetRow(y, &picture.px[size_t(y) * w_]);
}

void Sheet::SetRow(int y, const uint32_t* px) {
    if (grey()) {
        uint8_t* g = &grey_[size_t(y) * w_];
        int x = 0;
        for (; x < w_; ++x) {
            const uint32_t p = px[x] & 0xFFFFFF;
            if (p != (p & 255) * 0x010101u) break;
            g[x] = uint8_t(p);
        }
        if (x == w_) return;
        // A colour: the rows so far become xRGB, and so does everything after them.
        colour_.resize(grey_.size());
        for (size_t i = 0; i < grey_.size(); ++i) colour_[i] = grey_[i] * 0x010101u;
        std::vector<uint8_t>().swap(grey_);
    }
    for (int x = 0; x < w_; ++x) colour_[size_t(y) * w_ + x] = px[x] & 0xFFFFFF;
}

void Sheet::ReadRow(int x, int y, int n, uint32_t* out) const {
    const size_t at = size_t(y) * w_ + x;
    if (grey())
        for (int k = 0; k < n; ++k) out[k] = grey_[at + k] * 0x010101u;
    else
        std::memcpy(out, &colour_[at], size_t(n) * 4);
}

Image DecodePicture(const std::string& real_path, uint64_t max_pixels) {
    ImageSink sink;
    DecodeInto(real_path, max_pixels, sink);
    return std::move(sink.img);
}

Sheet DecodeSheet(const std::string& real_path, uint64_t max_pixels) {
    SheetSink sink;
    DecodeInto(real_path, max_pixels, sink);
    return std::move(sink.sheet);
}

}  // namespace plat

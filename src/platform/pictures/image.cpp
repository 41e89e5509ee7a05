// JPEG and PNG are decoded by the libraries their own users rely on, libjpeg-turbo and
// libpng; libexif reads the orientation. BMP and GIF are read here, row by row: their
// readers hold the whole picture, know few of BMP's bit-field layouts, or refuse GIF code
// tables that other readers take. Every file is read from
// disk piece by piece and only the rows that land in the kept part are stored. The C
// libraries report errors by longjmp, so each decoder keeps C++ objects with destructors
// out of the frames it jumps over.
#include "platform/pictures/image.h"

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
#include <utility>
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

// Where finished rows go: straight into an Image, or through one row of scratch into a Sheet.
class RowSink {
public:
    virtual ~RowSink() = default;
    // The picture's size; every pixel black until written.
    virtual void Size(int w, int h) = 0;
    // Where row y is to be written, all w xRGB pixels of it.
    virtual uint32_t* Row(int y) = 0;
    virtual void Written(int) {}
    // A picture put together whole.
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

// The stored picture as a decoder sees it: it learns which stored rows and columns land in
// the kept part of the upright picture, and hands out the rows to fill. An upright picture
// whose rows arrive once each goes straight to the sink; a turned or interlaced one is
// gathered first, no larger than the kept part.
class Canvas {
public:
    Canvas(RowSink& sink, Extent keep, uint64_t file_size) : sink_(sink), keep_(keep), file_size_(file_size) {}

    // The stored size and EXIF orientation, once the header is read.
    void Begin(int w, int h, int orientation = 1, bool gathered = false) {
        // Beyond a few MiB, a file is no larger than its pixels could make it (a camera's
        // trailer included): a file grown far past its picture is not taken for one.
        if (file_size_ > std::max<uint64_t>(kSmallFile, uint64_t(w) * uint64_t(h) * 4 + kSmallFile))
            Refuse("too large (" + std::to_string(file_size_) + " bytes) for a picture of " + std::to_string(w) + " x " +
                   std::to_string(h) + " pixels");
        w_ = w, h_ = h;
        orientation_ = orientation >= 2 && orientation <= 8 ? orientation : 1;
        const bool swap = orientation_ >= 5;
        out_w_ = std::min(swap ? h : w, std::max(keep_.w, 1));
        out_h_ = std::min(swap ? w : h, std::max(keep_.h, 1));
        const auto [ax, ay] = Stored(0, 0);
        const auto [bx, by] = Stored(out_w_ - 1, out_h_ - 1);
        x0 = std::min(ax, bx), y0 = std::min(ay, by);
        cw = std::abs(bx - ax) + 1, ch = std::abs(by - ay) + 1;
        gathered_ = gathered || orientation_ != 1;
        if (gathered_) region_ = Blank(uint64_t(cw), uint64_t(ch));
        else sink_.Size(out_w_, out_h_);
    }
    bool Wants(int64_t y) const { return y >= y0 && y < int64_t(y0) + ch; }
    // The first stored row that is not needed; a decoder that reads rows in order stops there.
    int64_t end_row() const { return int64_t(y0) + ch; }
    // Stored row y's columns x0 .. x0 + cw - 1, to be filled whole (only where Wants(y)).
    uint32_t* Row(int y) { return gathered_ ? &region_.px[size_t(y - y0) * cw] : sink_.Row(y); }
    void Written(int y) {
        if (!gathered_) sink_.Written(y);
    }
    // Hands a gathered picture to the sink, turned upright.
    void Finish() {
        if (!gathered_) return;
        if (orientation_ == 1) return sink_.Take(std::move(region_));
        Image out = Blank(uint64_t(out_w_), uint64_t(out_h_));
        for (int y = 0; y < out_h_; ++y)
            for (int x = 0; x < out_w_; ++x) {
                const auto [sx, sy] = Stored(x, y);
                out.px[size_t(y) * out_w_ + x] = region_.px[size_t(sy - y0) * cw + size_t(sx - x0)];
            }
        region_ = Image();
        sink_.Take(std::move(out));
    }

    int x0 = 0, y0 = 0, cw = 0, ch = 0;

private:
    // The stored pixel shown at (x, y) of the upright picture.
    std::pair<int, int> Stored(int x, int y) const {
        const int w = w_, h = h_;
        switch (orientation_) {
            case 2: return {w - 1 - x, y};
            case 3: return {w - 1 - x, h - 1 - y};
            case 4: return {x, h - 1 - y};
            case 5: return {y, x};
            case 6: return {y, h - 1 - x};
            case 7: return {w - 1 - y, h - 1 - x};
            case 8: return {w - 1 - y, x};
            default: return {x, y};
        }
    }

    static constexpr uint64_t kSmallFile = 64u << 20;
    RowSink& sink_;
    Extent keep_;
    uint64_t file_size_;
    int w_ = 0, h_ = 0, orientation_ = 1, out_w_ = 0, out_h_ = 0;
    bool gathered_ = false;
    Image region_;
};

// ---- JPEG -------------------------------------------------------------------------------

// A picture stored in several scans (progressive ones) keeps every coefficient of the whole
// picture until the last scan: this much at most, a little over 5 megapixels at full colour
// resolution, 11 with the usual half-resolution colour.
constexpr uint64_t kMaxWholeJpegBytes = 32u << 20;

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool hit_marker;  // a scan needed bits that were not there
    bool eof;         // the file ended before its end mark
};

void JpegExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings about damaged data are many and mostly harmless (extraneous bytes before a
// marker, a webcam's missing tables); data running out inside a scan is not: the rest would
// be grey. A file that ends where only its end mark is missing is whole.
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) e->eof = true;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) {
        e->hit_marker = true;
        std::longjmp(e->jump, 1);
    }
}

// Fills the canvas or returns false with `e` saying why; `multi_scan` for a picture held whole.
bool DecodeJpegInto(std::FILE* file, uint64_t max_pixels, jpeg_decompress_struct& cinfo, JpegErrors& e,
                    Canvas& canvas, std::vector<unsigned char>& row, bool& multi_scan) {
    if (setjmp(e.jump)) return false;
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    CheckSize(cinfo.image_width, cinfo.image_height, max_pixels);
    multi_scan = jpeg_has_multiple_scans(&cinfo);
    if (multi_scan) {
        uint64_t bytes = 0;
        for (int c = 0; c < cinfo.num_components; ++c)
            bytes += uint64_t(cinfo.comp_info[c].width_in_blocks + 1) * (cinfo.comp_info[c].height_in_blocks + 1) *
                     sizeof(JBLOCK);
        if (bytes > kMaxWholeJpegBytes) {
            const uint64_t pixels = uint64_t(cinfo.image_width) * cinfo.image_height;
            const double limit = double(kMaxWholeJpegBytes) * double(pixels) / double(bytes) / 1e6;
            char why[200];
            std::snprintf(why, sizeof why, "progressive picture of %u x %u pixels is larger than %.1f megapixels",
                          cinfo.image_width, cinfo.image_height, limit);
            Refuse(why);
        }
    }
    int orientation = 1;
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            orientation = ExifOrientation(m->data, m->data_length);
            break;
        }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // A backstop behind the check above: libjpeg refuses rather than allocate more.
    cinfo.mem->max_memory_to_use = long(kMaxWholeJpegBytes + (16u << 20));
    jpeg_start_decompress(&cinfo);
    canvas.Begin(int(cinfo.output_width), int(cinfo.output_height), orientation);
    row.resize(size_t(cinfo.output_width) * 4);
    // Adobe's CMYK is stored inverted: 255 is no ink.
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < canvas.end_row()) {
        const int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (!canvas.Wants(y)) continue;
        uint32_t* out = canvas.Row(y);
        const unsigned char* in = row.data() + size_t(canvas.x0) * 4;
        for (int x = 0; x < canvas.cw; ++x, in += 4) {
            if (cmyk) {
                unsigned c = in[0], m = in[1], yl = in[2], k = in[3];
                if (!inverted) c = 255 - c, m = 255 - m, yl = 255 - yl, k = 255 - k;
                out[x] = (c * k / 255) << 16 | (m * k / 255) << 8 | (yl * k / 255);
            } else {
                out[x] = uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
            }
        }
        canvas.Written(y);
    }
    // What follows the last row needed (the rest of the picture, a camera's trailer) is not read.
    return true;
}

void DecodeJpeg(std::FILE* file, uint64_t max_pixels, Canvas& canvas) {
    jpeg_decompress_struct cinfo{};
    JpegErrors e{};
    cinfo.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = JpegExit;
    e.mgr.emit_message = JpegMessage;
    struct Destroy {
        jpeg_decompress_struct* c;
        ~Destroy() { jpeg_destroy_decompress(c); }
    } destroy{&cinfo};
    std::vector<unsigned char> row;
    bool multi_scan = false;
    const bool ok = DecodeJpegInto(file, max_pixels, cinfo, e, canvas, row, multi_scan);
    // Several scans can end cleanly between two of them: without the end mark, a cut file.
    if (e.hit_marker || (e.eof && (!ok || multi_scan))) Truncated();
    if (!ok) Damaged(e.message);
}

// ---- PNG --------------------------------------------------------------------------------

struct PngSource {
    std::FILE* file;
    bool truncated;
    char message[200];
};

void PngRead(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    if (std::fread(out, 1, n, s->file) != n) {
        s->truncated = true;
        png_error(png, "truncated");
    }
}

void PngError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool DecodePngInto(png_structp png, png_infop info, uint64_t max_pixels, PngSource& s, Canvas& canvas,
                   std::vector<uint32_t>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &s, PngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    CheckSize(w, h, max_pixels);
    int orientation = 1;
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
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        std::snprintf(s.message, sizeof s.message, "unexpected row layout");
        return false;
    }
    // An interlaced picture comes in seven passes over every row, each adding to the last.
    canvas.Begin(int(w), int(h), orientation, passes > 1);
    row.resize(w);
    const size_t n = size_t(canvas.cw) * 4;
    for (int pass = 0; pass < passes; ++pass) {
        const int64_t end = pass == passes - 1 ? canvas.end_row() : int64_t(h);
        for (int64_t y = 0; y < end; ++y) {
            if (!canvas.Wants(y)) {
                png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
                continue;
            }
            uint32_t* out = canvas.Row(int(y));
            if (passes > 1) std::memcpy(row.data() + canvas.x0, out, n);
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            std::memcpy(out, row.data() + canvas.x0, n);
            canvas.Written(int(y));
        }
    }
    // What follows the last row needed (the rest, IEND, a trailer) is not read.
    return true;
}

// libpng allocates an eXIf chunk's claimed length before reading it, so a few bytes claiming
// a gigabyte would cost a gigabyte. Every chunk libpng reads (those up to the first IDAT) must
// fit in the file; reading one that does not would end as a truncated file anyway.
bool ChunksBeforeImageDataFit(std::FILE* file, uint64_t size) {
    uint64_t at = 8;
    unsigned char c[8];
    while (size - at >= 8) {
        if (std::fseek(file, long(at), SEEK_SET) != 0 || std::fread(c, 1, 8, file) != 8) return false;
        const uint64_t length = uint64_t(c[0]) << 24 | c[1] << 16 | c[2] << 8 | c[3];
        if (std::memcmp(c + 4, "IDAT", 4) == 0) return true;
        if (length + 12 > size - at) return false;
        at += 12 + length;
    }
    return true;
}

void DecodePng(std::FILE* file, uint64_t size, uint64_t max_pixels, Canvas& canvas) {
    if (!ChunksBeforeImageDataFit(file, size)) Truncated();
    if (std::fseek(file, 0, SEEK_SET) != 0) Refuse(std::strerror(errno));
    PngSource s{file, false, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    struct Destroy {
        png_structp& png;
        png_infop& info;
        ~Destroy() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    } destroy{png, info};
    if (!info) Refuse("out of memory");
    std::vector<uint32_t> row;
    const bool ok = DecodePngInto(png, info, max_pixels, s, canvas, row);
    if (s.truncated) Truncated();
    if (!ok) Damaged(s.message);
}

// ---- GIF --------------------------------------------------------------------------------

// The file's bytes, and the data sub-blocks of one image within them.
class GifInput {
public:
    explicit GifInput(std::FILE* file) : file_(file) {}
    unsigned Byte() {
        const int c = getc_unlocked(file_);
        if (c == EOF) Truncated();
        return unsigned(c);
    }
    unsigned Word() {
        const unsigned lo = Byte();
        return lo | Byte() << 8;
    }
    void Skip(size_t n) {
        while (n--) Byte();
    }
    void SkipSubBlocks() {
        while (const unsigned n = Byte()) Skip(n);
    }
    // The next byte of the current run of sub-blocks, or -1 at its terminator. Each
    // sub-block is read whole: one cut short is a cut file, even past the last pixel.
    int DataByte() {
        if (at_ == size_) {
            if (ended_) return -1;
            size_ = Byte();
            if (size_ == 0) {
                ended_ = true;
                return -1;
            }
            if (std::fread(block_, 1, size_, file_) != size_) Truncated();
            at_ = 0;
        }
        return block_[at_++];
    }

private:
    std::FILE* file_;
    unsigned char block_[255];
    unsigned at_ = 0, size_ = 0;
    bool ended_ = false;
};

// LZW as GIF uses it, one pixel at a time. The code table may fill up and be used as it
// stands until a clear code; the first code need not be a clear code; a minimum code size
// over 8 (codes 12 bits wide from the start) is allowed.
class GifLzw {
public:
    GifLzw(GifInput& in, unsigned min_size) : in_(in), clear_(1u << min_size), min_size_(min_size) { Reset(); }

    // The next pixel's index, or -1 where the data ends.
    int Next() {
        if (depth_ == 0 && !Fill()) return -1;
        return stack_[--depth_];
    }

private:
    void Reset() {
        size_ = min_size_ + 1;
        free_ = clear_ + 2;
        prev_ = -1;
    }
    int Code() {
        while (bits_ < size_) {
            const int b = in_.DataByte();
            if (b < 0) return -1;
            acc_ |= uint32_t(b) << bits_;
            bits_ += 8;
        }
        const int code = int(acc_ & ((1u << size_) - 1));
        acc_ >>= size_;
        bits_ -= size_;
        return code;
    }
    // Pushes the string of `code` (last pixel first) and returns its first pixel.
    unsigned Push(unsigned code) {
        while (code > clear_) {
            stack_[depth_++] = suffix_[code];
            code = prefix_[code];
        }
        stack_[depth_++] = uint16_t(code);
        return code;
    }
    bool Fill() {
        for (;;) {
            const int code = Code();
            if (code < 0 || unsigned(code) == clear_ + 1) return false;
            if (unsigned(code) == clear_) {
                Reset();
                continue;
            }
            const unsigned c = unsigned(code);
            if (prev_ < 0) {
                if (c > clear_) Damaged("an LZW code before its table entry");
                first_ = Push(c);
            } else if (c < free_) {
                first_ = Push(c);
                Add(first_);
            } else if (c == free_ && free_ < 4096) {
                stack_[depth_++] = uint16_t(first_);  // the previous string and its own first pixel
                first_ = Push(unsigned(prev_));
                Add(first_);
            } else {
                Damaged("an LZW code before its table entry");
            }
            prev_ = code;
            return true;
        }
    }
    void Add(unsigned first) {
        if (free_ >= 4096) return;
        prefix_[free_] = uint16_t(prev_);
        suffix_[free_] = uint16_t(first);
        if (++free_ == (1u << size_) && size_ < 12) ++size_;
    }

    GifInput& in_;
    const unsigned clear_, min_size_;
    unsigned size_ = 0, free_ = 0, first_ = 0;
    int prev_ = -1;
    uint32_t acc_ = 0;
    unsigned bits_ = 0;
    uint16_t prefix_[4096] = {}, suffix_[4096] = {};
    uint16_t stack_[4097] = {};
    unsigned depth_ = 0;
};

// The first picture of the file, on a canvas of the logical screen; what follows it
// (further frames, the trailer or its absence, bytes after it) is not read.
void DecodeGif(std::FILE* file, uint64_t max_pixels, Canvas& canvas) {
    GifInput in(file);
    in.Skip(6);
    const unsigned sw = in.Word(), sh = in.Word(), flags = in.Byte();
    in.Skip(2);
    std::vector<uint32_t> colours;
    auto read_table = [&](unsigned f) {
        colours.assign(256, 0);
        for (unsigned i = 0; i < (2u << (f & 7)); ++i) {
            const unsigned r = in.Byte(), g = in.Byte(), b = in.Byte();
            colours[i] = r << 16 | g << 8 | b;
        }
    };
    if (flags & 0x80) read_table(flags);
    for (;;) {
        const unsigned kind = in.Byte();
        if (kind == 0x3B) Damaged("no picture in the file");
        if (kind == 0x21) {
            in.Byte();
            in.SkipSubBlocks();
            continue;
        }
        if (kind != 0x2C) Damaged("unexpected record");
        const unsigned left = in.Word(), top = in.Word(), fw = in.Word(), fh = in.Word(), fflags = in.Byte();
        if (fflags & 0x80) read_table(fflags);
        if (colours.empty()) Damaged("no colour table");
        // A zero screen size is common in old files: the first picture's own size is used.
        const uint64_t w = sw > 0 ? sw : uint64_t(left) + fw;
        const uint64_t h = sh > 0 ? sh : uint64_t(top) + fh;
        CheckSize(w, h, max_pixels);
        canvas.Begin(int(w), int(h));
        // An empty image block draws nothing: the screen is shown as it is.
        if (fw == 0 || fh == 0) return;
        const unsigned min_size = in.Byte();
        if (min_size < 1 || min_size > 11) Damaged("LZW code size " + std::to_string(min_size));
        auto lzw = std::make_unique<GifLzw>(in, min_size);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        static const unsigned kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const bool interlaced = fflags & 0x40;
        const int passes = interlaced ? 4 : 1;
        const int64_t kept = std::min<int64_t>(int64_t(fw), int64_t(canvas.cw) - left);
        for (int pass = 0; pass < passes; ++pass) {
            const unsigned start = interlaced ? kStart[pass] : 0, step = interlaced ? kStep[pass] : 1;
            const int64_t end = pass == passes - 1 ? canvas.end_row() - top : int64_t(fh);
            for (unsigned row = start; row < fh && row < end; row += step) {
                const int64_t y = int64_t(top) + row;
                uint32_t* out = canvas.Wants(y) ? canvas.Row(int(y)) : nullptr;
                if (out) std::fill(out, out + canvas.cw, 0);
                for (unsigned x = 0; x < fw; ++x) {
                    const int i = lzw->Next();
                    if (i < 0) Damaged("the picture's data ends early");
                    if (out && int64_t(x) < kept) out[left + x] = i < 256 ? colours[size_t(i)] : 0;
                }
                if (out) canvas.Written(int(y));
            }
        }
        return;
    }
}

// ---- BMP --------------------------------------------------------------------------------

uint32_t Le(const unsigned char* d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | d[at + i];
    return v;
}

// One colour channel of a bit-field layout, scaled from its own width to 8 bits exactly.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t max = 0;  // 2^width - 1; 0 for an absent channel

    explicit Channel(uint32_t m) : mask(m) {
        if (!m) return;
        shift = std::countr_zero(m);
        max = m >> shift;
        if ((max & (max + 1)) != 0) Damaged("bit-field masks with gaps");
    }
    uint32_t operator()(uint32_t v) const { return max ? uint32_t(((v & mask) >> shift) * 255 + max / 2) / max : 0; }
};

// How a BMP's header describes its pixels.
struct BmpLayout {
    int64_t w = 0, h = 0;
    bool top_down = false;
    int bpp = 0;
    enum { kPlain, kRle8, kRle4, kRle24 } coding = kPlain;
    uint32_t masks[3] = {0, 0, 0};
    std::vector<uint32_t> palette;  // 256 entries for palette pictures, black past the file's own
    uint64_t data = 0;              // where the pixels start
};

BmpLayout ReadBmpHeader(std::FILE* file, uint64_t size) {
    unsigned char h[14 + 124 + 16] = {};
    const size_t got = std::fread(h, 1, sizeof h, file);
    if (got < 18) Truncated();
    const uint32_t hs = Le(h, 14, 4);
    const bool core = hs == 12;
    const bool windows = hs == 40 || hs == 52 || hs == 56 || hs == 108 || hs == 124;
    const bool os2 = !core && !windows && hs >= 16 && hs <= 64;
    if (!core && !windows && !os2) Damaged("a header of " + std::to_string(hs) + " bytes");
    if (got < 14 + hs) Truncated();
    BmpLayout b;
    b.w = core ? int64_t(Le(h, 18, 2)) : int64_t(int32_t(Le(h, 18, 4)));
    b.h = core ? int64_t(Le(h, 20, 2)) : int64_t(int32_t(Le(h, 22, 4)));
    b.top_down = b.h < 0;
    if (b.top_down) b.h = -b.h;
    b.bpp = int(core ? Le(h, 24, 2) : Le(h, 28, 2));
    const uint32_t compression = hs >= 20 ? Le(h, 30, 4) : 0;
    if (windows && (compression == 4 || compression == 5))
        Refuse(std::string("a BMP holding a ") + (compression == 4 ? "JPEG" : "PNG") + " picture, which is not supported");
    if (os2 && compression == 3) Refuse("an OS/2 BMP with Huffman coding, which is not supported");
    if (windows && compression >= 11 && compression <= 13) Refuse("a CMYK BMP, which is not supported");
    if (b.bpp == 64) Refuse("a 64-bit BMP, which is not supported");
    const bool fields = windows && (compression == 3 || compression == 6);
    const bool known = compression == 0 || (compression == 1 && b.bpp == 8) || (compression == 2 && b.bpp == 4) ||
                       (os2 && compression == 4 && b.bpp == 24) || (fields && (b.bpp == 16 || b.bpp == 32));
    const bool depth = b.bpp == 1 || b.bpp == 2 || b.bpp == 4 || b.bpp == 8 || b.bpp == 16 || b.bpp == 24 || b.bpp == 32;
    if (!depth) Damaged(std::to_string(b.bpp) + "-bit pixels");
    if (!known) Damaged("compression " + std::to_string(compression) + " with " + std::to_string(b.bpp) + "-bit pixels");
    b.coding = compression == 1 ? BmpLayout::kRle8 : compression == 2 ? BmpLayout::kRle4
             : compression == 4 ? BmpLayout::kRle24 : BmpLayout::kPlain;
    if (b.w <= 0 || b.h == 0) Damaged("no pixels");

    uint64_t palette_at = 14 + hs;
    if (fields) {
        // A 40-byte header has its masks in a block after it; longer ones hold them.
        const size_t at = 14 + 40;
        if (hs == 40) palette_at += compression == 6 ? 16 : 12;
        if (got < palette_at) Truncated();
        for (int i = 0; i < 3; ++i) b.masks[i] = Le(h, at + 4 * size_t(i), 4);
    } else if (b.bpp == 16) {
        b.masks[0] = 0x7C00, b.masks[1] = 0x03E0, b.masks[2] = 0x001F;
    } else {
        b.masks[0] = 0xFF0000, b.masks[1] = 0xFF00, b.masks[2] = 0xFF;
    }
    const uint64_t offset = Le(h, 10, 4);
    if (b.bpp <= 8) {
        const size_t entry = core ? 3 : 4;
        uint64_t n = hs >= 36 ? Le(h, 46, 4) : 0;
        if (n == 0 || n > (1u << b.bpp)) n = 1u << b.bpp;
        uint64_t room = size > palette_at ? (size - palette_at) / entry : 0;
        if (offset > palette_at) room = std::min(room, (offset - palette_at) / entry);
        n = std::min(n, room);
        std::vector<unsigned char> raw(size_t(n) * entry);
        if (std::fseek(file, long(palette_at), SEEK_SET) != 0 || std::fread(raw.data(), 1, raw.size(), file) != raw.size())
            Truncated();
        b.palette.assign(256, 0);
        for (size_t i = 0; i < n; ++i) b.palette[i] = uint32_t(Le(raw.data(), i * entry, 3));
        palette_at += n * entry;
    }
    b.data = offset ? offset : palette_at;
    return b;
}

// Pixels of one uncompressed stored row into xRGB.
void ConvertBmpRow(const BmpLayout& b, const Channel* ch, const unsigned char* in, uint32_t* out, int n) {
    switch (b.bpp) {
        case 1: case 2: case 4: case 8: {
            const int per = 8 / b.bpp, mask = (1 << b.bpp) - 1;
            for (int x = 0; x < n; ++x) {
                const int shift = 8 - b.bpp * (x % per + 1);
                out[x] = b.palette[(in[x / per] >> shift) & mask];
            }
            break;
        }
        case 24:
            for (int x = 0; x < n; ++x, in += 3) out[x] = uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
            break;
        default: {
            const int bytes = b.bpp / 8;
            for (int x = 0; x < n; ++x, in += bytes) {
                const uint32_t v = Le(in, 0, bytes);
                out[x] = ch[0](v) << 16 | ch[1](v) << 8 | ch[2](v);
            }
            break;
        }
    }
}

// Run-length coded rows (8-bit, 4-bit, and OS/2's 24-bit): runs, absolute stretches, end of
// row, a jump ahead and the end. Rows come in stored order, so each is handed on once; what
// the runs skip stays black.
void DecodeBmpRuns(std::FILE* file, const BmpLayout& b, Canvas& canvas) {
    if (std::fseek(file, long(b.data), SEEK_SET) != 0) Truncated();
    std::vector<uint32_t> row(size_t(canvas.cw), 0);
    int64_t fy = 0, x = 0;  // fy counts rows as stored, first row first
    auto next = [&] {
        const int c = getc_unlocked(file);
        if (c == EOF) Truncated();
        return unsigned(c);
    };
    auto put = [&](uint32_t colour) {
        if (x < canvas.cw) row[size_t(x)] = colour;
        ++x;
    };
    auto flush = [&] {
        const int64_t y = b.top_down ? fy : b.h - 1 - fy;
        if (fy < b.h && canvas.Wants(y)) {
            std::memcpy(canvas.Row(int(y)), row.data(), row.size() * 4);
            canvas.Written(int(y));
        }
        std::fill(row.begin(), row.end(), 0);
    };
    auto colour24 = [&] {
        const unsigned bl = next(), g = next(), r = next();
        return r << 16 | g << 8 | bl;
    };
    while (fy < b.h && !(b.top_down && fy >= canvas.end_row())) {
        const unsigned n = next(), v = next();
        if (n > 0) {
            if (b.coding == BmpLayout::kRle8) {
                for (unsigned i = 0; i < n; ++i) put(b.palette[v]);
            } else if (b.coding == BmpLayout::kRle4) {
                for (unsigned i = 0; i < n; ++i) put(b.palette[i % 2 ? v & 15 : v >> 4]);
            } else {
                const unsigned g = next(), r = next();  // v was the blue
                for (unsigned i = 0; i < n; ++i) put(r << 16 | g << 8 | v);
            }
        } else if (v == 0) {  // end of row
            flush();
            ++fy, x = 0;
        } else if (v == 1) {  // end of picture
            flush();
            return;
        } else if (v == 2) {  // jump right and down
            const unsigned dx = next(), dy = next();
            if (dy > 0) {
                flush();
                fy += dy;
            }
            x += dx;
        } else {  // v pixels as they are, padded to an even byte count
            unsigned bytes = 0;
            if (b.coding == BmpLayout::kRle8) {
                for (unsigned i = 0; i < v; ++i) put(b.palette[next()]);
                bytes = v;
            } else if (b.coding == BmpLayout::kRle4) {
                unsigned pair = 0;
                for (unsigned i = 0; i < v; ++i) {
                    if (i % 2 == 0) pair = next();
                    put(b.palette[i % 2 ? pair & 15 : pair >> 4]);
                }
                bytes = (v + 1) / 2;
            } else {
                for (unsigned i = 0; i < v; ++i) put(colour24());
                bytes = 3 * v;
            }
            if (bytes % 2) next();
        }
    }
    flush();
}

// The header is checked against the file's size before anything is allocated; then only the
// stored rows that land in the kept part are read, each from its place in the file.
void DecodeBmp(std::FILE* file, uint64_t size, uint64_t max_pixels, Canvas& canvas) {
    const BmpLayout b = ReadBmpHeader(file, size);
    CheckSize(uint64_t(b.w), uint64_t(b.h), max_pixels);
    if (b.data > size) Truncated();
    const Channel ch[3] = {Channel(b.masks[0]), Channel(b.masks[1]), Channel(b.masks[2])};
    if (b.coding != BmpLayout::kPlain) {
        canvas.Begin(int(b.w), int(b.h));
        return DecodeBmpRuns(file, b, canvas);
    }
    const uint64_t stride = (uint64_t(b.w) * b.bpp + 31) / 32 * 4;
    // The last row's padding may be missing, its pixels may not.
    if (size - b.data < stride * uint64_t(b.h - 1) + (uint64_t(b.w) * b.bpp + 7) / 8) Truncated();
    canvas.Begin(int(b.w), int(b.h));
    const uint64_t row_bytes = (uint64_t(canvas.cw) * b.bpp + 7) / 8;
    // Rows are read a block at a time: a bottom-up file is walked backwards, which a stream's
    // own buffer cannot serve, and a seek and a read for every row cost more than the decoding.
    const int64_t block_rows = std::max<int64_t>(1, int64_t((uint64_t(256) << 10) / stride));
    std::vector<unsigned char> block;
    int64_t first = 0, last = -1;  // the stored rows in the block
    for (int64_t y = 0; y < canvas.end_row(); ++y) {
        const int64_t stored = b.top_down ? y : int64_t(b.h) - 1 - y;
        if (stored < first || stored > last) {
            if (b.top_down) first = stored, last = std::min(stored + block_rows, canvas.end_row()) - 1;
            else last = stored, first = std::max(stored - block_rows + 1, int64_t(b.h) - canvas.end_row());
            block.resize(size_t(uint64_t(last - first) * stride + row_bytes));
            if (std::fseek(file, long(b.data + uint64_t(first) * stride), SEEK_SET) != 0 ||
                std::fread(block.data(), 1, block.size(), file) != block.size())
                Truncated();
        }
        ConvertBmpRow(b, ch, block.data() + uint64_t(stored - first) * stride, canvas.Row(int(y)), canvas.cw);
        canvas.Written(int(y));
    }
}

// Decodes the open file of `size` bytes onto the canvas, or throws Refusal.
void Decode(std::FILE* file, uint64_t size, const std::string& real_path, uint64_t max_pixels, Canvas& canvas) {
    auto read_error = [&] { return PlatformError(FileErrorFromErrno(errno), real_path + ": " + std::strerror(errno)); };
    unsigned char head[8];
    const size_t head_size = std::fread(head, 1, sizeof head, file);
    if (std::ferror(file)) throw read_error();
    if (std::fseek(file, 0, SEEK_SET) != 0) throw read_error();
    auto starts = [&](const char* magic, size_t n) { return head_size >= n && std::memcmp(head, magic, n) == 0; };
    if (starts("BM", 2)) DecodeBmp(file, size, max_pixels, canvas);
    else if (starts("\xFF\xD8", 2)) DecodeJpeg(file, max_pixels, canvas);
    else if (starts("\x89PNG\r\n\x1A\n", 8)) DecodePng(file, size, max_pixels, canvas);
    else if (starts("GIF87a", 6) || starts("GIF89a", 6)) DecodeGif(file, max_pixels, canvas);
    else Refuse("not a BMP, GIF, JPEG or PNG picture");
    if (std::ferror(file)) throw read_error();
    canvas.Finish();
}

void DecodeInto(const std::string& real_path, uint64_t max_pixels, Extent keep, RowSink& sink) {
    // Files are read piece by piece, so their size costs no memory: this is only far beyond
    // any picture within the pixel limit (8192 x 8192 at 32 bits is 256 MiB).
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(real_path, size_t(1) << 30, real_path),
                                                              std::fclose);
    try {
        struct stat st{};
        if (::fstat(::fileno(file.get()), &st) != 0)
            throw PlatformError(FileErrorFromErrno(errno), real_path + ": " + std::strerror(errno));
        Canvas canvas(sink, keep, uint64_t(st.st_size));
        Decode(file.get(), uint64_t(st.st_size), real_path, max_pixels, canvas);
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

Image DecodePicture(const std::string& real_path, uint64_t max_pixels, Extent keep) {
    ImageSink sink;
    DecodeInto(real_path, max_pixels, keep, sink);
    return std::move(sink.img);
}

Sheet DecodeSheet(const std::string& real_path, uint64_t max_pixels) {
    SheetSink sink;
    DecodeInto(real_path, max_pixels, kWholePicture, sink);
    return std::move(sink.sheet);
}

}  // namespace plat

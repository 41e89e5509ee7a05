// A part of a soundfont is handed to FluidSynth's own loader as a file of its own: the
// presets asked for, the instruments and samples they use, renumbered, with the sample
// points read from the real file as the loader reads them. Nothing else of FluidSynth
// changes, so a preset sounds as it does from the whole file.
#include "platform/audio/soundfont_presets.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/window/quiet_stderr.h"

namespace plat {

// ---- the presets a piece selects ----

std::optional<PresetSet> PresetsOfPiece(const std::vector<unsigned char>& smf) {
    const size_t n = smf.size();
    auto be32 = [&smf](size_t at) {
        return uint32_t(smf[at]) << 24 | uint32_t(smf[at + 1]) << 16 | uint32_t(smf[at + 2]) << 8 | smf[at + 3];
    };
    if (n < 14 || std::memcmp(smf.data(), "MThd", 4) != 0) return std::nullopt;
    // Every value each channel's bank select and program change take, in any order: tracks
    // interleave in time, and a loop restart keeps the state the end left.
    std::set<int> msb[16], lsb[16], programs[16];
    bool sysex = false;
    for (size_t at = 8 + size_t(be32(4)); at < n;) {
        if (n - at < 8) return std::nullopt;
        const size_t len = be32(at + 4);
        if (len > n - at - 8) return std::nullopt;
        const size_t end = at + 8 + len;
        const bool track = std::memcmp(&smf[at], "MTrk", 4) == 0;
        size_t p = at + 8;
        at = end;
        if (!track) continue;
        auto vlq = [&](size_t* v) {
            *v = 0;
            for (int i = 0; i < 4 && p < end; ++i) {
                const unsigned char c = smf[p++];
                *v = *v << 7 | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        int status = 0;
        while (p < end) {
            size_t skip = 0;
            if (!vlq(&skip) || p >= end) return std::nullopt;
            const unsigned char b = smf[p];
            if (b == 0xFF || b == 0xF0 || b == 0xF7) {
                sysex |= b != 0xFF;
                p += b == 0xFF ? 2 : 1;
                if (p > end || !vlq(&skip) || skip > end - p) return std::nullopt;
                p += skip;
                continue;
            }
            if (b & 0x80) status = b, ++p;
            if (status < 0x80 || status >= 0xF0) return std::nullopt;
            const int kind = status & 0xF0, ch = status & 0x0F;
            const size_t bytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (bytes > end - p || smf[p] >= 0x80 || (bytes == 2 && smf[p + 1] >= 0x80)) return std::nullopt;
            if (kind == 0xB0 && smf[p] == 0) msb[ch].insert(smf[p + 1]);
            if (kind == 0xB0 && smf[p] == 32) lsb[ch].insert(smf[p + 1]);
            if (kind == 0xC0) programs[ch].insert(smf[p]);
            p += bytes;
        }
    }
    // After a reset every channel plays program 0 of bank 0, the drum channel the drum bank's;
    // a preset missing from the soundfont falls back to bank 0, then to program 0.
    PresetSet out{{0, 0}, {128, 0}};
    for (int ch = 0; ch < 16; ++ch) {
        msb[ch].insert(0), lsb[ch].insert(0), programs[ch].insert(0);
        // Any style of bank select FluidSynth knows: the high byte, the low byte, or both.
        std::set<int> banks;
        for (int m : msb[ch])
            for (int l : lsb[ch]) banks.insert({m, l, m * 128 + l});
        // The drum channel, a channel a system exclusive message may make a drum channel, and
        // the banks that select drums in another style all play the drum bank.
        if (ch == 9 || sysex || msb[ch].count(120) || msb[ch].count(126) || msb[ch].count(127)) banks.insert(128);
        for (int prog : programs[ch]) {
            out.insert({0, prog});
            for (int bank : banks) out.insert({bank, prog});
        }
    }
    return out;
}

// ---- reading the soundfont ----

namespace {

uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutLe16(unsigned char* p, uint32_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }
void PutLe32(unsigned char* p, uint32_t v) { PutLe16(p, v), PutLe16(p + 2, v >> 16); }

bool ReadAt(int fd, uint64_t at, void* buf, size_t n) {
    auto* out = static_cast<unsigned char*>(buf);
    while (n > 0) {
        const ssize_t got = pread(fd, out, n, off_t(at));
        if (got <= 0) return false;
        out += got, at += uint64_t(got), n -= size_t(got);
    }
    return true;
}

// The records of one table of the preset data.
struct Table {
    const char* id;
    size_t size;  // of a record
    std::vector<unsigned char> bytes;
    size_t count() const { return bytes.size() / size; }
    unsigned char* at(size_t i) { return &bytes[i * size]; }
};

enum { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr, kTables };
constexpr uint16_t kGenInstrument = 41, kGenSampleId = 53;
constexpr uint32_t kPadPoints = 46;  // silence after every sample, as the format asks

struct Soundfont {
    std::vector<unsigned char> info;  // the INFO list after its type
    uint64_t smpl_at = 0;             // the sample points in the file
    uint64_t smpl_bytes = 0;
    Table t[kTables] = {{"phdr", 38, {}}, {"pbag", 4, {}},  {"pmod", 10, {}}, {"pgen", 4, {}}, {"inst", 22, {}},
                        {"ibag", 4, {}},  {"imod", 10, {}}, {"igen", 4, {}},  {"shdr", 46, {}}};
};

// The file's parts, when it is a plain SoundFont 2 file every index of which holds:
// anything else (compressed or 24-bit samples, ROM samples, damage) is left to FluidSynth.
bool ReadSoundfont(int fd, Soundfont* sf) {
    unsigned char h[12];
    const off_t file_size = lseek(fd, 0, SEEK_END);
    if (file_size < 12 || !ReadAt(fd, 0, h, 12) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "sfbk", 4) != 0)
        return false;
    const uint64_t riff_end = std::min<uint64_t>(uint64_t(file_size), 8 + uint64_t(Le32(h + 4)));
    bool have_pdta = false;
    for (uint64_t at = 12; at + 12 <= riff_end;) {
        if (!ReadAt(fd, at, h, 12) || std::memcmp(h, "LIST", 4) != 0) return false;
        const uint64_t size = Le32(h + 4);
        if (size < 4 || size > riff_end - at - 8 || size % 2) return false;
        const uint64_t body = at + 12, body_end = at + 8 + size;
        at = body_end;
        if (std::memcmp(h + 8, "INFO", 4) == 0) {
            sf->info.resize(size - 4);
            if (!ReadAt(fd, body, sf->info.data(), sf->info.size())) return false;
            for (size_t i = 0; i + 8 <= sf->info.size(); i += 8 + ((Le32(&sf->info[i + 4]) + 1) & ~1u))
                if (std::memcmp(&sf->info[i], "ifil", 4) == 0 && i + 10 <= sf->info.size() &&
                    Le16(&sf->info[i + 8]) != 2)
                    return false;  // version 3 holds compressed samples
        } else if (std::memcmp(h + 8, "sdta", 4) == 0) {
            for (uint64_t c = body; c + 8 <= body_end;) {
                if (!ReadAt(fd, c, h, 8)) return false;
                const uint64_t len = Le32(h + 4);
                if (len > body_end - c - 8) return false;
                if (std::memcmp(h, "sm24", 4) == 0) return false;
                if (std::memcmp(h, "smpl", 4) == 0) sf->smpl_at = c + 8, sf->smpl_bytes = len;
                c += 8 + len + (len & 1);
            }
        } else if (std::memcmp(h + 8, "pdta", 4) == 0) {
            std::vector<unsigned char> pdta(size - 4);
            if (!ReadAt(fd, body, pdta.data(), pdta.size())) return false;
            for (size_t c = 0; c + 8 <= pdta.size();) {
                const size_t len = Le32(&pdta[c + 4]);
                if (len > pdta.size() - c - 8) return false;
                for (Table& t : sf->t)
                    if (std::memcmp(&pdta[c], t.id, 4) == 0)
                        t.bytes.assign(pdta.begin() + long(c + 8), pdta.begin() + long(c + 8 + len));
                c += 8 + len + (len & 1);
            }
            have_pdta = true;
        }
    }
    if (!have_pdta || sf->smpl_bytes == 0) return false;
    for (const Table& t : sf->t)
        if (t.bytes.empty() || t.bytes.size() % t.size) return false;
    return sf->t[kPhdr].count() >= 2 && sf->t[kInst].count() >= 2 && sf->t[kShdr].count() >= 2;
}

PresetId IdOf(Table& phdr, size_t i) { return {Le16(phdr.at(i) + 22), Le16(phdr.at(i) + 20)}; }

// A file made of pieces: bytes held here, runs of the real file, and silence.
struct Part {
    uint64_t size;
    const unsigned char* bytes;  // or
    uint64_t file_at;            // in the real file, unless this is silence
    bool silence;
};

struct VirtualFile {
    int fd = -1;
    std::vector<unsigned char> head, pdta;
    std::vector<Part> parts;
    uint64_t size = 0;
    ~VirtualFile() {
        if (fd >= 0) close(fd);
    }
    void Add(Part p) {
        parts.push_back(p);
        size += p.size;
    }
};

void PutChunkHeader(std::vector<unsigned char>& out, const char* id, uint64_t size) {
    out.insert(out.end(), id, id + 4);
    out.resize(out.size() + 4);
    PutLe32(&out[out.size() - 4], uint32_t(size));
}

// Copies the headers `keep` of one level (presets or instruments) with their zones, their
// modulators and generators into out[0..3], the generator `ref` renumbered through `renumber`.
// False when an index of the file points outside its table.
bool CopyLevel(Table& hdr, size_t bag_field, Table& bag, Table& mod, Table& gen, const std::vector<size_t>& keep,
               uint16_t ref, const std::map<uint16_t, uint16_t>& renumber, std::vector<unsigned char>* out) {
    std::vector<unsigned char> o[4];
    auto push = [](std::vector<unsigned char>& v, const unsigned char* rec, size_t size) {
        v.insert(v.end(), rec, rec + size);
        return &v[v.size() - size];
    };
    auto put_bag = [&](size_t g, size_t m) {
        unsigned char* b = push(o[1], bag.at(0), 4);
        PutLe16(b, uint32_t(g)), PutLe16(b + 2, uint32_t(m));
    };
    for (size_t i : keep) {
        const size_t b0 = Le16(hdr.at(i) + bag_field), b1 = Le16(hdr.at(i + 1) + bag_field);
        if (b0 > b1 || b1 >= bag.count()) return false;
        PutLe16(push(o[0], hdr.at(i), hdr.size) + bag_field, uint32_t(o[1].size() / 4));
        for (size_t b = b0; b < b1; ++b) {
            const size_t g0 = Le16(bag.at(b)), g1 = Le16(bag.at(b + 1));
            const size_t m0 = Le16(bag.at(b) + 2), m1 = Le16(bag.at(b + 1) + 2);
            if (g0 > g1 || g1 >= gen.count() || m0 > m1 || m1 >= mod.count()) return false;
            put_bag(o[3].size() / 4, o[2].size() / 10);
            for (size_t m = m0; m < m1; ++m) push(o[2], mod.at(m), 10);
            for (size_t g = g0; g < g1; ++g) {
                unsigned char* r = push(o[3], gen.at(g), 4);
                if (Le16(r) != ref) continue;
                const auto it = renumber.find(Le16(r + 2));
                if (it == renumber.end()) return false;
                PutLe16(r + 2, it->second);
            }
        }
    }
    // The closing records, pointing past the last zone.
    PutLe16(push(o[0], hdr.at(hdr.count() - 1), hdr.size) + bag_field, uint32_t(o[1].size() / 4));
    put_bag(o[3].size() / 4, o[2].size() / 10);
    push(o[2], mod.at(mod.count() - 1), 10);
    push(o[3], gen.at(gen.count() - 1), 4);
    for (int k = 0; k < 4; ++k) out[k] = std::move(o[k]);
    return true;
}

// The generator values `ref` of the zones of the headers `keep`, each under `limit`.
bool Referenced(Table& hdr, size_t bag_field, Table& bag, Table& gen, const std::vector<size_t>& keep, uint16_t ref,
                size_t limit, std::set<uint16_t>* out) {
    for (size_t i : keep) {
        const size_t b0 = Le16(hdr.at(i) + bag_field), b1 = Le16(hdr.at(i + 1) + bag_field);
        if (b0 > b1 || b1 >= bag.count()) return false;
        for (size_t b = b0; b < b1; ++b) {
            const size_t g0 = Le16(bag.at(b)), g1 = Le16(bag.at(b + 1));
            if (g0 > g1 || g1 >= gen.count()) return false;
            for (size_t g = g0; g < g1; ++g)
                if (Le16(gen.at(g)) == ref) {
                    if (Le16(gen.at(g) + 2) >= limit) return false;
                    out->insert(Le16(gen.at(g) + 2));
                }
        }
    }
    return true;
}

// The soundfont of the presets `keep` alone, as a file FluidSynth can read.
std::unique_ptr<VirtualFile> PartOf(Soundfont& sf, const std::vector<size_t>& keep, int fd) {
    Table* t = sf.t;
    std::set<uint16_t> insts, samples;
    if (!Referenced(t[kPhdr], 24, t[kPbag], t[kPgen], keep, kGenInstrument, t[kInst].count() - 1, &insts))
        return nullptr;
    const std::vector<size_t> inst_keep(insts.begin(), insts.end());
    if (!Referenced(t[kInst], 20, t[kIbag], t[kIgen], inst_keep, kGenSampleId, t[kShdr].count() - 1, &samples))
        return nullptr;
    // A stereo sample brings its other side.
    for (uint16_t s : std::set<uint16_t>(samples)) {
        const unsigned char* h = t[kShdr].at(s);
        const uint16_t type = Le16(h + 44), link = Le16(h + 42);
        if ((type == 2 || type == 4 || type == 8) && link < t[kShdr].count() - 1) samples.insert(link);
    }
    std::map<uint16_t, uint16_t> inst_no, sample_no;
    for (uint16_t i : insts) inst_no.emplace(i, uint16_t(inst_no.size()));
    for (uint16_t s : samples) sample_no.emplace(s, uint16_t(sample_no.size()));

    std::vector<unsigned char> out[kTables];  // the tables of the part
    if (!CopyLevel(t[kPhdr], 24, t[kPbag], t[kPmod], t[kPgen], keep, kGenInstrument, inst_no, &out[kPhdr]) ||
        !CopyLevel(t[kInst], 20, t[kIbag], t[kImod], t[kIgen], inst_keep, kGenSampleId, sample_no, &out[kInst]))
        return nullptr;

    auto file = std::make_unique<VirtualFile>();
    const uint64_t points = sf.smpl_bytes / 2;
    uint64_t smpl_bytes = 0;
    std::vector<Part> sample_parts;
    for (uint16_t s : samples) {
        std::vector<unsigned char>& shdr = out[kShdr];
        shdr.insert(shdr.end(), t[kShdr].at(s), t[kShdr].at(s) + 46);
        unsigned char* h = &shdr[shdr.size() - 46];
        const uint32_t start = Le32(h + 20), end = Le32(h + 24);
        if (start > end || end > points || (Le16(h + 44) & 0x8010)) return nullptr;  // ROM or compressed
        const uint32_t base = uint32_t(smpl_bytes / 2);
        for (int f = 0; f < 4; ++f) PutLe32(h + 20 + 4 * f, Le32(h + 20 + 4 * f) - start + base);
        const auto link = sample_no.find(Le16(h + 42));
        PutLe16(h + 42, link != sample_no.end() ? link->second : 0);
        sample_parts.push_back({uint64_t(end - start) * 2, nullptr, sf.smpl_at + uint64_t(start) * 2, false});
        sample_parts.push_back({kPadPoints * 2, nullptr, 0, true});
        smpl_bytes += uint64_t(end - start + kPadPoints) * 2;
    }
    out[kShdr].insert(out[kShdr].end(), t[kShdr].at(t[kShdr].count() - 1), t[kShdr].at(t[kShdr].count() - 1) + 46);
    if (smpl_bytes > 0xFFFF0000u) return nullptr;

    std::vector<unsigned char>& pd = file->pdta;
    PutChunkHeader(pd, "LIST", 0);
    pd.insert(pd.end(), {'p', 'd', 't', 'a'});
    for (int k = 0; k < kTables; ++k) {
        PutChunkHeader(pd, t[k].id, out[k].size());
        pd.insert(pd.end(), out[k].begin(), out[k].end());
    }
    PutLe32(&pd[4], uint32_t(pd.size() - 8));

    std::vector<unsigned char>& hd = file->head;
    const uint64_t info_list = 4 + sf.info.size(), sdta_list = 4 + 8 + smpl_bytes;
    PutChunkHeader(hd, "RIFF", 4 + 8 + info_list + 8 + sdta_list + pd.size());
    hd.insert(hd.end(), {'s', 'f', 'b', 'k'});
    PutChunkHeader(hd, "LIST", info_list);
    hd.insert(hd.end(), {'I', 'N', 'F', 'O'});
    hd.insert(hd.end(), sf.info.begin(), sf.info.end());
    PutChunkHeader(hd, "LIST", sdta_list);
    hd.insert(hd.end(), {'s', 'd', 't', 'a'});
    PutChunkHeader(hd, "smpl", smpl_bytes);

    file->Add({hd.size(), hd.data(), 0, false});
    for (const Part& p : sample_parts) file->Add(p);
    file->Add({pd.size(), pd.data(), 0, false});
    file->fd = fd;
    return file;
}

// ---- handing it to FluidSynth's loader ----

// The loader's callbacks see only a file name: the parts being loaded are found by theirs.
std::mutex g_files_mutex;
std::map<std::string, const VirtualFile*> g_files;

struct Handle {
    const VirtualFile* v = nullptr;
    std::FILE* real = nullptr;  // a whole soundfont, read as FluidSynth reads it
    uint64_t pos = 0;
};

void* OpenFile(const char* name) {
    auto h = std::make_unique<Handle>();
    {
        std::lock_guard<std::mutex> lock(g_files_mutex);
        const auto it = g_files.find(name);
        if (it != g_files.end()) h->v = it->second;
    }
    if (!h->v && !(h->real = std::fopen(name, "rb"))) return nullptr;
    return h.release();
}

int ReadFile(void* buf, fluid_long_long_t count, void* handle) {
    auto* h = static_cast<Handle*>(handle);
    if (count < 0) return FLUID_FAILED;
    if (h->real) return std::fread(buf, 1, size_t(count), h->real) == size_t(count) ? FLUID_OK : FLUID_FAILED;
    auto* out = static_cast<unsigned char*>(buf);
    uint64_t want = uint64_t(count);
    if (want > h->v->size || h->pos > h->v->size - want) return FLUID_FAILED;
    uint64_t part_at = 0;
    for (const Part& p : h->v->parts) {
        if (want == 0) break;
        if (h->pos < part_at + p.size) {
            const uint64_t off = h->pos - part_at, n = std::min(want, p.size - off);
            if (p.bytes)
                std::memcpy(out, p.bytes + off, n);
            else if (p.silence)
                std::memset(out, 0, n);
            else if (!ReadAt(h->v->fd, p.file_at + off, out, n))
                return FLUID_FAILED;
            out += n, h->pos += n, want -= n;
        }
        part_at += p.size;
    }
    return want == 0 ? FLUID_OK : FLUID_FAILED;
}

int SeekFile(void* handle, fluid_long_long_t offset, int origin) {
    auto* h = static_cast<Handle*>(handle);
    if (h->real) return fseeko(h->real, off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    const long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? (long long)h->pos : (long long)h->v->size;
    if (base + offset < 0) return FLUID_FAILED;
    h->pos = uint64_t(base + offset);
    return FLUID_OK;
}

fluid_long_long_t TellFile(void* handle) {
    auto* h = static_cast<Handle*>(handle);
    return h->real ? fluid_long_long_t(ftello(h->real)) : fluid_long_long_t(h->pos);
}

int CloseFile(void* handle) {
    auto* h = static_cast<Handle*>(handle);
    if (h->real) std::fclose(h->real);
    delete h;
    return FLUID_OK;
}

int CountPresets(fluid_synth_t* synth, int sfont_id) {
    fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth, sfont_id);
    int n = 0;
    if (!sfont) return 0;
    fluid_sfont_iteration_start(sfont);
    while (fluid_sfont_iteration_next(sfont)) ++n;
    return n;
}

// FluidSynth's own complaints go to its log; what it tries after its SoundFont loader fails
// (a DLS reader) prints on stderr.
int QuietLoad(fluid_synth_t* synth, const std::string& name, bool reset_presets) {
    QuietStderr quiet;
    return fluid_synth_sfload(synth, name.c_str(), reset_presets);
}

}  // namespace

SoundfontPresets::SoundfontPresets(fluid_synth_t* synth, std::string path) : synth_(synth), path_(std::move(path)) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(fluid_synth_get_settings(synth));
    if (!loader) return;  // FluidSynth's own loader reads the whole file
    fluid_sfloader_set_callbacks(loader, OpenFile, ReadFile, SeekFile, TellFile, CloseFile);
    fluid_synth_add_sfloader(synth, loader);
}

bool SoundfontPresets::LoadWhole(bool reset_presets) {
    const int id = QuietLoad(synth_, path_, reset_presets);
    if (id == FLUID_FAILED) return false;
    whole_ = true;
    presets_loaded_ += CountPresets(synth_, id);
    return true;
}

bool SoundfontPresets::Load(const std::optional<PresetSet>& wanted, bool reset_presets) {
    if (whole_) return true;
    if (wanted && presets_loaded_ > 0 && std::includes(asked_.begin(), asked_.end(), wanted->begin(), wanted->end()))
        return true;
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    Soundfont sf;
    if (fd < 0 || !ReadSoundfont(fd, &sf)) {
        if (fd >= 0) close(fd);
        return LoadWhole(reset_presets);
    }
    std::vector<size_t> keep;
    for (size_t i = 0; i + 1 < sf.t[kPhdr].count(); ++i) {
        const PresetId id = IdOf(sf.t[kPhdr], i);
        if (!asked_.count(id) && (!wanted || wanted->count(id))) keep.push_back(i);
    }
    // Everything, or nothing of use yet: the file as it is, with FluidSynth's own verdict.
    if (!wanted || (keep.empty() && presets_loaded_ == 0)) {
        close(fd);
        return LoadWhole(reset_presets);
    }
    asked_.insert(wanted->begin(), wanted->end());
    if (keep.empty()) {
        close(fd);
        return true;
    }
    std::unique_ptr<VirtualFile> part = PartOf(sf, keep, fd);
    if (!part) {
        close(fd);
        return LoadWhole(reset_presets);
    }
    static std::atomic<int> serial{0};
    const std::string name = path_ + "#part" + std::to_string(++serial);
    {
        std::lock_guard<std::mutex> lock(g_files_mutex);
        g_files[name] = part.get();
    }
    const int id = QuietLoad(synth_, name, reset_presets);
    {
        std::lock_guard<std::mutex> lock(g_files_mutex);
        g_files.erase(name);
    }
    if (id == FLUID_FAILED) return LoadWhole(reset_presets);
    presets_loaded_ += CountPresets(synth_, id);
    return true;
}

}  // namespace plat

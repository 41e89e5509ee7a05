// The length of a Standard MIDI File, read the way a sequencer plays it: every track from
// tick 0, the tempo changes of all tracks merged into one map, the piece ending with the
// last event of any track (its End of Track included).
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media.h"

namespace plat {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("MIDI file: " + why); }

class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    bool done() const { return pos_ >= n_; }
    size_t left() const { return n_ - pos_; }
    unsigned Byte(const char* what) {
        if (pos_ >= n_) Fail(std::string("truncated ") + what);
        return p_[pos_++];
    }
    unsigned Peek() const { return p_[pos_]; }
    uint32_t Be(int bytes, const char* what) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | Byte(what);
        return v;
    }
    // A variable-length quantity: at most four bytes, 28 bits.
    uint32_t Vlq(const char* what) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned b = Byte(what);
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        Fail(std::string("overlong number in ") + what);
    }
    void Skip(size_t k, const char* what) {
        if (k > left()) Fail(std::string("truncated ") + what);
        pos_ += k;
    }
    const unsigned char* Here() const { return p_ + pos_; }

private:
    const unsigned char* p_;
    size_t n_;
    size_t pos_ = 0;
};

struct Tempo {
    uint64_t tick;
    uint32_t us_per_quarter;
};

// Walks one track chunk; returns the tick of its last event and adds its tempo changes.
uint64_t ReadTrack(Reader r, std::vector<Tempo>* tempos) {
    uint64_t tick = 0;
    unsigned status = 0;  // running status; 0 = none yet
    while (!r.done()) {
        tick += r.Vlq("event time");
        unsigned b = r.Byte("event");
        if (b == 0xFF) {
            unsigned type = r.Byte("meta event");
            uint32_t len = r.Vlq("meta event");
            if (type == 0x51) {
                if (len != 3) Fail("bad tempo event");
                const unsigned char* d = r.Here();
                r.Skip(3, "tempo event");
                uint32_t us = uint32_t(d[0]) << 16 | uint32_t(d[1]) << 8 | d[2];
                if (us == 0) Fail("zero tempo");
                tempos->push_back({tick, us});
            } else {
                r.Skip(len, "meta event");
            }
            if (type == 0x2F) return tick;  // End of Track: anything after it is not played
        } else if (b == 0xF0 || b == 0xF7) {
            // Running status is kept across system and meta events, as players do.
            r.Skip(r.Vlq("system exclusive"), "system exclusive");
        } else if (b >= 0xF0) {
            Fail("unexpected status byte in track");
        } else {
            unsigned data_bytes;
            if (b & 0x80) {
                status = b;
                data_bytes = (status & 0xE0) == 0xC0 ? 1 : 2;  // program change, channel pressure
            } else {
                if (!status) Fail("running status without a status byte");
                data_bytes = (status & 0xE0) == 0xC0 ? 0 : 1;  // `b` was the first data byte
            }
            for (unsigned i = 0; i < data_bytes; ++i) {
                if (r.Byte("channel message") & 0x80) Fail("status byte inside a channel message");
            }
        }
    }
    return tick;  // no End of Track: the chunk's end closes the track
}

}  // namespace

double MidiLengthMs(const std::vector<unsigned char>& smf) {
    Reader file(smf.data(), smf.size());
    if (smf.size() < 14 || file.Be(4, "header") != 0x4D546864) Fail("no MThd header");  // "MThd"
    uint32_t header_len = file.Be(4, "header");
    if (header_len < 6) Fail("header too short");
    unsigned format = file.Be(2, "header");
    unsigned ntracks = file.Be(2, "header");
    unsigned division = file.Be(2, "header");
    file.Skip(header_len - 6, "header");
    if (format > 2) Fail("unknown format " + std::to_string(format));
    if (ntracks == 0) Fail("no tracks");
    if (format == 0 && ntracks != 1) Fail("format 0 with more than one track");
    if (division == 0) Fail("zero time division");
    // The synthesizer's player has no SMPTE timing; such a file would not play.
    if (division & 0x8000) Fail("SMPTE time division is not supported");

    std::vector<Tempo> tempos;
    uint64_t end_tick = 0;
    unsigned found = 0;
    while (found < ntracks) {
        if (file.left() < 8) Fail("missing track " + std::to_string(found + 1) + " of " + std::to_string(ntracks));
        uint32_t id = file.Be(4, "chunk");
        uint32_t len = file.Be(4, "chunk");
        if (len > file.left()) Fail("truncated chunk");
        const unsigned char* body = file.Here();
        file.Skip(len, "chunk");
        if (id != 0x4D54726B) continue;  // not "MTrk": chunks of other kinds are skipped
        end_tick = std::max(end_tick, ReadTrack(Reader(body, len), &tempos));
        ++found;
    }

    // Tempo changes in tick order; of several at one tick the last read wins.
    std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    double us = 0;
    uint64_t at = 0;
    uint32_t tempo = 500000;  // 120 beats per minute until the first tempo event
    for (const Tempo& t : tempos) {
        if (t.tick >= end_tick) break;
        us += static_cast<double>(t.tick - at) * tempo / division;
        at = t.tick;
        tempo = t.us_per_quarter;
    }
    us += static_cast<double>(end_tick - at) * tempo / division;
    return us / 1000.0;
}

}  // namespace plat

#include "platform/audio/midi_presets.h"

#include <cstring>

#include "platform/audio/smf.h"

namespace plat {

std::optional<PiecePresets> ReadPiecePresets(const std::vector<unsigned char>& smf) {
    const size_t n = smf.size();
    if (n < 14 || std::memcmp(smf.data(), "MThd", 4) != 0) return std::nullopt;
    // Every value each channel's bank select and program change take, in any order: tracks
    // interleave in time, and a loop restart keeps the state the end left.
    std::set<int> msb[16], lsb[16], programs[16];
    bool sysex = false, notes[16] = {};
    for (size_t at = 8 + size_t(Be32(&smf[4])); at < n;) {
        if (n - at < 8) return std::nullopt;
        const size_t len = Be32(&smf[at + 4]);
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
            if (kind == 0x90 && smf[p + 1] > 0) notes[ch] = true;
            p += bytes;
        }
    }
    PiecePresets out;
    // What a channel playing notes asks for: its programs, from the banks its high byte
    // selects (FluidSynth's default style), the drum channel's from the drum bank.
    for (int ch = 0; ch < 16; ++ch) {
        if (!notes[ch]) continue;
        std::set<int> banks = ch == 9 ? std::set<int>{128} : msb[ch];
        if (banks.empty()) banks.insert(0);
        for (int bank : banks) {
            if (programs[ch].empty()) out.named.insert({bank, 0});
            for (int prog : programs[ch]) out.named.insert({bank, prog});
        }
    }
    // After a reset every channel plays program 0 of bank 0, the drum channel the drum bank's;
    // a preset missing from the soundfont falls back to bank 0, then to program 0.
    out.reachable = {{0, 0}, {128, 0}};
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
            out.reachable.insert({0, prog});
            for (int bank : banks) out.reachable.insert({bank, prog});
        }
    }
    return out;
}

std::optional<PresetSet> PresetsOfPiece(const std::vector<unsigned char>& smf) {
    auto p = ReadPiecePresets(smf);
    if (!p) return std::nullopt;
    return std::move(p->reachable);
}

}  // namespace plat

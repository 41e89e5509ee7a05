// Reads the written notation of music_notation.h and writes Standard MIDI Files.
#include "music_notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace assetgen::music {
namespace {

// kWhole is the tick length of a whole note; ParseLength divides it by the written length.
constexpr int kQ = kTicksPerQuarter;
constexpr int kWhole = 4 * kQ;
// A thirty-second note, for drum hits. The drum synthesiser ignores note length, but each hit
// still needs an off event.
constexpr int kDrumNoteLength = kQ / 8;
// SpanRoot tries octaves of the bass pitch class only from the instrument's lowest key up to this
// many semitones above it.
constexpr int kBassRange = 19;  // semitones above an instrument's lowest bass note

// Each parse and layout error ends here, as "music <where>: <what>", where `where` names the
// piece, section and instrument.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("music " + where + ": " + what);
}

// Tokens split at blanks; a "[...]" group stays one token and "|" is always a token.
std::vector<std::string> Tokens(const std::string& s) {
    // Example: "C4/8 [C4 E4]/4|r" gives "C4/8", "[C4 E4]/4", "|" and "r". Blanks and "|" inside
    // brackets do not split a token.
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    for (char c : s) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (depth == 0 && (std::isspace(static_cast<unsigned char>(c)) || c == '|')) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (c == '|') out.emplace_back("|");
            continue;
        }
        cur += c;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// %g drops trailing zeros, so bar and beat counts in messages read "3" or "2.5".
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Only upper-case letters are notes, which leaves lower-case "r", "c" and "b" free for rests and
// chart items.
int PitchClassOf(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// "F#4", "Bb3", "C-1": the MIDI key number.
int ParsePitch(const std::string& s, const std::string& where) {
    // Example: "F#4" gives 5 + 1 = 6 and (4 + 1) × 12 + 6 = 66. "Bb3" gives 58, and "C-1" gives 0.
    // Accidentals may be stacked.
    if (s.empty() || PitchClassOf(s[0]) < 0) Fail(where, "not a note: \"" + s + "\"");
    int semis = PitchClassOf(s[0]);
    std::size_t i = 1;
    for (; i < s.size() && (s[i] == '#' || s[i] == 'b'); ++i) semis += s[i] == '#' ? 1 : -1;
    if (i >= s.size()) Fail(where, "note without octave: \"" + s + "\"");
    int octave = 0;
    try {
        std::size_t used = 0;
        // std::stoi accepts a leading minus, which is what lets octave -1 parse; `used` rejects
        // trailing characters.
        octave = std::stoi(s.substr(i), &used);
        if (i + used != s.size()) Fail(where, "not a note: \"" + s + "\"");
    } catch (const std::invalid_argument&) {
        Fail(where, "not a note: \"" + s + "\"");
    }
    const int key = (octave + 1) * 12 + semis;
    // A spelling such as "Cb-1" reaches -1 and is refused here.
    if (key < 0 || key > 127) Fail(where, "note out of range: \"" + s + "\"");
    return key;
}

// "4", "8.", "8t", "2+8": a length in ticks.
int ParseLength(const std::string& s, const std::string& where) {
    // Parts are summed: "2+8" is 2 kQ + kQ / 2. Each dot adds half the previous addition, so "4."
    // is kQ + kQ / 2. A "t" then takes two thirds of the dotted total, so "8t" is kQ / 3,
    // truncated by integer division.
    int total = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j == i) Fail(where, "bad length \"" + s + "\"");
        const int base = std::stoi(s.substr(i, j - i));
        if (base != 1 && base != 2 && base != 4 && base != 8 && base != 16 && base != 32)
            Fail(where, "bad length \"" + s + "\"");
        int ticks = kWhole / base;
        int part = ticks;
        for (; j < s.size() && s[j] == '.'; ++j) {
            part /= 2;
            ticks += part;
        }
        if (j < s.size() && s[j] == 't') {
            ticks = ticks * 2 / 3;
            ++j;
        }
        total += ticks;
        if (j < s.size()) {
            if (s[j] != '+') Fail(where, "bad length \"" + s + "\"");
            ++j;
        }
        i = j;
    }
    return total;
}

// One written item: a head ("C5", "[C4 E4]", "r", "c", "R", ...), its length and its marks.
struct Item {
    std::string head;
    // Callers keep the last given length when this is 0, so lengths carry forward from item to
    // item.
    int length = 0;  // 0: not given
    bool short_ = false, held = false, accent = false;
};

Item ParseItem(std::string tok, const std::string& where) {
    Item it;
    // Marks are stripped from the end in any order and combination, so "C5/8'^" is both short and
    // accented.
    while (!tok.empty() && (tok.back() == '\'' || tok.back() == '_' || tok.back() == '^')) {
        if (tok.back() == '\'') it.short_ = true;
        if (tok.back() == '_') it.held = true;
        if (tok.back() == '^') it.accent = true;
        tok.pop_back();
    }
    std::size_t slash = tok.rfind('/');
    // The last slash counts as a length only when no "]" follows it, so a slash inside a bracketed
    // chord never becomes a length.
    if (slash != std::string::npos && tok.find(']', slash) == std::string::npos) {
        it.length = ParseLength(tok.substr(slash + 1), where);
        tok.resize(slash);
    }
    if (tok.empty()) Fail(where, "empty item");
    it.head = tok;
    return it;
}

int Dynamic(const std::string& mark, const std::string& where) {
    static const std::map<std::string, int> kDyn = {{"ppp", 30}, {"pp", 42}, {"p", 56}, {"mp", 70},
                                                    {"mf", 84},  {"f", 98},  {"ff", 110}, {"fff", 122}};
    if (auto it = kDyn.find(mark); it != kDyn.end()) return it->second;
    if (mark.size() > 1 && mark[0] == 'v') return std::stoi(mark.substr(1));
    Fail(where, "unknown loudness \"!" + mark + "\"");
}

// `none` stays true only for "N.C.", and such spans sound nothing. Intervals may pass 12, as with
// 14 for the ninth.
struct Chord {
    bool none = true;
    int root = 0;  // pitch classes
    int bass = 0;
    std::vector<int> intervals;  // from the root, in chord order
};

// Example: "Am7/G" gives root 9, intervals {0, 3, 7, 10} and bass 7. Plain "C" has the empty
// quality, a major triad. "Cb" wraps to 11 through (pc + 12) % 12.
Chord ParseChord(const std::string& sym, const std::string& where) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},           {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},        {"sus4", {0, 5, 7}},        {"sus2", {0, 2, 7}},
        {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},       {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},      {"m7b5", {0, 3, 6, 10}},
        {"dim7", {0, 3, 6, 9}},    {"7sus4", {0, 5, 7, 10}},   {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},  {"mmaj7", {0, 3, 7, 11}},   {"7b9", {0, 4, 7, 10, 13}},
        {"aug7", {0, 4, 8, 10}},   {"69", {0, 4, 7, 9, 14}}};
    Chord c;
    if (sym == "N.C.") return c;
    auto note_class = [&](const std::string& s, std::size_t& i) {
        if (i >= s.size() || PitchClassOf(s[i]) < 0) Fail(where, "bad chord \"" + sym + "\"");
        int pc = PitchClassOf(s[i++]);
        // Chord roots take at most one accidental, unlike ParsePitch.
        if (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
        return (pc + 12) % 12;
    };
    std::size_t i = 0;
    c.none = false;
    c.root = note_class(sym, i);
    std::size_t end = sym.find('/', i);
    const std::string quality = sym.substr(i, end == std::string::npos ? std::string::npos : end - i);
    auto q = kQualities.find(quality);
    if (q == kQualities.end()) Fail(where, "unknown chord quality in \"" + sym + "\"");
    c.intervals = q->second;
    c.bass = c.root;
    if (end != std::string::npos) {
        std::size_t j = end + 1;
        c.bass = note_class(sym, j);
        if (j != sym.size()) Fail(where, "bad chord \"" + sym + "\"");
    }
    return c;
}

struct ChordSpan {
    int start, end;
    Chord chord;
};

// The chart of one section as spans of time from `origin`.
std::vector<ChordSpan> ParseChart(const std::string& chart, int origin, int bar_ticks, int& bars_out,
                                  const std::string& where) {
    // The chart "| C | G7 |" splits into " ", " C ", " G7 ", " "; the blank first and last pieces
    // are dropped, leaving two bars.
    std::vector<ChordSpan> spans;
    std::vector<std::string> bar_text;
    std::string cur;
    for (char c : chart) {
        if (c == '|') {
            bar_text.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    bar_text.push_back(cur);
    auto blank = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    };
    if (!bar_text.empty() && blank(bar_text.front())) bar_text.erase(bar_text.begin());
    if (!bar_text.empty() && blank(bar_text.back())) bar_text.pop_back();
    if (bar_text.empty()) Fail(where, "empty chart");

    // Storing beat counts alongside the chords lets a "%" bar repeat the previous bar's rhythm
    // exactly.
    std::vector<std::pair<Chord, int>> prev;  // chord, beats (0 = share)
    int bar = 0;
    for (const std::string& text : bar_text) {
        std::vector<std::pair<Chord, int>> chords;
        std::vector<std::string> toks = Tokens(text);
        if (toks.size() == 1 && toks[0] == "%") {
            if (prev.empty()) Fail(where, "\"%\" in the first bar");
            chords = prev;
        } else {
            for (const std::string& t : toks) {
                std::size_t colon = t.find(':');
                int beats = colon == std::string::npos ? 0 : std::stoi(t.substr(colon + 1));
                chords.emplace_back(ParseChord(t.substr(0, colon), where), beats);
            }
        }
        if (chords.empty()) Fail(where, "empty bar " + std::to_string(bar + 1));
        // "C:2 F G" in a 4-beat bar gives 2 kQ to C, leaving 2 kQ shared by F and G, kQ each. The
        // share must divide exactly, and a bar with no shared chords must be filled exactly.
        int given = 0, shared = 0;
        for (auto& [ch, beats] : chords) {
            given += beats * kQ;
            if (beats == 0) ++shared;
        }
        const int rest = bar_ticks - given;
        if (rest < 0 || (shared == 0 && rest != 0) || (shared > 0 && rest % shared != 0))
            Fail(where, "chord lengths do not fill bar " + std::to_string(bar + 1));
        // Bars are laid end to end from `origin`, so the spans are contiguous and sorted by start,
        // which SpanAt's binary search relies on.
        int t = origin + bar * bar_ticks;
        for (auto& [ch, beats] : chords) {
            const int len = beats ? beats * kQ : rest / shared;
            spans.push_back({t, t + len, ch});
            t += len;
        }
        prev = chords;
        ++bar;
    }
    bars_out = bar;
    return spans;
}

// Absolute ticks. `gate` is the fraction of the written length that sounds, and `velocity` is
// before loudness, jitter and accent are added.
struct Note {
    int start, end;  // written, before swing and gate
    int key;
    int velocity;
    double gate;
};

// 32-bit FNV-1a. Zero is mapped to 1 because a xorshift state of zero would stay zero for ever.
std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

// Small deterministic variation, so repeated notes do not sound machine-made.
class Jitter {
public:
    explicit Jitter(std::uint32_t seed) : s_(seed) {}
    // A xorshift32 step, reduced to -span..span; Next(3) yields -3 to 3.
    int Next(int span) {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<int>(s_ % static_cast<std::uint32_t>(2 * span + 1)) - span;
    }

private:
    std::uint32_t s_;
};

// Metric stress from the written start: +6 on the downbeat, +2 on other beats, and -3 off the
// beat.
int Accent(int t, int bar_ticks) {
    const int in_bar = t % bar_ticks;
    if (in_bar == 0) return 6;
    if (in_bar % kQ == 0) return 2;
    return -3;
}

// Pitch class `pc` at the nearest key above (up = true) or below `from`, never equal.
int Above(int from, int pc) {
    // From 60, pitch class 0 gives 72 and 7 gives 67; Below(60, 7) gives 55.
    int d = ((pc - from) % 12 + 12) % 12;
    return from + (d == 0 ? 12 : d);
}
int Below(int from, int pc) {
    int d = ((from - pc) % 12 + 12) % 12;
    return from - (d == 0 ? 12 : d);
}

// The semitone offset of a degree from the root, taking the first listed option present in the
// chord. '3' tries minor, major, sus4 and then sus2. A missing seventh falls back to 12, the
// root's octave.
int Degree(const Chord& c, char which) {
    auto has = [&](std::initializer_list<int> options, int fallback) {
        for (int o : options)
            if (std::find(c.intervals.begin(), c.intervals.end(), o) != c.intervals.end()) return o;
        return fallback;
    };
    switch (which) {
        case '3': return has({3, 4, 5, 2}, 4);
        case '5': return has({7, 6, 8}, 7);
        case '7': return has({10, 11, 9}, 12);
        case '6': return has({9, 8}, 9);
        case '2': return 2;
        default: return 0;
    }
}

// Lays out the form once in the constructor. Write then builds a conductor track and one track per
// instrument. The mutable fields are per-track caches that InstrumentTrack resets, so tracks are
// built one at a time.
class PieceWriter {
public:
    explicit PieceWriter(const Piece& p) : p_(p), bar_ticks_(p.beats * kQ) {
        if (p.beats < 1) Fail(p.file, "bad metre");
        int t = 0;
        // A section may appear more than once in the form, and each placement parses its own chart
        // at its own start time. With duplicate names, the last matching section wins.
        for (const std::string& name : Tokens(p.form)) {
            const Section* s = nullptr;
            for (const Section& cand : p.sections)
                if (cand.name == name) s = &cand;
            if (!s) Fail(p.file, "the form names a missing section \"" + name + "\"");
            int bars = 0;
            Placed pl{s, t, 0, 0, 0};
            pl.first_span = static_cast<int>(spans_.size());
            auto spans = ParseChart(s->chart, t, bar_ticks_, bars, p.file + "/" + s->name + " chart");
            spans_.insert(spans_.end(), spans.begin(), spans.end());
            pl.bars = bars;
            pl.end = t + bars * bar_ticks_;
            placed_.push_back(pl);
            t = pl.end;
        }
        if (placed_.empty()) Fail(p.file, "empty form");
        total_ = t;
    }

    // A format-1 Standard MIDI File: a 6-byte MThd with format 1, the track count and kQ ticks per
    // quarter, then one MTrk per track.
    std::vector<std::uint8_t> Write() {
        std::vector<std::vector<Event>> tracks;
        tracks.push_back(ConductorTrack());
        for (std::size_t i = 0; i < p_.instruments.size(); ++i) tracks.push_back(InstrumentTrack(i));

        std::vector<std::uint8_t> out;
        auto put32 = [&](std::uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
        };
        auto put16 = [&](int v) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        };
        out.insert(out.end(), {'M', 'T', 'h', 'd'});
        put32(6);
        put16(1);
        put16(static_cast<int>(tracks.size()));
        put16(kQ);
        for (auto& events : tracks) {
            // Ties at one tick resolve to set-up, then note-offs, then note-ons, so a repeated key
            // ending at t cannot cut off the same key starting at t.
            std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
                return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
            });
            std::vector<std::uint8_t> body;
            int last = 0;
            for (const Event& e : events) {
                // Delta times from the previous event; the sort keeps them non-negative.
                PutVarLen(body, e.tick - last);
                last = e.tick;
                body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            }
            // Each track's end marker sits at the piece's full length, even when its last note
            // ends sooner.
            PutVarLen(body, total_ - last);
            body.insert(body.end(), {0xFF, 0x2F, 0x00});
            out.insert(out.end(), {'M', 'T', 'r', 'k'});
            put32(static_cast<std::uint32_t>(body.size()));
            out.insert(out.end(), body.begin(), body.end());
        }
        return out;
    }

private:
    struct Placed {
        const Section* section;
        int start, end, bars, first_span;
    };
    struct Event {
        int tick;
        int order;  // set-up, then note-offs, then note-ons
        std::vector<std::uint8_t> bytes;
    };

    // Seven bits a byte, most significant first, with the high bit set on every byte but the last:
    // 200 becomes 0x81 0x48.
    static void PutVarLen(std::vector<std::uint8_t>& out, int v) {
        std::uint8_t buf[5];
        int n = 0;
        buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
        while (v >>= 7) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
        while (n) out.push_back(buf[--n]);
    }

    static Event Meta(int tick, int type, const std::vector<std::uint8_t>& data) {
        Event e{tick, 0, {0xFF, static_cast<std::uint8_t>(type)}};
        PutVarLen(e.bytes, static_cast<int>(data.size()));
        e.bytes.insert(e.bytes.end(), data.begin(), data.end());
        return e;
    }

    static Event Text(int type, const std::string& s) {
        return Meta(0, type, std::vector<std::uint8_t>(s.begin(), s.end()));
    }

    std::vector<Event> ConductorTrack() const {
        std::vector<Event> ev;
        ev.push_back(Text(0x03, p_.title));
        // Time signature: `beats` over a quarter (2 = 2^2), 24 MIDI clocks a click, eight
        // thirty-seconds a quarter.
        ev.push_back(Meta(0, 0x58, {static_cast<std::uint8_t>(p_.beats), 2, 24, 8}));
        // -1 never equals a tempo, so the first placement always writes one. Later placements
        // write one only when the tempo changes, and a section bpm of 0 or below uses the piece's
        // bpm.
        double current = -1;
        for (const Placed& pl : placed_) {
            const double bpm = pl.section->bpm > 0 ? pl.section->bpm : p_.bpm;
            if (bpm == current) continue;
            current = bpm;
            // Microseconds per quarter: 120 bpm gives 500000, stored in 3 bytes.
            const auto us = static_cast<std::uint32_t>(std::lround(60000000.0 / bpm));
            ev.push_back(Meta(pl.start, 0x51, {static_cast<std::uint8_t>(us >> 16),
                                               static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)}));
            ev.back().order = 0;
        }
        return ev;
    }

    const std::string* PartOf(const Section& s, const std::string& instrument) const {
        for (const auto& [name, part] : s.parts)
            if (name == instrument) return &part;
        return nullptr;
    }

    const Instrument* InstrumentNamed(const std::string& name) const {
        for (const Instrument& in : p_.instruments)
            if (in.name == name) return &in;
        return nullptr;
    }

    // Index of the span sounding at `t`; for `t` at the very end, the first span again when
    // the piece loops, else the last.
    int SpanAt(int t) const {
        // Asking at total_ means asking for the chord after the last one, which is the opening
        // chord of a looping piece.
        if (t >= total_) return p_.loops ? 0 : static_cast<int>(spans_.size()) - 1;
        // The first span starting after t, minus one, is the span containing t.
        auto it = std::upper_bound(spans_.begin(), spans_.end(), t,
                                   [](int v, const ChordSpan& s) { return v < s.start; });
        return static_cast<int>(it - spans_.begin()) - 1;
    }

    int SwingTime(int t) const {
        // Only positions exactly on the half beat move. Swing 2/3 puts them two thirds into the
        // beat; 0.5 is straight.
        if (p_.swing == 0.5 || t % kQ != kQ / 2) return t;
        return t - kQ / 2 + static_cast<int>(std::lround(kQ * p_.swing));
    }

    void LineNotes(const std::string& text, const Placed& pl, int transpose, double gate,
                   std::vector<Note>& out, const std::string& where) const {
        // t runs from the section start. Length starts at a quarter and dynamic at mf (84), and
        // both carry forward until changed.
        int t = 0;
        int len = kQ;
        int dyn = 84;
        const int length = pl.end - pl.start;
        for (const std::string& tok : Tokens(text)) {
            if (tok == "|") {
                if (t % bar_ticks_ != 0)
                    Fail(where, "bar line at beat " + Number(1.0 + (t % bar_ticks_) / double(kQ)) + " of bar " +
                                    std::to_string(t / bar_ticks_ + 1));
                continue;
            }
            if (tok[0] == '!') {
                dyn = Dynamic(tok.substr(1), where);
                continue;
            }
            Item it = ParseItem(tok, where);
            if (it.length) len = it.length;
            // Checked before any note is added, so no note can reach past the section.
            if (t + len > length) Fail(where, "the part runs past the end of the section");
            std::vector<int> keys;
            if (it.head == "r") {
            } else if (it.head.front() == '[') {
                if (it.head.back() != ']') Fail(where, "unclosed chord \"" + it.head + "\"");
                for (const std::string& n : Tokens(it.head.substr(1, it.head.size() - 2)))
                    keys.push_back(ParsePitch(n, where));
            } else {
                keys.push_back(ParsePitch(it.head, where));
            }
            // Duplicate keys in a bracket are dropped, so one key never sounds twice at once.
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            // A short mark halves the sounding length, a held mark sounds it in full, and
            // otherwise the instrument's gate applies.
            const double g = it.short_ ? 0.5 : it.held ? 1.0 : gate;
            for (int k : keys)
                out.push_back({pl.start + t, pl.start + t + len, k + transpose, dyn + (it.accent ? 14 : 0), g});
            t += len;
        }
        // A part must fill its section exactly; a shortfall fails here, an overrun at the check
        // above.
        if (t != length)
            Fail(where, "the part lasts " + Number(t / double(bar_ticks_)) + " bars, the section " +
                            std::to_string(pl.bars));
    }

    // Voicing of a chord for a Comp instrument, led smoothly from the previous one.
    std::vector<int> Voice(const Chord& c, const Instrument& in, double& centre) const {
        std::vector<int> iv = c.intervals;
        // With too many tones, the fifth is dropped first, then the last intervals: C9 {0, 4, 7,
        // 10, 14} in 4 voices becomes {0, 4, 10, 14}.
        if (static_cast<int>(iv.size()) > in.voices) {
            auto fifth = std::find(iv.begin(), iv.end(), 7);
            if (fifth != iv.end()) iv.erase(fifth);
        }
        while (static_cast<int>(iv.size()) > in.voices) iv.pop_back();
        std::vector<int> best;
        double best_score = 1e9;
        const double target = centre > 0 ? centre : (in.low + in.high) / 2.0;
        // Each chord tone in turn is tried as the lowest. It sits at the first key of its class at
        // or above `low`, and each next tone is the first one strictly above.
        for (std::size_t r = 0; r < iv.size(); ++r) {
            // Inversion r: its lowest tone at or just over `low`, the others stacked closely.
            std::vector<int> v;
            int key = Above(in.low - 1, (c.root + iv[r]) % 12);
            v.push_back(key);
            for (std::size_t k = 1; k < iv.size(); ++k) {
                key = Above(key, (c.root + iv[(r + k) % iv.size()]) % 12);
                v.push_back(key);
            }
            // Once a candidate exists, voicings above `high` are skipped; if the first one is too
            // high, it is kept with a 100-point penalty.
            if (v.back() > in.high && !best.empty()) continue;
            double mean = 0;
            for (int x : v) mean += x;
            mean /= v.size();
            // The target is the previous voicing's mean, or the middle of the range the first
            // time, so successive chords move as little as possible.
            const double score = std::abs(mean - target) + (v.back() > in.high ? 100 : 0);
            if (score < best_score) {
                best_score = score;
                best = v;
            }
        }
        double mean = 0;
        for (int x : best) mean += x;
        centre = mean / best.size();
        return best;
    }

    // The bass note of span `si`: the octave nearest to the previous chord's bass note within
    // the instrument's range, fixed once chosen, so that every note of the span and the
    // approach into it agree.
    int SpanRoot(int si, const Instrument& in) const {
        // Memoised per span, so a look-ahead from an approach note and the span itself later
        // agree. Example: low 28, pitch class 7, last root 40: candidates 31 and 43 (up to 47),
        // and 43 is chosen.
        if (auto it = roots_.find(si); it != roots_.end()) return it->second;
        const int pc = spans_[si].chord.bass;
        int best = Above(in.low - 1, pc);
        for (int k = best; k <= in.low + kBassRange; k += 12)
            if (std::abs(k - last_root_) < std::abs(best - last_root_)) best = k;
        roots_[si] = best;
        // Also moves on when a later span is only looked ahead to, so leading continues from the
        // chord being approached.
        last_root_ = best;
        return best;
    }

    // The note that leads from `from` into `target`: a half step beside it, or its fifth when
    // that lies nearer, never `from` again.
    static int Approach(int from, int target) {
        // From 40 into 45, the candidates are 44, 46, 52 and 40. 40 equals `from` and is skipped,
        // so 44 wins; ties keep the earlier candidate.
        int best = -1;
        for (int c : {target - 1, target + 1, target + 7, target - 5})
            if (c != from && (best < 0 || std::abs(c - from) < std::abs(best - from))) best = c;
        return best;
    }

    // A chord degree above the bass note; where it would double the bass of a slash chord,
    // the chord's own root instead.
    int DegreeAbove(const Chord& c, char which, int root) const {
        // For Am/G, degree '7' is pitch class 7, which equals the bass, so A is taken instead.
        int pc = (c.root + Degree(c, which)) % 12;
        if (pc == c.bass && c.bass != c.root) pc = c.root;
        return Above(root, pc);
    }

    void ChartNotes(const Instrument& in, const std::string& pattern, const Placed& pl, std::vector<Note>& out,
                    double& centre, int& last_bass, const std::string& where) const {
        // "walk" replaces the pattern with a generated walking line.
        if (pattern == "walk") {
            WalkNotes(in, pl, out, last_bass);
            return;
        }
        std::vector<Item> items;
        int len = kQ;
        int cycle = 0;
        for (const std::string& tok : Tokens(pattern)) {
            if (tok == "|") continue;
            Item it = ParseItem(tok, where);
            if (it.length) len = it.length;
            it.length = len;
            cycle += len;
            items.push_back(it);
        }
        if (items.empty() || cycle <= 0) Fail(where, "empty pattern");
        int t = pl.start;
        std::size_t i = 0;
        // Pattern items repeat through the section. The last item is cut at the section end, and
        // each item is split at chord changes so every piece takes its own span's chord. Rests and
        // N.C. spans sound nothing.
        while (t < pl.end) {
            const Item& it = items[i];
            i = (i + 1) % items.size();
            int stop = std::min(t + it.length, pl.end);
            for (int a = t; a < stop;) {
                const int si = SpanAt(a);
                const ChordSpan& span = spans_[si];
                const int b = std::min(stop, span.end);
                if (!span.chord.none && it.head != "r") {
                    const double g = it.short_ ? 0.5 : it.held ? 1.0 : in.gate;
                    // A fixed base of 84 plus accent; loudness, jitter and metric stress are added
                    // in InstrumentTrack.
                    const int vel = 84 + (it.accent ? 14 : 0);
                    for (int k : ChartKeys(in, it.head, span.chord, si, b, centre, last_bass, where))
                        out.push_back({a, b, k, vel, g});
                }
                a = b;
            }
            t = stop;
        }
    }

    std::vector<int> ChartKeys(const Instrument& in, const std::string& head, const Chord& c, int span_index,
                               int end, double& centre, int& last_bass, const std::string& where) const {
        std::vector<int> keys;
        if (in.role == Role::Comp) {
            // Comp voicing is recomputed only when the span changes, so several items in one chord
            // share the same voicing and `centre` moves once per chord.
            if (voiced_span_ != span_index) {
                voicing_ = Voice(c, in, centre);
                voiced_span_ = span_index;
            }
            const auto& v = voicing_;
            if (head == "c") return v;
            if (head == "b") return {Below(v.front(), c.bass)};
            // Digits index the voicing and wrap up an octave: with 3 voices, "5" gives n = 4,
            // which is v[1] + 12.
            if (head.size() == 1 && head[0] >= '1' && head[0] <= '9') {
                const int n = head[0] - '1';
                const int sz = static_cast<int>(v.size());
                return {v[n % sz] + 12 * (n / sz)};
            }
            Fail(where, "unknown chord pattern item \"" + head + "\"");
        }
        const int root = SpanRoot(span_index, in);
        int key;
        if (head == "R") key = root;
        else if (head == "8") key = root + 12;
        else if (head == "F") key = Below(root, (c.root + 7) % 12);
        else if (head == "A") {
            // When the item ends before the chord changes, SpanAt(end) is still this span, and the
            // approach leads back to its own root.
            const int next = SpanAt(end);
            const int target = spans_[next].chord.none ? root : SpanRoot(next, in);
            key = Approach(last_bass, target);
        } else if (head.size() == 1 && std::string("235 67").find(head[0]) != std::string::npos) {
            key = DegreeAbove(c, head[0], root);
        } else {
            Fail(where, "unknown bass pattern item \"" + head + "\"");
        }
        // Shared by reference with WalkNotes across sections, so approaches always lead from the
        // bass's actual last note.
        last_bass = key;
        keys.push_back(key);
        return keys;
    }

    // Walking bass in quarter notes: the root on the chord's first beat, chord tones through
    // it, and a half step into the next chord on its last beat.
    void WalkNotes(const Instrument& in, const Placed& pl, std::vector<Note>& out, int& last_bass) const {
        // A 4-beat span plays root, third, fifth, approach. A 2-beat span plays root and approach,
        // and a 1-beat span only the root. The last note runs to the span end, absorbing any
        // remainder shorter than a quarter.
        for (int si = SpanAt(pl.start); si < static_cast<int>(spans_.size()) && spans_[si].start < pl.end; ++si) {
            const ChordSpan& span = spans_[si];
            if (span.chord.none) continue;
            const int n = (span.end - span.start) / kQ;
            const int root = SpanRoot(si, in);
            std::vector<int> line = {root};
            const int third = DegreeAbove(span.chord, '3', root);
            const int fifth = DegreeAbove(span.chord, '5', root);
            // Climbs through the chord on even spans, or when the upper octave would pass low +
            // 24; otherwise it plays the root's octave and then the fifth.
            const bool climb = si % 2 == 0 || root + 12 > in.low + 24;
            std::vector<int> middle = climb ? std::vector<int>{third, fifth} : std::vector<int>{root + 12, fifth};
            for (int k = 1; k < n - 1; ++k) line.push_back(middle[(k - 1) % middle.size()]);
            if (n >= 2) {
                const int next = SpanAt(span.end);
                const int target = spans_[next].chord.none ? root : SpanRoot(next, in);
                line.push_back(Approach(line.back(), target));
            }
            for (int k = 0; k < static_cast<int>(line.size()); ++k) {
                const int a = span.start + k * kQ;
                const int b = k + 1 == static_cast<int>(line.size()) ? span.end : a + kQ;
                out.push_back({a, b, line[k], 84, in.gate});
            }
            last_bass = line.back();
        }
    }

    void DrumNotes(const std::string& part, const Placed& pl, std::vector<Note>& out,
                   const std::string& where) const {
        // General MIDI percussion keys.
        static const std::map<std::string, int> kDrums = {
            {"K", 36}, {"K2", 35}, {"X", 37}, {"S", 38}, {"C", 39}, {"H", 42}, {"P", 44}, {"O", 46},
            {"T1", 50}, {"T2", 48}, {"T3", 45}, {"T4", 41}, {"Y", 49}, {"Y2", 57}, {"R", 51}, {"B", 53},
            {"Tb", 54}, {"Cb", 56}, {"Sh", 70}, {"Ca", 69}, {"Wb", 76}, {"Wl", 77}, {"Tr", 81}, {"Tm", 80},
            {"Sp", 55}, {"Cl", 75}};
        std::vector<std::string> bars;
        // The part names one drum pattern per bar, "name*n" repeats it n times, and "-" is a
        // silent bar. The bar count must equal the section's.
        for (const std::string& tok : Tokens(part)) {
            if (tok == "|") continue;
            std::size_t star = tok.find('*');
            const std::string name = tok.substr(0, star);
            const int times = star == std::string::npos ? 1 : std::stoi(tok.substr(star + 1));
            for (int k = 0; k < times; ++k) bars.push_back(name);
        }
        if (static_cast<int>(bars.size()) != pl.bars)
            Fail(where, std::to_string(bars.size()) + " drum bars for a section of " + std::to_string(pl.bars));
        for (int b = 0; b < pl.bars; ++b) {
            if (bars[b] == "-") continue;
            const std::string* grid = nullptr;
            for (const auto& [name, g] : p_.drum_patterns)
                if (name == bars[b]) grid = &g;
            if (!grid) Fail(where, "no drum pattern \"" + bars[b] + "\"");
            std::size_t pos = 0;
            while (pos < grid->size()) {
                std::size_t nl = grid->find('\n', pos);
                std::string line = grid->substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
                pos = nl == std::string::npos ? grid->size() : nl + 1;
                std::vector<std::string> toks = Tokens(line);
                if (toks.empty()) continue;
                auto drum = kDrums.find(toks[0]);
                if (drum == kDrums.end()) Fail(where, "unknown drum \"" + toks[0] + "\"");
                std::string steps;
                for (std::size_t k = 1; k < toks.size(); ++k)
                    if (toks[k] != "|") steps += toks[k];
                const int n = static_cast<int>(steps.size());
                // Steps spread evenly over the bar: in 4/4, 16 steps make each step a sixteenth.
                // Their count must divide the bar's ticks.
                if (n == 0 || bar_ticks_ % n != 0) Fail(where, "drum line \"" + line + "\" does not divide the bar");
                for (int s = 0; s < n; ++s) {
                    int vel;
                    switch (steps[s]) {
                        case '.': continue;
                        case 'x': vel = 92; break;
                        case 'X': vel = 118; break;
                        case 'o': vel = 56; break;
                        default: Fail(where, "bad drum step in \"" + line + "\"");
                    }
                    const int a = pl.start + b * bar_ticks_ + s * bar_ticks_ / n;
                    // A drum hit never outlasts its section.
                    out.push_back({a, std::min(a + kDrumNoteLength, pl.end), drum->second, vel, 1.0});
                }
            }
        }
    }

    std::vector<Event> InstrumentTrack(std::size_t index) const {
        const Instrument& in = p_.instruments[index];
        const std::string base = p_.file + "/";
        if (in.channel < 0 || in.channel > 15) Fail(base + in.name, "bad channel");
        std::vector<Note> notes;
        // These locals and the mutable caches are reset per instrument, so one track's voicing and
        // bass choices never leak into another's.
        double centre = 0;
        int last_bass = in.low + 5;
        last_root_ = in.low + 5;
        roots_.clear();
        // Seeded from the file and instrument names, so every run gives the same output and each
        // instrument varies differently.
        Jitter jit(Hash(p_.file + in.name));
        voiced_span_ = -1;
        for (const Placed& pl : placed_) {
            const std::string where = base + pl.section->name + "/" + in.name;
            const std::string* part = PartOf(*pl.section, in.name);
            switch (in.role) {
                case Role::Line: {
                    int transpose = 0;
                    // An instrument with no part in a section can double another instrument's part
                    // there, transposed by its own amount.
                    if (!part && !in.doubles.empty()) {
                        if (!InstrumentNamed(in.doubles)) Fail(where, "doubles a missing instrument");
                        part = PartOf(*pl.section, in.doubles);
                        transpose = in.transpose;
                    }
                    if (part && *part != "-") LineNotes(*part, pl, transpose, in.gate, notes, where);
                    break;
                }
                case Role::Comp:
                case Role::Bass: {
                    // A section's own part overrides the instrument's default pattern, and "-"
                    // silences it.
                    const std::string& pattern = part ? *part : in.pattern;
                    if (pattern != "-" && !pattern.empty())
                        ChartNotes(in, pattern, pl, notes, centre, last_bass, where);
                    break;
                }
                case Role::Drums:
                    if (part && *part != "-") DrumNotes(*part, pl, notes, where);
                    break;
            }
        }

        std::vector<Event> ev;
        ev.push_back(Text(0x03, in.name));
        const auto ch = static_cast<std::uint8_t>(in.channel);
        ev.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(in.program)}});
        // The synthesiser's volume curve is 40 log10(v / 127) dB.
        const int volume = static_cast<int>(std::lround(in.volume * std::pow(10.0, p_.level_db / 40.0)));
        // General MIDI controllers: 7 volume, 10 pan, 91 reverb send, 93 chorus send.
        for (auto [cc, v] : {std::pair{7, volume}, {10, in.pan}, {91, in.reverb}, {93, in.chorus}})
            ev.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | ch), static_cast<std::uint8_t>(cc),
                                 static_cast<std::uint8_t>(std::clamp(v, 0, 127))}});
        for (const Note& n : notes) {
            const int on = SwingTime(n.start);
            const int written_end = SwingTime(n.end);
            // Both ends are swung and the gate applies to the swung length. Each note sounds for
            // at least one tick and never past the piece's end.
            int off = on + std::max(1, static_cast<int>(std::lround((written_end - on) * n.gate)));
            off = std::min(off, total_);
            if (n.key < 0 || n.key > 127) Fail(base + in.name, "note out of range");
            int vel = n.velocity + in.loudness + jit.Next(3);
            if (in.role != Role::Drums) vel += Accent(n.start, bar_ticks_);
            // Never below 1, since a note-on with velocity 0 would act as a note-off.
            vel = std::clamp(vel, 1, 127);
            const auto key = static_cast<std::uint8_t>(n.key);
            ev.push_back({on, 2, {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(vel)}});
            ev.push_back({off, 1, {static_cast<std::uint8_t>(0x80 | ch), key, 64}});
        }
        return ev;
    }

    const Piece& p_;
    const int bar_ticks_;
    std::vector<Placed> placed_;
    // Chord spans of every placement, in absolute ticks, contiguous and in time order.
    std::vector<ChordSpan> spans_;
    int total_ = 0;
    mutable std::map<int, int> roots_;
    mutable int last_root_ = 0;
    mutable std::vector<int> voicing_;
    mutable int voiced_span_ = -1;
};

}  // namespace

// The constructor lays out and checks the form and charts; Write then validates the parts and
// renders the bytes.
std::vector<std::uint8_t> RenderSmf(const Piece& piece) {
    PieceWriter w(piece);
    return w.Write();
}

}  // namespace assetgen::music

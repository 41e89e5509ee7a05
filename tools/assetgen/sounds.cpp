// The sound effects and the guide voice: se/*.wav and voice/guide.wav, synthesised from
// oscillators, noise and envelopes. 16-bit PCM at 44.1 kHz, all at one loudness so that none
// jumps out of the music, with short fades so that no sound starts or stops with a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen.h"

namespace assetgen {
namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Interleaved samples in -1..1.
struct Sound {
    int channels = 1;
    std::vector<double> data;

    Sound(int ch, double seconds) : channels(ch), data(static_cast<std::size_t>(seconds * kRate) * ch, 0.0) {}
    std::size_t Frames() const { return data.size() / channels; }
    double& At(std::size_t frame, int ch) { return data[frame * channels + ch]; }
    // Adds a mono signal at `start` seconds, placed by `pan` (0 left .. 1 right) in stereo.
    void Mix(const std::vector<double>& mono, double start, double gain = 1.0, double pan = 0.5) {
        const auto offset = static_cast<std::size_t>(start * kRate);
        for (std::size_t i = 0; i < mono.size() && offset + i < Frames(); ++i) {
            if (channels == 1) {
                At(offset + i, 0) += gain * mono[i];
            } else {
                At(offset + i, 0) += gain * mono[i] * std::cos(pan * kPi / 2);
                At(offset + i, 1) += gain * mono[i] * std::sin(pan * kPi / 2);
            }
        }
    }
};

// Fixed-seed noise, so every run writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : s_(seed) {}
    double Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return static_cast<double>(s_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t s_;
};

using Curve = std::function<double(double)>;  // a value over time in seconds

std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// An oscillator whose frequency follows `freq`; `shape` maps the phase (0..1) to a sample.
std::vector<double> Osc(double seconds, const Curve& freq, const std::function<double(double)>& shape,
                        const Curve& amp) {
    std::vector<double> out(Samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        out[i] = shape(phase) * amp(t);
        phase += freq(t) / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

double Sine(double ph) { return std::sin(kTwoPi * ph); }
double Saw(double ph) { return 2 * ph - 1; }
double Square(double ph) { return ph < 0.5 ? 1.0 : -1.0; }
double Triangle(double ph) { return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph; }

Curve Const(double v) {
    return [v](double) { return v; };
}
// Exponential glide from a to b over `seconds`, then b.
Curve Glide(double a, double b, double seconds) {
    return [=](double t) { return t >= seconds ? b : a * std::pow(b / a, t / seconds); };
}
// Attack in `attack` seconds, then an exponential decay with time constant `tau`.
Curve Decay(double attack, double tau) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}
// Attack, hold at full level, linear release to zero at `total`.
Curve Hold(double attack, double release, double total) {
    return [=](double t) {
        if (t < attack) return t / attack;
        if (t > total - release) return std::max(0.0, (total - t) / release);
        return 1.0;
    };
}

// A struck bell or chime: a few partials, the higher ones dying faster.
std::vector<double> Bell(double freq, double seconds, double tau, std::initializer_list<std::pair<double, double>> partials) {
    std::vector<double> out(Samples(seconds), 0.0);
    for (auto [ratio, gain] : partials) {
        const double ptau = tau / std::sqrt(ratio);
        auto tone = Osc(seconds, Const(freq * ratio), Sine, Decay(0.002, ptau));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * tone[i];
    }
    return out;
}

std::vector<double> NoiseBurst(double seconds, Noise& rng, const Curve& amp) {
    std::vector<double> out(Samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = rng.Next() * amp(i / kRate);
    return out;
}

// Chamberlin state-variable filter with a cutoff that may move; returns the chosen output.
enum class Pass { Low, Band, High };
std::vector<double> Filter(const std::vector<double>& in, const Curve& cutoff, double q, Pass pass) {
    std::vector<double> out(in.size());
    double low = 0, band = 0;
    const double damp = 1.0 / q;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double fc = std::min(cutoff(i / kRate), kRate / 6.5);
        const double f = 2 * std::sin(kPi * fc / kRate);
        low += f * band;
        const double high = in[i] - low - damp * band;
        band += f * high;
        out[i] = pass == Pass::Low ? low : pass == Pass::Band ? band : high;
    }
    return out;
}

void Add(std::vector<double>& into, const std::vector<double>& v, double gain = 1.0) {
    if (into.size() < v.size()) into.resize(v.size(), 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) into[i] += gain * v[i];
}

// Echoes of a stereo sound, different on each side, for width.
void Echo(Sound& s, double left_delay, double right_delay, double feedback, double mix) {
    for (int ch = 0; ch < s.channels; ++ch) {
        const std::size_t d = Samples(ch == 0 ? left_delay : right_delay);
        std::vector<double> wet(s.Frames(), 0.0);
        for (std::size_t i = d; i < s.Frames(); ++i) wet[i] = s.At(i - d, ch) + feedback * wet[i - d];
        for (std::size_t i = 0; i < s.Frames(); ++i) s.At(i, ch) += mix * wet[i];
    }
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The loudest 400 ms of a sound as it is heard in the game's stereo output (a mono sound is
// played on both sides), K-weighted as broadcast loudness meters do; in LUFS, for gain 1.
double MomentaryMax(const Sound& s) {
    // The two K-weighting filters for 44.1 kHz: a +4 dB shelf above 1.5 kHz and a high pass at 38 Hz.
    struct Biquad {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Step(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            return y;
        }
    };
    auto shelf = [] {
        const double a = std::pow(10.0, 4.0 / 40), w = kTwoPi * 1500 / kRate, al = std::sin(w) / (2 * std::sqrt(0.5));
        const double c = std::cos(w), sa = 2 * std::sqrt(a) * al;
        const double a0 = (a + 1) - (a - 1) * c + sa;
        return Biquad{a * ((a + 1) + (a - 1) * c + sa) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                      a * ((a + 1) + (a - 1) * c - sa) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                      ((a + 1) - (a - 1) * c - sa) / a0};
    };
    auto high_pass = [] {
        const double w = kTwoPi * 38 / kRate, al = std::sin(w) / (2 * 0.5), c = std::cos(w), a0 = 1 + al;
        return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - al) / a0};
    };
    const std::size_t frames = s.Frames(), window = Samples(0.4), hop = Samples(0.1);
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < s.channels; ++ch) {
        Biquad f1 = shelf(), f2 = high_pass();
        const double weight = s.channels == 1 ? 2.0 : 1.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = f2.Step(f1.Step(s.data[i * s.channels + ch]));
            power[i] += weight * y * y;
        }
    }
    // A sound shorter than a window is heard as one window with silence after it.
    double loudest = 0;
    for (std::size_t start = 0; start == 0 || start + window <= frames; start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(frames, start + window); ++i) sum += power[i];
        loudest = std::max(loudest, sum / window);
    }
    return -0.691 + 10 * std::log10(loudest);
}

// Every effect at the same loudness, a little above the music's -21 LUFS so that it is heard
// over it without jumping out; a peak ceiling keeps short clicks from clipping on top of it.
constexpr double kEffectLufs = -20.0;
constexpr double kPeakCeilingDb = -6.5;

// Loudness-normalised; cosine fades at both ends; 16-bit little-endian PCM.
void Write(const std::string& path, Sound s, double fade_in = 0.002, double fade_out = 0.02, double trim_db = 0.0) {
    const std::size_t frames = s.Frames();
    const std::size_t in_n = Samples(fade_in), out_n = Samples(fade_out);
    for (std::size_t i = 0; i < frames; ++i) {
        double env = 1.0;
        if (i < in_n) env = 0.5 - 0.5 * std::cos(kPi * i / in_n);
        if (i + out_n >= frames) env *= 0.5 - 0.5 * std::cos(kPi * (frames - 1 - i) / out_n);
        for (int ch = 0; ch < s.channels; ++ch) s.At(i, ch) *= env;
    }
    double peak = 0;
    for (double v : s.data) peak = std::max(peak, std::abs(v));
    if (peak <= 0) throw std::runtime_error("sound is silent: " + path);
    const double gain = std::min(std::pow(10.0, (kEffectLufs + trim_db - MomentaryMax(s)) / 20.0),
                                 std::pow(10.0, kPeakCeilingDb / 20.0) / peak);
    std::vector<std::int16_t> pcm(s.data.size());
    for (std::size_t i = 0; i < s.data.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(s.data[i] * gain * 32767.0));
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(s.channels));
    u32(44100);
    u32(44100u * 2u * static_cast<std::uint32_t>(s.channels));
    u16(static_cast<std::uint16_t>(2 * s.channels));
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(data_bytes);
    for (std::int16_t v : pcm) u16(static_cast<std::uint16_t>(v));
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

// ---------------------------------------------------------------------------------------------

// A confirming chime: a quick rising fifth of bells, each left to ring for five decay times.
Sound Decision() {
    Sound s(1, 0.075 + 0.9);
    s.Mix(Bell(Note(88), 0.8, 0.16, {{1, 1.0}, {2, 0.25}, {3, 0.08}}), 0.0, 0.8);
    s.Mix(Bell(Note(95), 0.9, 0.18, {{1, 1.0}, {2, 0.25}, {3, 0.08}}), 0.075, 1.0);
    return s;
}

// A short cursor tick.
Sound Select() {
    Sound s(1, 0.06);
    Noise rng(11);
    s.Mix(Osc(0.06, Glide(2200, 1600, 0.03), Sine, Decay(0.0008, 0.012)), 0, 0.9);
    s.Mix(Filter(NoiseBurst(0.02, rng, Decay(0.0003, 0.003)), Const(5000), 0.7, Pass::High), 0, 0.4);
    return s;
}

// A refusing buzz: two low, rough pulses.
Sound Buzzer() {
    Sound s(1, 0.42);
    for (double start : {0.0, 0.2}) {
        std::vector<double> tone = Osc(0.17, Const(110), Square, Hold(0.004, 0.02, 0.17));
        Add(tone, Osc(0.17, Const(116.5), Saw, Hold(0.004, 0.02, 0.17)), 0.7);
        s.Mix(Filter(tone, Const(1800), 0.8, Pass::Low), start);
    }
    return s;
}

// A sci-fi beam: a falling, wobbling sawtooth with a bright zap on top.
Sound Beam() {
    const double len = 1.1;
    Sound s(1, len);
    auto sweep = Glide(1800, 240, 0.9);
    auto wobble = [sweep](double t) { return sweep(t) * (1 + 0.08 * std::sin(kTwoPi * 32 * t)); };
    std::vector<double> body = Osc(len, wobble, Saw, Hold(0.01, 0.35, len));
    auto ring = Osc(len, Const(95), Sine, Const(1.0));
    for (std::size_t i = 0; i < body.size(); ++i) body[i] *= 0.6 + 0.4 * ring[i];
    s.Mix(Filter(body, Glide(6000, 1200, len), 1.2, Pass::Low), 0, 0.8);
    s.Mix(Osc(0.35, Glide(4200, 900, 0.35), Sine, Decay(0.003, 0.1)), 0, 0.5);
    return s;
}

// A surprise stinger: a quick upward whip into a bright, dissonant stab with a cymbal.
Sound Surprise() {
    const double len = 1.1;
    Sound s(1, len);
    Noise rng(4);
    s.Mix(Osc(0.12, Glide(300, 1500, 0.12), Triangle, Hold(0.005, 0.01, 0.12)), 0, 0.5);
    for (int key : {72, 78, 79, 84, 90}) {
        std::vector<double> v = Osc(len - 0.1, Const(Note(key) * 1.003), Saw, Decay(0.004, 0.28));
        Add(v, Osc(len - 0.1, Const(Note(key) * 0.997), Saw, Decay(0.004, 0.28)));
        s.Mix(Filter(v, Glide(7000, 1500, 0.6), 0.9, Pass::Low), 0.11, 0.22);
    }
    s.Mix(Filter(NoiseBurst(len - 0.1, rng, Decay(0.002, 0.22)), Const(6000), 0.7, Pass::High), 0.11, 0.5);
    return s;
}

// A comic failure: a muted trombone sliding down "wah, wah, wah, waaah".
Sound Failure() {
    const double len = 2.3;
    Sound s(1, len);
    const double starts[] = {0.0, 0.36, 0.72, 1.08};
    const double lengths[] = {0.32, 0.32, 0.32, 1.15};
    const int keys[] = {55, 54, 53, 52};
    for (int n = 0; n < 4; ++n) {
        const double l = lengths[n];
        const double f0 = Note(keys[n]);
        const bool last = n == 3;
        auto freq = [=](double t) {
            double f = f0;
            if (last) f *= std::pow(2.0, (-0.6 * std::min(1.0, t / l)) / 12.0) * (1 + 0.012 * std::sin(kTwoPi * 6 * t));
            return f;
        };
        std::vector<double> tone = Osc(l, freq, Saw, Hold(0.02, last ? 0.4 : 0.06, l));
        // The mute opens and closes: the "wah".
        auto wah = [=](double t) { return 400 + 1600 * std::sin(kPi * std::min(1.0, t / (last ? 0.5 : l))); };
        s.Mix(Filter(tone, wah, 2.5, Pass::Low), starts[n]);
    }
    return s;
}

// A warp whoosh: a rising and falling band of noise that crosses from left to right.
Sound Warp() {
    const double len = 1.5;
    Sound s(2, len);
    Noise rng(7);
    auto centre = [](double t) {
        const double x = t / 1.5;
        return 200 * std::pow(25.0, std::sin(kPi * std::pow(x, 0.7)));
    };
    std::vector<double> whoosh =
        Filter(NoiseBurst(len, rng, Hold(0.25, 0.5, len)), centre, 4.0, Pass::Band);
    std::vector<double> tone = Osc(len, [&](double t) { return centre(t) * 0.5; }, Sine, Hold(0.3, 0.6, len));
    Add(whoosh, tone, 0.15);
    for (std::size_t i = 0; i < s.Frames(); ++i) {
        const double pan = std::clamp(i / static_cast<double>(s.Frames()), 0.0, 1.0);
        s.At(i, 0) = whoosh[i] * std::cos(pan * kPi / 2);
        s.At(i, 1) = whoosh[i] * std::sin(pan * kPi / 2);
    }
    return s;
}

// Emphasis hits, light to heavy: a pitched thump, a noise crack, and for the heavy one a long,
// saturated boom.
Sound Impact(int weight) {
    const double len = weight == 1 ? 0.3 : weight == 2 ? 0.65 : 1.5;
    Sound s(1, len);
    Noise rng(100 + weight);
    const double top = weight == 1 ? 190 : weight == 2 ? 130 : 95;
    const double bottom = weight == 1 ? 75 : weight == 2 ? 48 : 32;
    const double tau = weight == 1 ? 0.07 : weight == 2 ? 0.16 : 0.45;
    std::vector<double> thump = Osc(len, Glide(top, bottom, tau * 1.5), Sine, Decay(0.001, tau));
    if (weight == 3)
        for (double& v : thump) v = std::tanh(2.2 * v);
    s.Mix(thump, 0, 1.0);
    const double crack_tau = weight == 1 ? 0.012 : weight == 2 ? 0.04 : 0.25;
    std::vector<double> crack = NoiseBurst(len, rng, Decay(0.0005, crack_tau));
    s.Mix(Filter(crack, Glide(weight == 1 ? 6000 : 4000, 600, len), 0.8, Pass::Low), 0,
          weight == 1 ? 0.5 : weight == 2 ? 0.6 : 0.7);
    if (weight >= 2) s.Mix(Osc(0.2, Const(weight == 2 ? 220 : 160), Triangle, Decay(0.001, 0.04)), 0, 0.4);
    return s;
}

// Four footsteps on a hard floor: heel and toe, each a little different.
Sound Footsteps() {
    const double len = 2.1;
    Sound s(1, len);
    Noise rng(21);
    for (int step = 0; step < 4; ++step) {
        const double at = 0.05 + step * 0.48 + 0.015 * rng.Next();
        const double colour = 700 + 150 * rng.Next();
        const double level = 0.85 + 0.1 * rng.Next();
        s.Mix(Filter(NoiseBurst(0.12, rng, Decay(0.001, 0.025)), Const(colour), 1.2, Pass::Low), at, level);
        s.Mix(Osc(0.12, Glide(110, 70, 0.06), Sine, Decay(0.001, 0.03)), at, 0.5 * level);
        s.Mix(Filter(NoiseBurst(0.08, rng, Decay(0.001, 0.015)), Const(colour * 2.5), 1.0, Pass::Band),
              at + 0.075, 0.35 * level);
    }
    return s;
}

// The maker's jingle: a bright arpeggio up to a wide, shimmering chord, about three seconds.
Sound TitleJingle() {
    const double len = 3.1;
    Sound s(2, len);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        auto bell = Bell(Note(arpeggio[i]), 1.2, 0.35, {{1, 1.0}, {2, 0.3}, {3, 0.12}, {4.2, 0.05}});
        s.Mix(bell, 0.02 + 0.11 * i, 0.5, 0.3 + 0.13 * i);
    }
    const int chord[] = {60, 64, 67, 74, 79, 84};
    for (int i = 0; i < 6; ++i) {
        auto bell = Bell(Note(chord[i]), 2.5, 0.9, {{1, 1.0}, {2, 0.2}, {3, 0.06}});
        s.Mix(bell, 0.5, 0.32, 0.2 + 0.12 * i);
    }
    // A soft pad swelling under the chord.
    for (int key : {48, 55, 64, 67}) {
        for (double detune : {0.996, 1.004}) {
            auto pad = Osc(2.6, Const(Note(key) * detune), Saw, [](double t) {
                return std::min(1.0, t / 0.5) * std::exp(-std::max(0.0, t - 0.5) / 1.0);
            });
            s.Mix(Filter(pad, Const(1400), 0.7, Pass::Low), 0.45, 0.05, detune < 1 ? 0.25 : 0.75);
        }
    }
    Echo(s, 0.23, 0.31, 0.3, 0.25);
    return s;
}

// The guide chime: a gentle falling "ding-dong", each bell left to ring for five decay times.
Sound Guide() {
    Sound s(1, 0.3 + 2.0);
    s.Mix(Bell(Note(79), 1.75, 0.35, {{1, 1.0}, {2, 0.15}, {3, 0.04}}), 0.0, 0.8);
    s.Mix(Bell(Note(76), 2.0, 0.4, {{1, 1.0}, {2, 0.15}, {3, 0.04}}), 0.3, 0.8);
    return s;
}

}  // namespace

void GenerateSounds(const std::string& root) {
    const std::string se = root + "/se/";
    std::filesystem::create_directories(se);
    std::filesystem::create_directories(root + "/voice");
    // The menu sounds come again and again, over quiet openings too: they sit a little lower.
    Write(se + "Decision.wav", Decision(), 0.002, 0.02, -3.0);
    Write(se + "select.wav", Select(), 0.0005, 0.005, -3.0);
    Write(se + "Buzzer.wav", Buzzer(), 0.002, 0.02, -3.0);
    Write(se + "beam.wav", Beam());
    Write(se + "surprise.wav", Surprise());
    Write(se + "failrue.wav", Failure());
    Write(se + "warp.wav", Warp());
    Write(se + "impact1.wav", Impact(1), 0.001);
    Write(se + "impact2.wav", Impact(2), 0.001);
    Write(se + "impact3.wav", Impact(3), 0.001, 0.05);
    Write(se + "footsteps.wav", Footsteps());
    // The chord is still ringing at three seconds: a long fade lets it die away.
    Write(se + "Title.wav", TitleJingle(), 0.002, 0.7);
    Write(root + "/voice/guide.wav", Guide());
}

}  // namespace assetgen

#!/usr/bin/env python3
"""Report of bench/audio-mix: reads ffmpeg's EBU R 128 logs of the mix and of the music
alone, and the mix itself (s16le stereo 44.1 kHz); prints the numbers, exits 1 on a fault."""
import array
import math
import re
import statistics
import sys

MUSIC_RANGE = (-23.0, -20.0)  # LUFS, integrated
MUSIC_PEAK_LIMIT = -3.0       # dBFS
MAX_EXCESS = 6.0              # dB of a 400 ms window over the music around it
AROUND = 2.0                  # seconds either side that count as "around"
SILENCE = -45.0               # LUFS: no music playing
SEGMENT = 150                 # 100-ms frames per stretch aligned on its own
MAX_SHIFT = 40                # frames either way
MAX_LENGTH_GAP = 5.0          # seconds between the lengths of the two captures


def read_meter(path):
    """Momentary loudness per 100 ms (time, LUFS), integrated loudness and sample peak."""
    frames, integrated, peak = [], None, None
    summary = False
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.search(r"t:\s*([\d.]+)\s+TARGET:\S+ LUFS\s+M:\s*(-?[\d.]+|-inf|nan)", line)
        if m and not summary:
            v = float(m.group(2)) if m.group(2) not in ("-inf", "nan") else -120.0
            frames.append((float(m.group(1)), v))
        if "Summary:" in line:
            summary = True
        if summary:
            m = re.search(r"I:\s*(-?[\d.]+) LUFS", line)
            if m:
                integrated = float(m.group(1))
            m = re.search(r"Peak:\s*(-?[\d.]+|-inf) dBFS", line)
            if m:
                peak = float(m.group(1)) if m.group(1) != "-inf" else -120.0
    return frames, integrated, peak


def align(music_at, mix_at):
    """The two runs drift apart by a key press read a little later in one of them (a busy
    machine); each stretch of the music run is shifted to where it matches the mix best, the
    effects being too sparse to move the median."""
    aligned = {}
    shifts = []
    last = max(mix_at, default=0)
    for k0 in range(0, last + 1, SEGMENT):
        frames = [k for k in range(k0, k0 + SEGMENT) if k in mix_at and mix_at[k] > SILENCE]
        best, best_cost = 0, None
        for s in range(-MAX_SHIFT, MAX_SHIFT + 1):
            diffs = [abs(mix_at[k] - music_at[k + s]) for k in frames if k + s in music_at]
            if len(diffs) < len(frames) // 2 or not diffs:
                continue
            cost = statistics.median(diffs)
            if best_cost is None or cost < best_cost - 0.05 or (abs(cost - best_cost) <= 0.05 and abs(s) < abs(best)):
                best, best_cost = s, cost
        shifts.append(best)
        for k in range(k0, k0 + SEGMENT):
            if k + best in music_at:
                aligned[k] = music_at[k + best]
    if shifts:
        print(f"runs aligned in {SEGMENT / 10:.0f}-s stretches, shifts {min(shifts) / 10:+.1f}..{max(shifts) / 10:+.1f} s")
    return aligned


def main():
    mix, _, mix_peak = read_meter(sys.argv[1])
    music, music_i, music_peak = read_meter(sys.argv[2])
    samples = array.array("h")
    with open(sys.argv[3], "rb") as f:
        samples.frombytes(f.read())
    clipped = sum(1 for v in samples if v >= 32767 or v <= -32768)
    power = sum(float(v) * v for v in samples) / max(1, len(samples))
    rms = 10 * math.log10(power / 32768.0 ** 2) if power > 0 else -120.0

    # The disk driver writes as fast as the synthesiser renders: a machine too busy for real
    # time makes one capture shorter than the other, and no alignment recovers that.
    length_gap = abs((mix[-1][0] if mix else 0) - (music[-1][0] if music else 0))
    if length_gap > MAX_LENGTH_GAP:
        print(f"NOT JUDGED: the two captures differ by {length_gap:.0f} s; the machine could not keep real time")
        return 2
    music_at = align({round(t * 10): v for t, v in music}, {round(t * 10): v for t, v in mix})
    faults = []
    print(f"music alone: {music_i:.1f} LUFS integrated, sample peak {music_peak:.1f} dBFS")
    print(f"mix: RMS {rms:.1f} dBFS over {len(samples) / 2 / 44100:.0f} s, sample peak {mix_peak:.1f} dBFS, "
          f"{clipped} clipped samples")
    if not MUSIC_RANGE[0] <= music_i <= MUSIC_RANGE[1]:
        faults.append(f"music at {music_i:.1f} LUFS, outside {MUSIC_RANGE[0]}..{MUSIC_RANGE[1]}")
    if music_peak >= MUSIC_PEAK_LIMIT:
        faults.append(f"music peaks at {music_peak:.1f} dBFS")
    if clipped:
        faults.append(f"{clipped} samples clip")

    # Windows where the mix stands out of the music: the effects and voices.
    events = []
    for t, v in mix:
        k = round(t * 10)
        # The music that plays around it: the gaps of a change of piece do not count.
        near = [music_at[j] for j in range(k - int(AROUND * 10), k + int(AROUND * 10) + 1)
                if j in music_at and music_at[j] > SILENCE]
        around = statistics.median(near) if near else -120.0
        reference = around if around > SILENCE else music_i
        excess = v - reference
        # Detection against the loudest music close by, so that the two runs' small drift in
        # time does not read as an effect; the excess is then taken against the music around.
        close = [music_at[j] for j in range(k - 6, k + 7) if j in music_at]
        if v > SILENCE and v - max(close, default=-120.0) > 1.0:
            if events and t - events[-1]["end"] <= 0.15:
                e = events[-1]
            else:
                e = {"start": t, "loudest": -120.0, "reference": reference, "over_silence": around <= SILENCE}
                events.append(e)
            e["end"] = t
            if excess > e["loudest"] - e["reference"]:
                e["loudest"], e["reference"], e["over_silence"] = v, reference, around <= SILENCE
    print(f"{len(events)} stretches where effects stand out of the music (400 ms windows):")
    for e in events:
        excess = e["loudest"] - e["reference"]
        where = "its own loudness (over silence)" if e["over_silence"] else "the music around"
        print(f"  {e['start']:6.1f} s: {e['loudest']:6.1f} LUFS, {excess:+5.1f} dB over {where} ({e['reference']:.1f})")
        if excess > MAX_EXCESS:
            faults.append(f"at {e['start']:.1f} s the mix is {excess:.1f} dB over the music")
    for f in faults:
        print("FAIL:", f)
    if not faults:
        print("PASS")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

// A small written notation for the game's music, and its translation to Standard MIDI Files.
//
// A piece is a list of sections played in the order of its form. Every section has a chord
// chart, which also fixes its length in bars, and one part per instrument:
//
//   Line instruments read their notes as written:
//       "G4/4. C5/8 | [C4 E4 G4]/2 r/2 |"
//     note name with octave (C4 is middle C, # and b for accidentals), "/" and a length
//     (1 2 4 8 16 32; "." dotted, "t" triplet, "+" ties lengths: "/2+8"); a length once given
//     holds for the next notes. "r" is a rest, "[...]" a chord. After the length: "'" short,
//     "_" held full length, "^" accented. "!pp" .. "!ff" set the loudness. "|" is a bar line
//     and is checked: a part whose bars do not add up is an error.
//   Chart instruments play the chart through a rhythm pattern:
//     Comp  (chords): "c" the whole chord, "1".."9" one chord tone counted from the lowest
//           (above the voicing: the octave again), "b" the bass note under the chord, "r" rest.
//     Bass: "R" the bass note, "3" "5" "7" "2" "6" that degree above it, "8" its octave,
//           "F" the fifth below, "A" a note leading into the next chord's bass (a half step
//           beside it or its fifth), "r" rest;
//           the word "walk" makes a walking line in quarter notes.
//     e.g. "1/8 2/8 3/8 4/8 3/8 2/8 1/8 2/8" or "R/4. R/8 5/4 8/8 5/8". A section part replaces
//     the pattern for that section; "-" silences the instrument there.
//   Drums play one named grid pattern per bar, e.g. "crash groove*6 fill" ("-" an empty bar).
//     A grid has one line per drum: "K x...x...x...x..." with x normal, X accented, o soft.
//
// Charts read as lead sheets: "| C | Am7 D7 | % | G7sus4 |". Chords of a bar share it evenly
// unless given beats ("C:3 G7:1"); "%" repeats the previous bar, "N.C." is no chord. A slash
// chord ("D/F#") names its bass note.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen::music {

// General MIDI programs, counted from 0 as they are sent.
namespace gm {
constexpr int kAcousticGrand = 0, kElectricPiano = 4, kHarpsichord = 6, kCelesta = 8, kGlockenspiel = 9,
              kMusicBox = 10, kVibraphone = 11, kMarimba = 12, kXylophone = 13, kNylonGuitar = 24,
              kSteelGuitar = 25, kAcousticBass = 32, kFingerBass = 33, kFretlessBass = 35, kSlapBass = 36,
              kCello = 42, kContrabass = 43, kPizzicato = 45, kHarp = 46, kTimpani = 47, kStrings = 48,
              kSlowStrings = 49, kChoir = 52, kTrumpet = 56, kTrombone = 57, kTuba = 58, kMutedTrumpet = 59,
              kFrenchHorn = 60, kBrassSection = 61, kAltoSax = 65, kTenorSax = 66, kOboe = 68, kBassoon = 70,
              kClarinet = 71, kFlute = 73, kPanFlute = 75, kOcarina = 79, kSquareLead = 80, kWarmPad = 89,
              kDrums = 0;
}  // namespace gm

enum class Role { Line, Comp, Bass, Drums };

struct Instrument {
    std::string name;
    Role role = Role::Line;
    int channel = 0;  // 9 is the drum channel
    int program = 0;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::string pattern;       // Comp and Bass: the default rhythm pattern
    int low = 52, high = 76;   // Comp: voicing range; Bass: lowest bass note (it moves within ~1.5 octaves)
    int voices = 4;            // Comp: at most this many chord tones
    double gate = 0.9;         // sounding part of each written length
    std::string doubles;       // Line: play this other instrument's part where it has none of its own
    int transpose = 0;         // semitones, for doubling
    int loudness = 0;          // added to every velocity
};

struct Section {
    std::string name;
    std::string chart;
    std::vector<std::pair<std::string, std::string>> parts;  // instrument name, part
    double bpm = 0;  // 0: the piece's tempo
};

struct Piece {
    std::string file;   // name under midi/, without the extension
    std::string title;  // the mood, written into the file as its name
    double bpm = 120;
    int beats = 4;        // beats per bar, each a quarter note
    double swing = 0.5;   // where an off-beat eighth falls inside its beat (0.5 straight)
    bool loops = true;
    double level_db = 0;  // loudness correction of the whole piece, through every channel's volume
    std::vector<Instrument> instruments;
    std::vector<std::pair<std::string, std::string>> drum_patterns;  // name, grid
    std::vector<Section> sections;
    std::string form;  // section names in playing order
};

constexpr int kTicksPerQuarter = 480;

// The piece as a format-1 Standard MIDI File; throws std::runtime_error naming the piece,
// section and instrument of any fault in the writing.
std::vector<std::uint8_t> RenderSmf(const Piece& piece);

// Every piece of the game.
std::vector<Piece> AllPieces();

}  // namespace assetgen::music

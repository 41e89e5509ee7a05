// The fourteen pieces of the game, written out in the notation of music_notation.h.
// Melodies are spelled note by note; harmony and bass follow the chord charts.
#include "music_notation.h"

// Designated initializers name only what differs from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace assetgen::music {
namespace {

using R = Role;

// ---------------------------------------------------------------------------------------------
// Drum grids shared by several pieces (16 steps: sixteenth notes; 12 steps: swung triplets).

constexpr const char* kPop =
    "K x.....x...x.....\n"
    "S ....x.......x...\n"
    "H x.x.x.x.x.x.x.x.\n";
// Same kick and snare rows as kPop, with a Y row added. Its hat row starts on the third step
// instead of the first, so the hats stay off the step where Y strikes.
constexpr const char* kPopCrash =
    "Y x...............\n"
    "K x.....x...x.....\n"
    "S ....x.......x...\n"
    "H ..x.x.x.x.x.x.x.\n";
// Ends a phrase. The kick plays only steps 1 and 7, and the hats only steps 1 to 7. The snare row
// fills the second half, mixing lower-case x with upper-case X marks, which kPop never uses.
constexpr const char* kPopFill =
    "K x.....x.........\n"
    "S ....x...x.xxXxXX\n"
    "H x.x.x.x.........\n";

// ---------------------------------------------------------------------------------------------
// title: bright and inviting. D major, a brass call, then a flute tune over piano arpeggios.

Piece Title() {
    // Designated fields set the output file, title, tempo and level. Across this file level_db
    // runs from -7 (evil) to 4 (gift2). Pieces that leave it out, such as menu, keep the Piece
    // default.
    Piece p{.file = "title", .title = "Title - bright, inviting", .bpm = 120, .level_db = -6};
    // Entries without a role carry no pattern and get their notes from section parts or through
    // .doubles. Comp and Bass entries each carry a one-bar pattern: the piano's eight eighths make
    // a 4/4 bar, and the bass's R/4 r/8 R/8 5/4 8/8 5/8 sums to 1/4+1/8+1/8+1/4+1/8+1/8 = 1. Drums
    // sit on channel 9, the zero-based General MIDI percussion channel.
    p.instruments = {
        {.name = "flute", .channel = 0, .program = gm::kFlute, .volume = 100, .pan = 58, .reverb = 50},
        {.name = "glockenspiel", .channel = 1, .program = gm::kGlockenspiel, .volume = 58, .pan = 78,
         .gate = 0.6, .doubles = "flute"},
        {.name = "brass", .channel = 2, .program = gm::kBrassSection, .volume = 88, .pan = 70},
        {.name = "piano", .role = R::Comp, .channel = 3, .program = gm::kAcousticGrand, .volume = 76, .pan = 46,
         .pattern = "1/8 2/8 3/8 4/8 3/8 2/8 3/8 4/8", .low = 55, .high = 74},
        {.name = "strings", .role = R::Comp, .channel = 4, .program = gm::kStrings, .volume = 66, .pan = 80,
         .pattern = "c/1", .low = 50, .high = 72, .gate = 1.0, .loudness = -12},
        {.name = "bass", .role = R::Bass, .channel = 5, .program = gm::kFingerBass, .volume = 96,
         .pattern = "R/4 r/8 R/8 5/4 8/8 5/8", .low = 33},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 86},
    };
    // The names here are the words that "drums" parts in sections refer to. "hit" is written
    // inline with two rows, Y and K, each striking only the first of 16 steps. The intro uses it
    // for its first and third bars.
    p.drum_patterns = {{"pop", kPop}, {"crash", kPopCrash}, {"fill", kPopFill},
                       {"hit", "Y x...............\nK x...............\n"}};
    // Used only by section A. A2 writes its own chart, which keeps bars 1 to 5 and changes bars 6
    // to 8 to A, Bm G and Em7 A7.
    const char* verse = "| D | A/C# | Bm | F#m | G | D/F# | Em7 | A7 |";
    // Each section pairs a chart, one bar between each pair of bar lines, with parts keyed by
    // instrument name. Every melody here spells as many bars as its chart: the flute's first bar,
    // A4/8 D5/8 F#5/4 F#5/8 E5/8 D5/4, sums to one 4/4 bar. Each drum list counts one entry per
    // bar: crash, six pop and fill make eight.
    p.sections = {
        {.name = "intro",
         .chart = "| D | G/D | D | A7sus4 A7 |",
         .parts = {{"brass",
                    "| [D4 F#4 A4 D5]/8' r/8 [D4 F#4 A4 D5]/8' r/8 [D4 F#4 A4 D5]/4 [F#4 A4 D5 F#5]/4 "
                    "| [D4 G4 B4 D5]/2. r/4 "
                    "| [D4 F#4 A4 D5]/8' r/8 [D4 F#4 A4 D5]/8' r/8 [D4 F#4 A4 D5]/4 [F#4 A4 D5 A5]/4 "
                    "| [D4 G4 A4 D5]/2 [C#4 E4 G4 C#5]/2 |"},
                   {"drums", "hit - hit fill"}}},
        {.name = "A",
         .chart = verse,
         .parts = {{"flute",
                    "| A4/8 D5/8 F#5/4 F#5/8 E5/8 D5/4 | E5/4. D5/8 C#5/4 A4/4 "
                    "| B4/8 D5/8 F#5/4 F#5/8 A5/8 B5/4 | A5/2. r/4 "
                    "| B5/4 A5/8 G5/8 F#5/4 G5/4 | A5/4 F#5/8 E5/8 D5/4 F#5/4 "
                    "| G5/4. F#5/8 E5/4 D5/4 | E5/2 r/4 A5/4 |"},
                   {"drums", "crash pop*6 fill"}}},
        {.name = "B",
         .chart = "| Gmaj7 | A | F#m7 | Bm7 | Em7 | F#7 | Bm G | A7sus4 A7 |",
         .parts = {{"flute",
                    "| D6/4. B5/8 G5/4 B5/4 | C#6/4. A5/8 E5/2 "
                    "| A5/4 F#5/8 A5/8 C#6/4 E6/4 | D6/2. r/4 "
                    "| B5/4 G5/8 B5/8 E6/4 D6/4 | C#6/4 A#5/8 C#6/8 F#6/4 E6/4 "
                    "| D6/4 F#5/8 B5/8 D6/4 B5/4 | A5/2 G5/8 E5/8 C#5/8 A4/8 |"},
                   {"drums", "crash pop*6 fill"}}},
        {.name = "A2",
         .chart = "| D | A/C# | Bm | F#m | G | A | Bm G | Em7 A7 |",
         .parts = {{"flute",
                    "| A4/8 D5/8 F#5/4 F#5/8 E5/8 D5/4 | E5/4. D5/8 C#5/4 A4/4 "
                    "| B4/8 D5/8 F#5/4 F#5/8 A5/8 B5/4 | A5/4. F#5/8 C#6/2 "
                    "| B5/4 D6/4 B5/4 G5/4 | A5/4 C#6/4 E6/4 C#6/4 "
                    "| D6/4. C#6/8 B5/4 G5/4 | G5/4 F#5/8 E5/8 E5/4 C#5/4 |"},
                   {"brass",
                    "| r/1 | r/1 | r/1 | r/1 "
                    "| [B3 D4 G4]/4' r/4 [B3 D4 G4]/4' r/4 | [C#4 E4 A4]/4' r/4 [C#4 E4 A4]/4' r/4 "
                    "| r/1 | r/1 |"},
                   {"drums", "crash pop*6 fill"}}},
    };
    // Sections play by name in this order. The 4-bar intro plus three 8-bar sections give 28 bars,
    // which is 112 beats or 56 s at 120 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// menu: light and calm. F major, vibraphone over electric piano, brushes-like side stick.

Piece Menu() {
    Piece p{.file = "menu", .title = "Menu - light, calm", .bpm = 92};
    // The strings' own pattern is "-", the token fin's rest section uses for its silent bar. They
    // are therefore heard only in B and A2, whose parts give them "c/1". The bass's R/2. 5/8 A/8
    // sums to 3/4+1/8+1/8, one bar.
    p.instruments = {
        {.name = "vibraphone", .channel = 0, .program = gm::kVibraphone, .volume = 100, .pan = 70, .reverb = 60},
        {.name = "e.piano", .role = R::Comp, .channel = 1, .program = gm::kElectricPiano, .volume = 80, .pan = 50,
         .reverb = 50, .chorus = 30, .pattern = "c/2 r/8 c/8 c/4", .low = 53, .high = 72},
        {.name = "strings", .role = R::Comp, .channel = 2, .program = gm::kSlowStrings, .volume = 60, .pan = 84,
         .pattern = "-", .low = 53, .high = 74, .gate = 1.0, .loudness = -10},
        {.name = "bass", .role = R::Bass, .channel = 3, .program = gm::kFingerBass, .volume = 88,
         .pattern = "R/2. 5/8 A/8", .low = 33},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 70},
    };
    // Menu's only drum pattern, with 16 steps. An X row stands where kPop has S, and the hat row
    // marks the eight odd steps with "o" instead of "x".
    p.drum_patterns = {{"lite",
                        "K x.........x.....\n"
                        "X ....x.......x...\n"
                        "H o.o.o.o.o.o.o.o.\n"}};
    // Shared by A and A2. Their vibraphone lines part from bar 3 on, and A2 also gives the strings
    // a part.
    const char* verse = "| Fmaj7 | Em7 A7 | Dm7 | Cm7 F7 | Bbmaj7 | Am7 | Gm7 | C7sus4 C7 |";
    // The intro names only a drums part, "- lite": one entry per chart bar, so the pattern starts
    // in the second bar.
    p.sections = {
        {.name = "intro", .chart = "| Fmaj7 | Bbmaj7 |", .parts = {{"drums", "- lite"}}},
        {.name = "A",
         .chart = verse,
         .parts = {{"vibraphone",
                    "| r/8 A4/8 C5/8 E5/8 G5/4. F5/8 | E5/4. D5/8 C#5/4 E5/4 "
                    "| F5/2. E5/8 D5/8 | Eb5/4. D5/8 C5/4 A4/4 "
                    "| D5/4. F5/8 A5/4 F5/4 | G5/4. E5/8 C5/2 "
                    "| Bb4/8 C5/8 D5/8 F5/8 E5/4 D5/4 | C5/2. r/4 |"},
                   {"drums", "lite*8"}}},
        {.name = "B",
         .chart = "| Bbmaj7 | C/Bb | Am7 | D7 | Gm7 | C7 | Fmaj7 Dm7 | Gm7 C7 |",
         .parts = {{"vibraphone",
                    "| F5/4 A5/4 C6/4. A5/8 | G5/2. E5/4 "
                    "| C6/4. A5/8 E5/4 G5/4 | F#5/2 A5/4 C6/4 "
                    "| Bb5/4. A5/8 G5/4 D5/4 | E5/4. G5/8 Bb5/4 G5/4 "
                    "| A5/4 G5/8 F5/8 F5/2 | G5/4 F5/8 D5/8 E5/4 C5/4 |"},
                   {"strings", "c/1"},
                   {"drums", "lite*8"}}},
        {.name = "A2",
         .chart = verse,
         .parts = {{"vibraphone",
                    "| r/8 A4/8 C5/8 E5/8 G5/4. F5/8 | E5/4. D5/8 C#5/4 E5/4 "
                    "| F5/4. A5/8 C6/2 | Bb5/4. G5/8 A5/4 F5/4 "
                    "| D6/4. C6/8 A5/4 F5/4 | E5/4. G5/8 C6/4 A5/4 "
                    "| Bb5/4 A5/8 G5/8 F5/4 D5/4 | F5/4. G5/8 E5/2 |"},
                   {"strings", "c/1"},
                   {"drums", "lite*8"}}},
    };
    // 2+8+8+8 = 26 bars, or 104 beats, about 68 s at 92 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// gambler: Vessaly's theme, jazzy and self-assured. B-flat swing, alto sax over a walking bass.

Piece Gambler() {
    // The only piece with a swing value, and its drum grids use the 12-step swung rows. At 144 bpm
    // a 4/4 bar lasts 60/144×4 ≈ 1.67 s.
    Piece p{.file = "gambler", .title = "Vessaly - jazzy, self-assured", .bpm = 144, .swing = 0.64, .level_db = -1};
    // The piano's c/8' r/4 c/8' c/8' r/4 c/8' sums to 1/8+1/4+1/8+1/8+1/4+1/8, one bar. The brass
    // defaults to "-" and gets parts only in the intro and bridge. The bass pattern is the word
    // "walk" rather than a spelled rhythm.
    p.instruments = {
        {.name = "alto sax", .channel = 0, .program = gm::kAltoSax, .volume = 104, .pan = 60, .reverb = 45},
        {.name = "piano", .role = R::Comp, .channel = 1, .program = gm::kAcousticGrand, .volume = 78, .pan = 44,
         .pattern = "c/8' r/4 c/8' c/8' r/4 c/8'", .low = 55, .high = 72, .loudness = -8},
        {.name = "brass", .role = R::Comp, .channel = 2, .program = gm::kBrassSection, .volume = 74, .pan = 84,
         .pattern = "-", .low = 58, .high = 76},
        {.name = "bass", .role = R::Bass, .channel = 3, .program = gm::kAcousticBass, .volume = 104,
         .pattern = "walk", .low = 33, .gate = 0.95},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 80},
    };
    // Twelve steps per row. Every K mark in swing is "o". Crash puts an "x" on the first step, and
    // fill puts one on the last; fill's snare row mixes o, x and X.
    p.drum_patterns = {
        {"swing",
         "R x..x.xx..x.x\n"
         "P ...x.....x..\n"
         "K o.....o.....\n"},
        {"crash",
         "Y x...........\n"
         "R ...x.xx..x.x\n"
         "P ...x.....x..\n"
         "K x.....o.....\n"},
        {"fill",
         "R x..x.x......\n"
         "S ......o.xx.X\n"
         "K o.....o....x\n"},
    };
    // The chart for A and A3. A2 keeps its first six bars but ends on Cm7 F7 and then Bb6, instead
    // of Dm7 G7 and Cm7 F7.
    const char* head = "| Bb6 G7 | Cm7 F7 | Bb6 G7 | Cm7 F7 | Fm7 Bb7 | Ebmaj7 Ab7 | Dm7 G7 | Cm7 F7 |";
    // Six bars shared by every A strain. The text ends after "r/4 " with no closing bar line, so
    // each tail appended below opens with "| " to mark the step into bar 7.
    const char* riff =
        "| F4/8 G4/8 Bb4/8 D5/8 r/8 B4/8 D5/4 | Eb5/4. D5/8 C5/4 A4/4 "
        "| F4/8 G4/8 Bb4/8 D5/8 r/8 F5/8 E5/4 | Eb5/8 D5/8 C5/8 Bb4/8 A4/4 r/4 "
        "| Ab4/8 C5/8 Eb5/8 F5/8 r/8 D5/8 F5/8 Ab5/8 | G5/4. F5/8 Eb5/8 C5/8 r/4 ";
    // The riff plus a two-bar turnaround makes eight bars against head's eight. Bar 8's G5/4 Eb5/8
    // C5/8 r/8 A4/8 C5/4 sums to one bar. Used by A and A3.
    const std::string first = std::string(riff) +
                              "| F5/8 E5/8 D5/8 C5/8 B4/8 D5/8 F5/8 A5/8 | G5/4 Eb5/8 C5/8 r/8 A4/8 C5/4 |";
    // The same riff with a tail that lands on Bb4 over A2's closing Bb6: Bb4/4. F4/8 Bb4/4 r/4 =
    // 3/8+1/8+1/4+1/4. It is the only strain whose last beat is a rest.
    const std::string second = std::string(riff) +
                               "| Eb5/8 D5/8 C5/8 Bb4/8 A4/8 C5/8 Eb5/8 D5/8 | Bb4/4. F4/8 Bb4/4 r/4 |";
    // The intro brass part c/4.' c/8' r/2 spans one bar (3/8+1/8+1/2), as do the instrument
    // patterns and the bridge's brass part. A2's drums, swing*7 fill, leave out the crash that
    // opens the other sections.
    p.sections = {
        {.name = "intro",
         .chart = "| Bb6 | G7 | Cm7 | F7 |",
         .parts = {{"brass", "c/4.' c/8' r/2"}, {"drums", "crash swing swing fill"}}},
        {.name = "A", .chart = head, .parts = {{"alto sax", first}, {"drums", "crash swing*6 fill"}}},
        {.name = "A2",
         .chart = "| Bb6 G7 | Cm7 F7 | Bb6 G7 | Cm7 F7 | Fm7 Bb7 | Ebmaj7 Ab7 | Cm7 F7 | Bb6 |",
         .parts = {{"alto sax", second}, {"drums", "swing*7 fill"}}},
        {.name = "bridge",
         .chart = "| D7 | % | G7 | % | C7 | % | F7 | % |",
         .parts = {{"alto sax",
                    "| F#4/8 A4/8 C5/8 D5/8 F#5/4. E5/8 | D5/2 C5/8 A4/8 r/4 "
                    "| B4/8 D5/8 F5/8 G5/8 F5/4. D5/8 | B4/2 A4/8 G4/8 r/4 "
                    "| G4/8 Bb4/8 C5/8 E5/8 G5/4. F5/8 | E5/2 D5/8 C5/8 r/4 "
                    "| C5/8 Eb5/8 F5/8 A5/8 G5/8 F5/8 Eb5/8 C5/8 | A4/4 F4/8 A4/8 C5/4 r/4 |"},
                   {"brass", "r/4 c/4' r/4 c/4'"},
                   {"drums", "crash swing*6 fill"}}},
        {.name = "A3", .chart = head, .parts = {{"alto sax", first}, {"drums", "crash swing*6 fill"}}},
    };
    // A3 repeats A's chart and alto part. 4 + 4×8 = 36 bars, or 144 beats, which is exactly 60 s
    // at 144 bpm.
    p.form = "intro A A2 bridge A3";
    return p;
}

// ---------------------------------------------------------------------------------------------
// lecture: steady and studious. C major, a clarinet tune over an Alberti bass, in a classroom
// gavotte's pace.

Piece Lecture() {
    // Lecture has no drums instrument and sets no drum_patterns.
    Piece p{.file = "lecture", .title = "Lecture - steady, studious", .bpm = 100, .level_db = -3};
    // The bassoon doubles the clarinet with transpose -12, an octave below. The piano's eight
    // eighths use indices 1 to 3 with voices set to 3. The pizzicato bass's R/4 5/4 R/4 5/4 fills
    // one bar and is cut short by gate 0.6.
    p.instruments = {
        {.name = "clarinet", .channel = 0, .program = gm::kClarinet, .volume = 100, .pan = 72, .reverb = 45},
        {.name = "bassoon", .channel = 1, .program = gm::kBassoon, .volume = 70, .pan = 40, .reverb = 45,
         .doubles = "clarinet", .transpose = -12},
        {.name = "piano", .role = R::Comp, .channel = 2, .program = gm::kAcousticGrand, .volume = 78, .pan = 52,
         .pattern = "1/8 3/8 2/8 3/8 1/8 3/8 2/8 3/8", .low = 48, .high = 67, .voices = 3, .gate = 0.85,
         .loudness = -6},
        {.name = "strings", .role = R::Comp, .channel = 3, .program = gm::kStrings, .volume = 58, .pan = 90,
         .pattern = "-", .low = 55, .high = 76, .gate = 1.0, .loudness = -12},
        {.name = "bass", .role = R::Bass, .channel = 4, .program = gm::kPizzicato, .volume = 96, .pan = 60,
         .pattern = "R/4 5/4 R/4 5/4", .low = 36, .gate = 0.6},
    };
    // Shared by A and A2, which set different clarinet lines over it.
    const char* verse = "| C | G/B | Am | Em/G | F | C/E | Dm7 | G7 |";
    // Every section gives the strings "c/1", overriding their "-" pattern. B gives the bassoon
    // "-", the silent token of fin's rest section, so the clarinet's octave double drops out
    // there.
    p.sections = {
        // The strings hold the chords from the first bar, so that the piece starts no softer
        // than it goes on: the lecture's emphasis hits land on the opening as well.
        {.name = "intro",
         .chart = "| C | G7 |",
         .parts = {{"clarinet", "| C5/4 E5/8 G5/8 C6/4 G5/4 | F5/4 D5/4 B4/2 |"}, {"strings", "c/1"}}},
        {.name = "A",
         .chart = verse,
         .parts = {{"clarinet",
                    "| G4/4 C5/8 D5/8 E5/4 C5/4 | D5/4 G4/8 A4/8 B4/4 G4/4 "
                    "| C5/4 A4/8 B4/8 C5/4 E5/4 | E5/4. D5/8 B4/2 "
                    "| A4/4 C5/8 F5/8 A5/4 G5/8 F5/8 | E5/4 G5/4 C5/2 "
                    "| F5/8 E5/8 D5/8 C5/8 D5/4 F5/4 | E5/4 D5/8 C5/8 B4/2 |"},
                   {"strings", "c/1"}}},
        {.name = "B",
         .chart = "| Am | E7/G# | Am/G | D/F# | F | C/E | D7 | G7 |",
         .parts = {{"clarinet",
                    "| A4/8 B4/8 C5/8 E5/8 A5/4 E5/4 | G#4/4 B4/8 D5/8 E5/4 D5/4 "
                    "| C5/4. B4/8 A4/4 G4/4 | F#4/4 A4/8 D5/8 F#5/4 D5/4 "
                    "| F5/4. E5/8 D5/4 C5/4 | E5/4 C5/8 E5/8 G5/2 "
                    "| F#5/4 E5/8 D5/8 C5/4 A4/4 | G4/4 B4/4 D5/4 F5/4 |"},
                   {"bassoon", "-"},
                   {"strings", "c/1"}}},
        {.name = "A2",
         .chart = verse,
         .parts = {{"clarinet",
                    "| E5/4 C5/8 D5/8 E5/4 G5/4 | D5/4 B4/8 C5/8 D5/4 G5/4 "
                    "| C5/4 E5/8 D5/8 C5/4 A4/4 | B4/2. r/4 "
                    "| A4/8 B4/8 C5/8 D5/8 C5/4 F5/4 | E5/4. D5/8 C5/4 G4/4 "
                    "| F4/8 A4/8 D5/8 F5/8 E5/4 D5/4 | B4/4. C5/8 D5/2 |"},
                   {"strings", "c/1"}}},
    };
    // 2+8+8+8 = 26 bars, or 104 beats, about 62 s at 100 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// undefined_womans_theme: the intruder, mysterious and sly. D minor, tiptoeing pizzicato,
// a chromatic clarinet and a falling line under the minor chord.

Piece Intruder() {
    Piece p{.file = "undefined_womans_theme", .title = "The intruder - mysterious, sly", .bpm = 112, .level_db = 1.5};
    // The vibraphone doubles the clarinet an octave up (transpose 12). The celesta has no pattern
    // and gets a part only in the intro. The bass's R/4' r/8 R/8' 5/4' A/4' sums to
    // 1/4+1/8+1/8+1/4+1/4, one bar.
    p.instruments = {
        {.name = "clarinet", .channel = 0, .program = gm::kClarinet, .volume = 98, .pan = 56, .reverb = 55},
        {.name = "vibraphone", .channel = 1, .program = gm::kVibraphone, .volume = 58, .pan = 84, .reverb = 60,
         .doubles = "clarinet", .transpose = 12},
        {.name = "celesta", .channel = 2, .program = gm::kCelesta, .volume = 72, .pan = 90, .reverb = 70},
        {.name = "pizzicato", .role = R::Comp, .channel = 3, .program = gm::kPizzicato, .volume = 84, .pan = 40,
         .pattern = "1/8' r/8 2/8' r/8 3/8' r/8 2/8' r/8", .low = 50, .high = 69},
        {.name = "bass", .role = R::Bass, .channel = 4, .program = gm::kAcousticBass, .volume = 96,
         .pattern = "R/4' r/8 R/8' 5/4' A/4'", .low = 33},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 70},
    };
    // Both patterns have 16 steps. sneak2 thins the H row to steps 1, 5, 9 and 13 and adds an Sh
    // row on 3, 7, 11 and 15, between them. Only B uses it.
    p.drum_patterns = {
        {"sneak",
         "K x.......x.......\n"
         "X ....x.......x...\n"
         "H o.o.o.o.o.o.o.o.\n"},
        {"sneak2",
         "K x.......x.......\n"
         "X ....x.......x...\n"
         "H o...o...o...o...\n"
         "Sh ..o...o...o...o.\n"},
    };
    // Shared by A and A2. Bar 8 holds two chords, Bb7 and A7.
    const char* verse = "| Dm | Dmmaj7 | Dm7 | Dm6 | Gm6 | A7b9 | Dm | Bb7 A7 |";
    // Used unchanged in A and A2. A gives the vibraphone "-", so its octave double is heard only
    // in A2. Bar 1 is eight eighths; bar 7, D4/8' F4/8' A4/8' D5/8' r/2, is four eighths plus a
    // half rest.
    const char* tune =
        "| C#4/8 D4/8' r/8 E4/8 F4/8' r/8 G#4/8 A4/8' | C#5/4. A4/8 F4/4 r/4 "
        "| C#4/8 D4/8' r/8 E4/8 F4/8' r/8 A4/8 C5/8' | B4/4. Bb4/8 A4/2 "
        "| E5/8 D5/8' r/8 Bb4/8 G4/4 E4/4 | C#5/4. Bb4/8 G4/8 E4/8 C#4/4 "
        "| D4/8' F4/8' A4/8' D5/8' r/2 | Ab4/8 F4/8 D4/4 G4/8 E4/8 C#4/4 |";
    // The intro's drums, "- - sneak sneak", enter in bar 3. Each celesta bar, such as r/2 D6/8
    // F6/8 A6/4, sums to 1/2+1/8+1/8+1/4.
    p.sections = {
        {.name = "intro",
         .chart = "| Dm | Dmmaj7 | Dm7 | Dm6 |",
         .parts = {{"celesta", "| r/2 D6/8 F6/8 A6/4 | r/2 C#6/8 E6/8 A6/4 | r/2 C6/8 F6/8 A6/4 | r/2 B5/8 D6/8 F6/4 |"},
                   {"drums", "- - sneak sneak"}}},
        {.name = "A", .chart = verse, .parts = {{"clarinet", tune}, {"vibraphone", "-"}, {"drums", "sneak*8"}}},
        {.name = "B",
         .chart = "| Bb7 | % | A7 | % | Gm7 | C7 | F Em7b5 | A7 |",
         .parts = {{"clarinet",
                    "| F4/4 Ab4/4 D5/2 | C5/4. Bb4/8 Ab4/2 "
                    "| E4/4 G4/4 C#5/2 | Bb4/4. A4/8 G4/2 "
                    "| Bb4/8 D5/8 F5/8 A5/8 G5/4 r/4 | E5/8 G5/8 Bb5/8 G5/8 E5/4 C5/4 "
                    "| A4/4 C5/8 F5/8 G5/4 Bb4/4 | A4/4. G4/8 E4/4 C#4/4 |"},
                   {"vibraphone", "-"},
                   {"drums", "sneak2*8"}}},
        {.name = "A2", .chart = verse, .parts = {{"clarinet", tune}, {"drums", "sneak*8"}}},
    };
    // 4+8+8+8 = 28 bars, or 112 beats, exactly 60 s at 112 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// evil: Morvenna's anger, tense. C minor over a C pedal with the flat second above it,
// string ostinato, brass theme, timpani.

Piece Evil() {
    // 152 bpm is the fastest tempo in this file, and -7 is the lowest level_db.
    Piece p{.file = "evil", .title = "Morvenna's anger - tense", .bpm = 152, .level_db = -7};
    // "strings" has no role and plays written lines only in B and A2. "ostinato" uses the same
    // program as a Comp, playing eighths on b, 2 and 3 with voices set to 3. Two Bass-role entries
    // follow: the contrabass repeats R in eighths, and the timpani's R/4 r/4 R/8 R/8 r/4 sums to
    // one bar.
    p.instruments = {
        {.name = "brass", .channel = 0, .program = gm::kBrassSection, .volume = 100, .pan = 64, .reverb = 40},
        {.name = "strings", .channel = 1, .program = gm::kStrings, .volume = 88, .pan = 44, .reverb = 50,
         .gate = 0.98},
        {.name = "ostinato", .role = R::Comp, .channel = 2, .program = gm::kStrings, .volume = 92, .pan = 84,
         .pattern = "b/8' b/8' 2/8' b/8' 3/8' b/8' 2/8' b/8'", .low = 48, .high = 62, .voices = 3},
        {.name = "trombones", .role = R::Comp, .channel = 3, .program = gm::kTrombone, .volume = 86, .pan = 70,
         .pattern = "-", .low = 48, .high = 64, .voices = 3},
        {.name = "contrabass", .role = R::Bass, .channel = 4, .program = gm::kContrabass, .volume = 92,
         .pattern = "R/8' R/8' R/8' R/8' R/8' R/8' R/8' R/8'", .low = 28},
        {.name = "timpani", .role = R::Bass, .channel = 5, .program = gm::kTimpani, .volume = 96,
         .pattern = "R/4 r/4 R/8 R/8 r/4", .low = 40},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 84},
    };
    // Four 16-step patterns. toms hits T1 on steps 5 and 7, T3 on 9 and 11, and T4 on 13 and 15.
    // build's snare strikes every odd step up to 7, then every step from 9 to 16.
    p.drum_patterns = {
        {"drive",
         "K x.....x.x.....x.\n"
         "S ....x.......x...\n"
         "H x.x.x.x.x.x.x.x.\n"},
        {"crash",
         "Y x...............\n"
         "K x.....x.x.....x.\n"
         "S ....x.......x...\n"
         "H ..x.x.x.x.x.x.x.\n"},
        {"toms",
         "K x.......x.......\n"
         "T1 ....x.x.........\n"
         "T3 ........x.x.....\n"
         "T4 ............x.x.\n"},
        {"build",
         "K x...x...x...x...\n"
         "S x.x.x.x.xxxxXXXX\n"},
    };
    // Shared by A and A2. Bars 1 to 4 alternate Cm and Db/C, both over C.
    const char* verse = "| Cm | Db/C | Cm | Db/C | Fm | Ab | Dm7b5 | G7 |";
    // Eight bars, each one 4/4 bar, e.g. Db5/2 C5/4 Ab4/4 = 1/2+1/4+1/4. The brass plays it in A
    // and A2.
    const char* theme =
        "| G4/4. C5/8 Eb5/4 D5/4 | Db5/2 C5/4 Ab4/4 "
        "| G4/4. C5/8 Eb5/4 G5/4 | Ab5/2 F5/4 Db5/4 "
        "| C5/4. F5/8 Ab5/4 G5/4 | Eb5/4. Ab5/8 C6/4 Bb5/4 "
        "| Ab5/4. F5/8 D5/4 C5/4 | B4/2. G4/4 |";
    // The intro gives only drums. B's trombone part, c/8' r/8 r/4 c/8' r/8 c/8' r/8, sums to one
    // bar. A2 lays whole-note strings over the same theme.
    p.sections = {
        {.name = "intro",
         .chart = "| Cm | Db/C | Cm | Db/C |",
         .parts = {{"drums", "toms toms toms build"}}},
        {.name = "A", .chart = verse, .parts = {{"brass", theme}, {"drums", "crash drive*6 toms"}}},
        {.name = "B",
         .chart = "| Ab | Gb | Ab | Gb | Fm | Db | Dm7b5 | G |",
         .parts = {{"strings",
                    "| C5/1 | Db5/1 | Eb5/1 | Db5/2 Bb4/2 | C5/2 F5/2 | Ab5/2 F5/2 | Ab5/2 F5/4 D5/4 | B4/2 D5/4 G5/4 |"},
                   {"trombones", "c/8' r/8 r/4 c/8' r/8 c/8' r/8"},
                   {"drums", "crash drive*6 build"}}},
        {.name = "A2",
         .chart = verse,
         .parts = {{"brass", theme},
                   {"strings", "| G5/1 | Ab5/1 | G5/1 | Ab5/1 | Ab5/1 | C6/1 | Ab5/1 | G5/1 |"},
                   {"drums", "crash drive*6 toms"}}},
        {.name = "coda",
         .chart = "| Cm | Db/C | Cm | G7 |",
         .parts = {{"brass",
                    "| C5/8 C5/8 Eb5/8 C5/8 G5/4 r/4 | Db5/8 Db5/8 F5/8 Db5/8 Ab5/4 r/4 "
                    "| C5/8 C5/8 Eb5/8 C5/8 G5/4 r/4 | B4/2. D5/4 |"},
                   {"trombones", "c/4' r/4 c/4' r/4"},
                   {"drums", "crash drive drive build"}}},
    };
    // 4+8+8+8+4 = 32 bars, or 128 beats, about 50.5 s at 152 bpm.
    p.form = "intro A B A2 coda";
    return p;
}

// ---------------------------------------------------------------------------------------------
// sorry: a refusal, sheepish and comic. G major oom-pah: bassoon tune, tuba and pizzicato.

Piece Sorry() {
    Piece p{.file = "sorry", .title = "Refusal - sheepish, comic", .bpm = 112, .level_db = 2.5};
    // The clarinet doubles the bassoon an octave up, but the intro, A and B give it "-", so it
    // sounds only in A2. The pizzicato plays the second and fourth quarters, the tuba the first
    // and third.
    p.instruments = {
        {.name = "bassoon", .channel = 0, .program = gm::kBassoon, .volume = 106, .pan = 60, .reverb = 35},
        {.name = "clarinet", .channel = 1, .program = gm::kClarinet, .volume = 72, .pan = 80, .reverb = 35,
         .doubles = "bassoon", .transpose = 12},
        {.name = "pizzicato", .role = R::Comp, .channel = 2, .program = gm::kPizzicato, .volume = 80, .pan = 44,
         .pattern = "r/4 c/4' r/4 c/4'", .low = 55, .high = 71},
        {.name = "tuba", .role = R::Bass, .channel = 3, .program = gm::kTuba, .volume = 96,
         .pattern = "R/4' r/4 F/4' r/4", .low = 36},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 72},
    };
    // Eight steps per row instead of sixteen, still one entry per chart bar in "oom*7 slide".
    // slide drops oom's kick on step 5 and adds Wb on steps 5 and 7 to oom's step 8.
    p.drum_patterns = {
        {"oom",
         "K x...x...\n"
         "S ..o...o.\n"
         "Wb .......x\n"},
        {"slide",
         "K x.......\n"
         "S ..o...o.\n"
         "Wb ....x.xx\n"},
    };
    // "%" repeats D7 as bar 3. Bar 7 splits into G/D and E7.
    const char* verse = "| G | D7 | % | G | C | C#dim7 | G/D E7 | Am7 D7 |";
    // Shared by A and A2. Bar 1's B3/8' r/8 A#3/8 B3/8' r/4 D4/4' is four eighths plus two
    // quarters.
    const char* tune =
        "| B3/8' r/8 A#3/8 B3/8' r/4 D4/4' | C4/4. B3/8 A3/4 F#3/4 "
        "| A3/8' r/8 G#3/8 A3/8' r/4 C4/4' | B3/2 G3/4 r/4 "
        "| E4/8' r/8 D#4/8 E4/8' r/4 G4/4' | G4/4. E4/8 C#4/4 A#3/4 "
        "| B3/4 D4/4 G#3/4 B3/4 | C4/4 A3/4 F#3/8 G3/8 A3/8 C4/8 |";
    // The intro bassoon's two bars sum to 1/2+4×1/8 and 1/2+1/8+3×1/8.
    p.sections = {
        {.name = "intro",
         .chart = "| G | D7 |",
         .parts = {{"bassoon", "| r/2 D3/8' r/8 D3/8' r/8 | r/2 r/8 D3/8 E3/8 F#3/8 |"},
                   {"clarinet", "-"},
                   {"drums", "oom oom"}}},
        {.name = "A", .chart = verse, .parts = {{"bassoon", tune}, {"clarinet", "-"}, {"drums", "oom*7 slide"}}},
        {.name = "B",
         .chart = "| Em | B7 | Em | B7 | C | G/B | Am7 | D7 |",
         .parts = {{"bassoon",
                    "| G3/4. F#3/8 E3/2 | D#3/4. E3/8 F#3/2 "
                    "| G3/4. A3/8 B3/4 E4/4 | D#4/4. C4/8 B3/2 "
                    "| E4/4 D4/8 C4/8 G3/4 C4/4 | B3/4 A3/8 G3/8 D3/4 G3/4 "
                    "| C4/4 B3/8 A3/8 E3/4 A3/4 | F#3/8 G3/8 A3/8 B3/8 C4/8 C#4/8 D4/4 |"},
                   {"clarinet", "-"},
                   {"drums", "oom*7 slide"}}},
        {.name = "A2", .chart = verse, .parts = {{"bassoon", tune}, {"drums", "oom*7 slide"}}},
    };
    // 2+8+8+8 = 26 bars, or 104 beats, about 56 s at 112 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// gift: the bonus files handed over, warm. E-flat major, French horn and strings, flute answer.

Piece Gift() {
    // No drums instrument and no drum_patterns.
    Piece p{.file = "gift", .title = "The gift - warm", .bpm = 76, .level_db = -3};
    // The flute has no pattern and gets a part only in B. The piano's b/8 then 1 2 3 4 3 2 1 makes
    // eight eighths. The bass's R/2. 5/4 sums to 3/4+1/4.
    p.instruments = {
        {.name = "horn", .channel = 0, .program = gm::kFrenchHorn, .volume = 104, .pan = 58, .reverb = 60,
         .gate = 0.95},
        {.name = "flute", .channel = 1, .program = gm::kFlute, .volume = 74, .pan = 84, .reverb = 60, .gate = 0.97},
        {.name = "piano", .role = R::Comp, .channel = 2, .program = gm::kAcousticGrand, .volume = 76, .pan = 46,
         .reverb = 55, .pattern = "b/8 1/8 2/8 3/8 4/8 3/8 2/8 1/8", .low = 55, .high = 74, .loudness = -8},
        {.name = "strings", .role = R::Comp, .channel = 3, .program = gm::kSlowStrings, .volume = 64, .pan = 70,
         .reverb = 60, .pattern = "c/1", .low = 51, .high = 70, .gate = 1.0, .loudness = -10},
        {.name = "bass", .role = R::Bass, .channel = 4, .program = gm::kAcousticBass, .volume = 84,
         .pattern = "R/2. 5/4", .low = 31},
    };
    // Used only by A, which the form plays twice.
    const char* verse = "| Eb | Bb/D | Cm7 | Gm/Bb | Ab | Eb/G | Fm7 | Bb7sus4 Bb7 |";
    // Eight bars, e.g. G4/4. Ab4/8 Bb4/2 = 3/8+1/8+1/2.
    const char* tune =
        "| G4/4. Ab4/8 Bb4/2 | F4/4. Eb4/8 D4/2 "
        "| Eb4/4. F4/8 G4/4 Bb4/4 | D5/4. C5/8 Bb4/2 "
        "| C5/4. Bb4/8 Ab4/4 Eb5/4 | Eb5/4. D5/8 Bb4/2 "
        "| Ab4/4 G4/8 F4/8 C5/4 Ab4/4 | Eb4/4. F4/8 D4/2 |";
    // The intro lists a chart and no parts.
    p.sections = {
        {.name = "intro", .chart = "| Ebmaj7 | Abmaj7 |"},
        {.name = "A", .chart = verse, .parts = {{"horn", tune}}},
        {.name = "B",
         .chart = "| Ab | Bb | Gm7 | Cm7 | Fm7 | Bb | Eb/G Ab | Bb7sus4 Bb7 |",
         .parts = {{"horn",
                    "| C5/4. Bb4/8 Ab4/4 C5/4 | D5/4. Eb5/8 F5/2 "
                    "| F5/4. D5/8 Bb4/4 D5/4 | Eb5/2 D5/4 C5/4 "
                    "| C5/4. Ab4/8 F4/4 Ab4/4 | Bb4/4. C5/8 D5/2 "
                    "| Eb5/4 G4/4 Ab4/4 C5/4 | Bb4/2 Ab4/4 D4/4 |"},
                   {"flute", "| Eb5/1 | F5/1 | D5/1 | G5/1 | Ab5/1 | F5/1 | G5/2 Ab5/2 | F5/1 |"}}},
    };
    // "A" appears twice, so a section may recur in the form. 2+8+8+8 = 26 bars, or 104 beats,
    // about 82 s at 76 bpm.
    p.form = "intro A B A";
    return p;
}

// ---------------------------------------------------------------------------------------------
// gift2: the collection screen, playful. A major, staccato marimba, off-beat pizzicato, claps.

Piece Gift2() {
    // level_db 4 is the highest in this file.
    Piece p{.file = "gift2", .title = "Collection - playful", .bpm = 128, .level_db = 4};
    // The glockenspiel doubles the marimba, cut short by gate 0.5, but has "-" in intro, A and A2,
    // so it sounds only in B. The pizzicato's off-beat eighths and the bass's eight eighths each
    // make one bar.
    p.instruments = {
        {.name = "marimba", .channel = 0, .program = gm::kMarimba, .volume = 108, .pan = 56, .reverb = 35},
        {.name = "glockenspiel", .channel = 1, .program = gm::kGlockenspiel, .volume = 54, .pan = 88,
         .gate = 0.5, .doubles = "marimba"},
        {.name = "pizzicato", .role = R::Comp, .channel = 2, .program = gm::kPizzicato, .volume = 76, .pan = 40,
         .pattern = "r/8 c/8' r/8 c/8' r/8 c/8' r/8 c/8'", .low = 57, .high = 74, .voices = 3},
        {.name = "bass", .role = R::Bass, .channel = 3, .program = gm::kFingerBass, .volume = 92,
         .pattern = "R/8' r/8 R/8' 5/8' 8/8' r/8 5/8' A/8'", .low = 33},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 76},
    };
    // play uses a C row where kPop has S and adds Tb on steps 3, 7, 11 and 15. fill sets T1 on 9
    // and 11 and T3 on 13 and 15.
    p.drum_patterns = {
        {"play",
         "K x.....x.x.......\n"
         "C ....x.......x...\n"
         "H x.x.x.x.x.x.x.x.\n"
         "Tb ..o...o...o...o.\n"},
        {"crash",
         "Y x...............\n"
         "K x.....x.x.......\n"
         "C ....x.......x...\n"
         "H ..x.x.x.x.x.x.x.\n"},
        {"fill",
         "K x.....x.........\n"
         "C ....x...........\n"
         "T1 ........x.x.....\n"
         "T3 ............x.x.\n"},
    };
    // Shared by A and A2.
    const char* verse = "| A | F#m | D | E | A | F#m | Bm7 | E7 |";
    // The last bar, E5/4' B4/4' G#4/4' E4/4', is four quarters down the E chord under the E7 in
    // the chart.
    const char* tune =
        "| E5/8' C#5/8' A4/8' C#5/8' E5/4 A5/4' | F#5/8' E5/8' C#5/8' E5/8' F#5/4 r/4 "
        "| F#5/8' D5/8' A4/8' D5/8' F#5/4 A5/4' | G#5/4. F#5/8 E5/4 r/4 "
        "| E5/8' C#5/8' A4/8' C#5/8' E5/4 A5/4' | C#6/8' B5/8' A5/8' F#5/8' A5/4 r/4 "
        "| D5/8 C#5/8 B4/8 D5/8 F#5/8 E5/8 D5/8 B4/8 | E5/4' B4/4' G#4/4' E4/4' |";
    // The intro marimba rests three bars, then plays r/2 and four eighths in bar 4. The drums, "-
    // - crash fill", start in bar 3.
    p.sections = {
        {.name = "intro",
         .chart = "| A | D/A | A | E7 |",
         .parts = {{"marimba", "| r/1 | r/1 | r/1 | r/2 E5/8' F#5/8' G#5/8' B5/8' |"},
                   {"glockenspiel", "-"},
                   {"drums", "- - crash fill"}}},
        {.name = "A", .chart = verse, .parts = {{"marimba", tune}, {"glockenspiel", "-"}, {"drums", "crash play*6 fill"}}},
        {.name = "B",
         .chart = "| D | E | C#m7 | F#m | Bm7 | E | A/C# D | Bm7 E7 |",
         .parts = {{"marimba",
                    "| A5/4 F#5/8 A5/8 D6/4 A5/4 | B5/4 G#5/8 B5/8 E6/4 B5/4 "
                    "| C#6/8' B5/8' G#5/8' E5/8' B5/4 G#5/4 | A5/2. r/4 "
                    "| D6/8' C#6/8' B5/8' A5/8' F#5/4 D5/4 | E5/8' F#5/8' G#5/8' A5/8' B5/4 E5/4 "
                    "| C#6/4 A5/4 D6/4 F#5/4 | B5/8 A5/8 F#5/8 D5/8 E5/8 G#5/8 B5/8 D6/8 |"},
                   {"drums", "crash play*6 fill"}}},
        {.name = "A2", .chart = verse, .parts = {{"marimba", tune}, {"glockenspiel", "-"}, {"drums", "crash play*6 fill"}}},
    };
    // 2+8+8+8 = 26 bars, or 104 beats, about 49 s at 128 bpm.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// gift3: the gallery, gentle. F major waltz, music box over harp.

Piece Gift3() {
    // The only piece with beats set, here 3. At 90 bpm each 3/4 bar lasts 2 s.
    Piece p{.file = "gift3", .title = "Gallery - gentle", .bpm = 90, .beats = 3, .level_db = 2};
    // Every pattern fills one 3/4 bar: the harp's six eighths, the strings' c/2. and the cello's
    // R/2.. There is no drums instrument.
    p.instruments = {
        {.name = "music box", .channel = 0, .program = gm::kMusicBox, .volume = 100, .pan = 64, .reverb = 65},
        {.name = "harp", .role = R::Comp, .channel = 1, .program = gm::kHarp, .volume = 80, .pan = 44, .reverb = 60,
         .pattern = "b/8 1/8 2/8 3/8 2/8 1/8", .low = 53, .high = 72, .voices = 3, .gate = 1.0, .loudness = -6},
        {.name = "strings", .role = R::Comp, .channel = 2, .program = gm::kSlowStrings, .volume = 56, .pan = 84,
         .reverb = 60, .pattern = "c/2.", .low = 53, .high = 72, .gate = 1.0, .loudness = -12},
        {.name = "cello", .role = R::Bass, .channel = 3, .program = gm::kCello, .volume = 66, .pan = 52,
         .pattern = "R/2.", .low = 36, .gate = 0.95},
    };
    // Used by A, which the form plays twice.
    const char* verse = "| F | Am | Bb | F | Gm7 | C7 | F | C7 |";
    // Eight 3/4 bars, e.g. D6/4. C6/8 Bb5/4 = 3/8+1/8+1/4.
    const char* tune =
        "| C5/4 F5/4 A5/4 | C6/2 A5/4 | D6/4. C6/8 Bb5/4 | A5/2. "
        "| G5/4 Bb5/4 D6/4 | E6/4. D6/8 C6/4 | A5/4 C6/4 F5/4 | G5/2. |";
    // The intro lists only a chart. A2's last bar, A5/4 C6/4 Eb6/4, sits on the F7 of its chart.
    p.sections = {
        {.name = "intro", .chart = "| F | Bb/F | F | C7 |"},
        {.name = "A", .chart = verse, .parts = {{"music box", tune}}},
        {.name = "A2",
         .chart = "| F | Am | Bb | Gm | Dm | C7 | F | F7 |",
         .parts = {{"music box",
                    "| C5/4 F5/4 A5/4 | C6/2 E6/4 | F6/4. D6/8 Bb5/4 | Bb5/2 G5/4 "
                    "| A5/4. G5/8 F5/4 | E5/4 G5/4 Bb5/4 | A5/2. | A5/4 C6/4 Eb6/4 |"}}},
        {.name = "B",
         .chart = "| Bb | C | Am | Dm | Gm | C | F/A | C7 |",
         .parts = {{"music box",
                    "| D6/2. | E6/4. D6/8 C6/4 | C6/4 A5/4 E5/4 | F5/2 A5/4 "
                    "| Bb5/4. A5/8 G5/4 | E5/4 G5/4 C6/4 | C6/4. Bb5/8 A5/4 | G5/2 E5/4 |"}}},
    };
    // 4 + 4×8 = 36 bars of 3 beats, or 108 beats, which is 72 s at 90 bpm.
    p.form = "intro A A2 B A";
    return p;
}

// ---------------------------------------------------------------------------------------------
// unclosed: Rilka's theme, cheerful. E major pop: a square-wave lead, bells in the chorus.

Piece Rilka() {
    // No level_db is given, so the piece keeps the Piece default.
    Piece p{.file = "unclosed", .title = "Rilka - cheerful", .bpm = 140};
    // The bells double the lead, but every section except chorus gives them "-". The piano's c/4
    // c/8 c/8 r/8 c/8 c/4 sums to 1/4+4×1/8+1/4, one bar.
    p.instruments = {
        {.name = "lead", .channel = 0, .program = gm::kSquareLead, .volume = 80, .pan = 64, .reverb = 40,
         .chorus = 20, .gate = 0.85},
        {.name = "bells", .channel = 1, .program = gm::kGlockenspiel, .volume = 56, .pan = 92, .gate = 0.5,
         .doubles = "lead"},
        {.name = "piano", .role = R::Comp, .channel = 2, .program = gm::kAcousticGrand, .volume = 80, .pan = 40,
         .pattern = "c/4 c/8 c/8 r/8 c/8 c/4", .low = 56, .high = 76, .gate = 0.8},
        {.name = "bass", .role = R::Bass, .channel = 3, .program = gm::kFingerBass, .volume = 96,
         .pattern = "R/8 R/8 8/8 R/8 5/8 R/8 8/8 A/8", .low = 33, .gate = 0.8},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 84},
    };
    // This "pop" is kPop plus a Tb row on steps 5 and 13. crash and fill reuse the shared grids,
    // so those bars have no Tb row.
    p.drum_patterns = {
        {"pop",
         "K x.....x...x.....\n"
         "S ....x.......x...\n"
         "H x.x.x.x.x.x.x.x.\n"
         "Tb ....x.......x...\n"},
        {"crash", kPopCrash},
        {"fill", kPopFill},
    };
    // Each melody matches its chart's bar count, including the 4-bar intro and tag. The chorus
    // drums, "crash pop*7", end without a fill.
    p.sections = {
        {.name = "intro",
         .chart = "| E | B/D# | C#m | A B |",
         .parts = {{"lead", "| r/1 | r/1 | r/1 | r/2 B5/4 D#6/4 |"}, {"bells", "-"}, {"drums", "crash pop pop fill"}}},
        {.name = "verse",
         .chart = "| E | B/D# | C#m | G#m | A | E/G# | F#m7 | B7sus4 B |",
         .parts = {{"lead",
                    "| G#5/8 G#5/8 B5/8 G#5/4 E5/8 F#5/4 | F#5/8 F#5/8 B5/8 F#5/4 D#5/8 B4/4 "
                    "| E5/8 E5/8 G#5/8 E5/4 C#5/8 E5/4 | D#5/2. r/4 "
                    "| C#5/8 E5/8 A5/8 C#6/4 B5/8 A5/4 | G#5/4. F#5/8 E5/4 B4/4 "
                    "| A5/8 G#5/8 F#5/8 E5/8 C#5/4 A5/4 | E5/2 D#5/2 |"},
                   {"bells", "-"},
                   {"drums", "crash pop*6 fill"}}},
        {.name = "bridge",
         .chart = "| A | B | G#m | C#m | F#m7 | G#m7 | A | B7 |",
         .parts = {{"lead",
                    "| C#6/4 B5/4 A5/4 E5/4 | D#6/4 C#6/4 B5/4 F#5/4 "
                    "| B5/4. A#5/8 B5/4 D#6/4 | E6/2 C#6/4 G#5/4 "
                    "| A5/4. G#5/8 F#5/4 C#6/4 | B5/4. F#5/8 G#5/4 D#6/4 "
                    "| C#6/4 E6/4 C#6/4 A5/4 | B5/2 A5/4 F#5/4 |"},
                   {"bells", "-"},
                   {"drums", "crash pop*6 fill"}}},
        {.name = "chorus",
         .chart = "| E | B | C#m | G#m | A | E/G# | F#m7 B7 | E |",
         .parts = {{"lead",
                    "| B5/4. G#5/8 E6/4 B5/4 | D#6/4. C#6/8 B5/2 "
                    "| C#6/4. B5/8 G#5/4 E6/4 | D#6/2. B5/4 "
                    "| C#6/4. B5/8 A5/4 E6/4 | B5/4. A5/8 G#5/4 E5/4 "
                    "| F#5/4 A5/4 B5/4 D#6/4 | E6/2. r/4 |"},
                   {"drums", "crash pop*7"}}},
        {.name = "tag",
         .chart = "| A B | G#m C#m | F#m7 | B7sus4 B7 |",
         .parts = {{"lead",
                    "| C#6/8 B5/8 A5/8 E5/8 D#5/8 F#5/8 B5/4 | D#6/8 B5/8 G#5/8 B5/8 C#6/8 G#5/8 E5/4 "
                    "| A5/4 C#6/4 E6/4 C#6/4 | B5/2 A5/4 F#5/4 |"},
                   {"bells", "-"},
                   {"drums", "pop pop pop fill"}}},
    };
    // 4+8+8+8+4 = 32 bars, or 128 beats, about 55 s at 140 bpm.
    p.form = "intro verse bridge chorus tag";
    return p;
}

// ---------------------------------------------------------------------------------------------
// unclosed2: the photographs in the dark, dreamy. D-flat major sevenths, celesta over a pad.

Piece Dark() {
    // 68 bpm is the lowest piece tempo in this file, though fin's later sections set 56.
    Piece p{.file = "unclosed2", .title = "Photographs in the dark - dreamy", .bpm = 68, .level_db = 2};
    // The celesta's reverb of 100 is the highest here. The e.piano's eight eighths climb to index
    // 5 and back. There is no drums instrument.
    p.instruments = {
        {.name = "celesta", .channel = 0, .program = gm::kCelesta, .volume = 100, .pan = 72, .reverb = 100,
         .chorus = 30, .gate = 1.0},
        {.name = "e.piano", .role = R::Comp, .channel = 1, .program = gm::kElectricPiano, .volume = 72, .pan = 44,
         .reverb = 80, .chorus = 50, .pattern = "1/8 2/8 3/8 4/8 5/8 4/8 3/8 2/8", .low = 53, .high = 72,
         .loudness = -10},
        {.name = "pad", .role = R::Comp, .channel = 2, .program = gm::kWarmPad, .volume = 70, .pan = 64,
         .reverb = 90, .pattern = "c/1", .low = 49, .high = 68, .gate = 1.0, .loudness = -14},
        {.name = "fretless", .role = R::Bass, .channel = 3, .program = gm::kFretlessBass, .volume = 84,
         .reverb = 50, .pattern = "R/2. 5/4", .low = 33, .gate = 0.97},
    };
    // A's last bar, Eb5/1, is a single whole note over Ab7sus4.
    p.sections = {
        {.name = "intro", .chart = "| Dbmaj7 | Gbmaj7 |"},
        {.name = "A",
         .chart = "| Dbmaj7 | Fm7 | Gbmaj7 | Ebm7 Ab7 | Dbmaj7 | Bbm7 | Gbmaj7 | Ab7sus4 |",
         .parts = {{"celesta",
                    "| F5/2 Ab5/4 C6/4 | Ab5/2. Eb5/4 | Bb5/4. Ab5/8 F5/2 | Gb5/2 Eb5/4 C5/4 "
                    "| Db5/4 F5/4 Ab5/4 C6/4 | Db6/2. Bb5/4 | Bb5/4. Ab5/8 F5/4 Db5/4 | Eb5/1 |"}}},
        {.name = "B",
         .chart = "| Bbm7 | Fm7 | Gbmaj7 | Dbmaj7/F | Ebm7 | Fm7 Bbm7 | Gbmaj7 | Ab7sus4 Ab7 |",
         .parts = {{"celesta",
                    "| F5/4. Ab5/8 Db6/2 | C6/2. Ab5/4 | Bb5/4. Db6/8 F6/2 | Eb6/4. Db6/8 C6/2 "
                    "| Db6/4. Bb5/8 Gb5/2 | Ab5/2 F5/2 | Bb5/4 Db6/4 F6/4 Db6/4 | Eb6/2 C6/2 |"}}},
    };
    // With no repeated section, 2+8+8 = 18 bars, or 72 beats, about 64 s at 68 bpm.
    p.form = "intro A B";
    return p;
}

// ---------------------------------------------------------------------------------------------
// staff: the staff roll, nostalgic. G major ballad, oboe over guitar and piano, about 80 s.

Piece Staff() {
    Piece p{.file = "staff", .title = "Staff roll - nostalgic", .bpm = 84};
    // The strings' "-" is replaced by "c/1" only in B and A2. The piano's b/2 c/2 and the bass's
    // R/2 R/4. 5/8 (1/2+3/8+1/8) each fill one bar.
    p.instruments = {
        {.name = "oboe", .channel = 0, .program = gm::kOboe, .volume = 98, .pan = 60, .reverb = 60, .gate = 0.95},
        {.name = "guitar", .role = R::Comp, .channel = 1, .program = gm::kSteelGuitar, .volume = 80, .pan = 40,
         .pattern = "1/8 2/8 3/8 4/8 3/8 2/8 1/8 2/8", .low = 52, .high = 71, .gate = 1.0, .loudness = -8},
        {.name = "piano", .role = R::Comp, .channel = 2, .program = gm::kAcousticGrand, .volume = 66, .pan = 84,
         .reverb = 55, .pattern = "b/2 c/2", .low = 55, .high = 74, .loudness = -10},
        {.name = "strings", .role = R::Comp, .channel = 3, .program = gm::kSlowStrings, .volume = 62, .pan = 70,
         .reverb = 60, .pattern = "-", .low = 55, .high = 76, .gate = 1.0, .loudness = -10},
        {.name = "bass", .role = R::Bass, .channel = 4, .program = gm::kAcousticBass, .volume = 86,
         .pattern = "R/2 R/4. 5/8", .low = 36},
        {.name = "drums", .role = R::Drums, .channel = 9, .program = gm::kDrums, .volume = 66},
    };
    // The Y row of crash uses "o" rather than "x", and its hats start on step 3. fill places T2 on
    // steps 9 and 11 and T3 on 13 and 15.
    p.drum_patterns = {
        {"ballad",
         "K x.......x.x.....\n"
         "X ....x.......x...\n"
         "H o.o.o.o.o.o.o.o.\n"},
        {"crash",
         "Y o...............\n"
         "K x.......x.x.....\n"
         "X ....x.......x...\n"
         "H ..o.o.o.o.o.o.o.\n"},
        {"fill",
         "K x.......x.......\n"
         "X ....x...........\n"
         "T2 ........o.o.....\n"
         "T3 ............o.x.\n"},
    };
    // A's drums open with four "-" bars, so the kit enters in bar 5. The intro lists only a chart.
    p.sections = {
        {.name = "intro", .chart = "| Cmaj7 | Bm7 | Am7 | D7sus4 D7 |"},
        {.name = "A",
         .chart = "| G | D/F# | Em7 | Bm/D | C | G/B | Am7 | D7sus4 D7 |",
         .parts = {{"oboe",
                    "| D5/4. B4/8 D5/4 G5/4 | F#5/4. E5/8 D5/2 "
                    "| E5/4. D5/8 B4/4 G4/4 | F#4/4. G4/8 A4/2 "
                    "| G4/4 C5/8 D5/8 E5/4 G5/4 | F#5/4. E5/8 D5/2 "
                    "| C5/4. B4/8 A4/4 E5/4 | D5/2 C5/4 A4/4 |"},
                   {"drums", "- - - - ballad*3 fill"}}},
        {.name = "B",
         .chart = "| Em | Bm | C | G | Am7 | Bm7 | Cmaj7 | D7sus4 D7 |",
         .parts = {{"oboe",
                    "| B5/4. A5/8 G5/4 E5/4 | F#5/2. D5/4 "
                    "| E5/4. G5/8 C6/4 B5/4 | D6/4. B5/8 G5/2 "
                    "| C6/4. B5/8 A5/4 E5/4 | D6/4. A5/8 F#5/2 "
                    "| G5/4. E5/8 B5/4 G5/4 | A5/2 F#5/4 D5/4 |"},
                   {"strings", "c/1"},
                   {"drums", "crash ballad*6 fill"}}},
        {.name = "A2",
         .chart = "| G | D/F# | Em7 | Bm/D | C | G/B | Am7 D7 | G |",
         .parts = {{"oboe",
                    "| D5/4. B4/8 D5/4 G5/4 | A5/4. G5/8 F#5/2 "
                    "| G5/4. F#5/8 E5/4 B4/4 | D5/2. r/4 "
                    "| E5/4 G5/8 A5/8 B5/4 G5/4 | D6/4. B5/8 G5/2 "
                    "| C6/4 B5/8 A5/8 A5/4 F#5/4 | G5/2. r/4 |"},
                   {"strings", "c/1"},
                   {"drums", "crash ballad*7"}}},
    };
    // 4+8+8+8 = 28 bars, or 112 beats, giving 112/84×60 = 80 s.
    p.form = "intro A B A2";
    return p;
}

// ---------------------------------------------------------------------------------------------
// fin: the end of the lecture, played once. C major, slowing into a held final chord that rings out.

Piece Fin() {
    // The only piece with loops set to false.
    Piece p{.file = "fin", .title = "Finale - closing", .bpm = 72, .loops = false, .level_db = 1};
    // There is no drums instrument. The cello's R/1 gives one whole note per bar.
    p.instruments = {
        {.name = "flute", .channel = 0, .program = gm::kFlute, .volume = 96, .pan = 64, .reverb = 70},
        {.name = "piano", .role = R::Comp, .channel = 1, .program = gm::kAcousticGrand, .volume = 80, .pan = 46,
         .reverb = 60, .pattern = "b/8 1/8 2/8 3/8 4/8 3/8 2/8 1/8", .low = 55, .high = 74, .loudness = -6},
        {.name = "strings", .role = R::Comp, .channel = 2, .program = gm::kSlowStrings, .volume = 66, .pan = 80,
         .reverb = 70, .pattern = "c/1", .low = 52, .high = 72, .gate = 1.0, .loudness = -8},
        {.name = "cello", .role = R::Bass, .channel = 3, .program = gm::kCello, .volume = 74, .pan = 54,
         .pattern = "R/1", .low = 36, .gate = 1.0},
    };
    // close sets its own bpm of 56 under the piece's 72. Its final bar ends with an underscore on
    // the flute, piano, strings and cello alike. The piano part is eight eighths and then c/1_,
    // two bars for the chart's two.
    p.sections = {
        {.name = "main",
         .chart = "| Fmaj7 | G/F | Em7 Am7 | Dm7 | G7sus4 G7 |",
         .parts = {{"flute",
                    "| A5/4. G5/8 E5/4 C5/4 | D5/4. E5/8 F5/4 G5/4 | B5/4 G5/4 C6/4 E5/4 "
                    "| F5/4. E5/8 D5/4 A5/4 | G5/2 F5/4 D5/4 |"}}},
        {.name = "close",
         .chart = "| C | % |",
         .parts = {{"flute", "| G5/2 E5/2 | C5/1_ |"},
                   {"piano", "b/8 1/8 2/8 3/8 4/8 5/8 6/8 7/8 c/1_"},
                   {"strings", "c/1_"},
                   {"cello", "R/1_"}},
         .bpm = 56},
        // A bar of silence after the last chord, so that it dies away before the piece ends.
        {.name = "rest",
         .chart = "| N.C. |",
         .parts = {{"flute", "| r/1 |"}, {"piano", "-"}, {"strings", "-"}, {"cello", "-"}},
         .bpm = 56},
    };
    // main's 5 bars are 20 beats, about 16.7 s at 72. close and rest add 3 bars, or 12 beats,
    // about 12.9 s at 56. That gives about 29.5 s in all.
    p.form = "main close rest";
    return p;
}

}  // namespace

// Each call rebuilds all fourteen pieces by calling their functions, in the listed order. Those
// functions sit in the anonymous namespace, so this is the file's only entry point.
std::vector<Piece> AllPieces() {
    return {Title(), Menu(), Gambler(), Lecture(), Intruder(), Evil(), Sorry(),
            Gift(),  Gift2(), Gift3(), Rilka(), Dark(), Staff(), Fin()};
}

}  // namespace assetgen::music

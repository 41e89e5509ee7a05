// Bonus wallpapers and pictures: the cast on the scenery of the game, drawn as vectors at
// the larger sizes.
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "pictures.h"
#include "texts/texts.h"

namespace assetgen::pics {

namespace {

using art::Who;

struct Cast {
    Who who;
    int pose;
    const char* name;
    const char* mood;
};

// Maps each cast member to the accent colour used for their patterns, plates and frames; a value
// outside the four listed gives a default-constructed Rgb.
Rgb ThemeOf(Who who) {
    switch (who) {
        case Who::kVessaly: return Hex(0x35c2b4);
        case Who::kMorvenna: return Hex(0x8c66d6);
        case Who::kRilka: return Hex(0xff82bd);
        case Who::kIntruder: return Hex(0x3a2f52);
    }
    return {};
}

// Patterned backdrop in a character's colour.
void Pattern(cairo_t* cr, double w, double h, Who who, Rng& rng) {
    const Rgb c = ThemeOf(who);
    // The intruder gets no pattern: a night sky, a skyline at 1.2 scale and 14 graffiti pieces
    // over the band from 0.3h to 0.9h, then it returns before the soft circles.
    if (who == Who::kIntruder) {
        PaintSky(cr, w, h, Sky::kNight, rng);
        Skyline(cr, w, h, Sky::kNight, rng, 1.2);
        Graffiti(cr, 20, h * 0.3, w - 40, h * 0.6, rng, 14);
        return;
    }
    // Everyone else gets a diagonal wash from 25% to 70% of the theme colour mixed into white, and
    // the motifs below are then painted in translucent white over it.
    UsePattern(cr, Linear(0, 0, w, h, {{0, Mix(Hex(0xffffff), c, 0.25)}, {1, Mix(Hex(0xffffff), c, 0.7)}}));
    cairo_paint(cr);
    SetColor(cr, Hex(0xffffff), 0.35);
    switch (who) {
        case Who::kVessaly:  // diagonal stripes
            // Each stripe is a parallelogram 20 px wide that shifts right by h while dropping h,
            // repeating every 48 px; starting at x = -h lets the slanted stripes also cover the
            // left edge.
            for (double x = -h; x < w; x += 48) {
                cairo_new_path(cr);
                Poly(cr, {{x, 0}, {x + 20, 0}, {x + 20 + h, h}, {x + h, h}});
                cairo_fill(cr);
            }
            break;
        case Who::kMorvenna:  // diamonds
            // Diamonds 16 px wide and 20 tall sit on a 40 px grid, with every other row shifted by
            // 20 px; both loops run 40 px past the edge so half-cut diamonds fill the right and
            // bottom borders.
            for (double y = 0; y < h + 40; y += 40)
                for (double x = (int(y / 40) % 2) * 20; x < w + 40; x += 40) {
                    cairo_new_path(cr);
                    Poly(cr, {{x, y - 10}, {x + 8, y}, {x, y + 10}, {x - 8, y}});
                    cairo_fill(cr);
                }
            break;
        default:  // hearts
            // Hearts on a 44 px grid with odd rows shifted by 22: row y = 16 starts at x = 10, row
            // y = 60 (int(60/44) = 1) starts at x = 32.
            for (double y = 16; y < h; y += 44)
                for (double x = (int(y / 44) % 2) * 22 + 10; x < w; x += 44) {
                    HeartPath(cr, x, y, 8);
                    cairo_fill(cr);
                }
            break;
    }
    // Big soft circles.
    for (int i = 0; i < 7; ++i) {
        // Seven soft white discs at random places with radius 50 to 130; they draw from the same
        // rng, so their places depend on how many draws were made before.
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(50, 130);
        GlowDisc(cr, x, y, r, Hex(0xffffff), 0.35);
    }
}

// Scatters n sparkles, each with its own random opacity between 0.55 and 1 and size between 3 and
// 11, over the rectangle from the origin to (w, h); passing a smaller h keeps them in the top
// part.
void Sparkles(cairo_t* cr, double w, double h, Rng& rng, int n, Rgb c = Hex(0xffffff)) {
    for (int i = 0; i < n; ++i) {
        SetColor(cr, c, rng.Uniform(0.55, 1.0));
        SparklePath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(3, 11));
        cairo_fill(cr);
    }
}

// A rounded white frame and a caption plate in the corner.
void Frame(cairo_t* cr, double w, double h, const std::string& caption, const std::string& small, Rgb accent) {
    cairo_new_path(cr);
    // The white border is inset 12 px from every edge.
    RoundRect(cr, 12, 12, w - 24, h - 24, 18);
    Stroke(cr, 4, Hex(0xffffff), 0.9);
    TextStyle st;
    // Captions are 30 px on canvases wider than 900 (the 1024-wide wallpapers) and 26 px on the
    // 800-wide pictures.
    st.size = w > 900 ? 30 : 26;
    st.align = Align::kRight;
    // The plate is as wide as the wider of the two texts: it spans w - tw - 64 to w - 28, and both
    // texts are right-aligned at w - 46, leaving 18 px between the text and the plate's right rim.
    const double tw = std::max(TextWidth(caption, st), TextWidth(small, TextStyle{Face::kGothic, 15}));
    cairo_new_path(cr);
    RoundRect(cr, w - tw - 64, h - 96, tw + 36, 64, 12);
    SetColor(cr, Hex(0xffffff), 0.9);
    // fill_preserve keeps the plate's path so the accent rim is stroked on the same shape.
    cairo_fill_preserve(cr);
    Stroke(cr, 3, accent);
    st.fill = Hex(0x1a2040);
    DrawText(cr, caption, w - 46, h - 56, st);
    st.size = 15;
    st.fill = Darker(accent, 0.3);
    DrawText(cr, small, w - 46, h - 38, st);
}

// Title lettering in three layers on one text path: a wide rim stroke, a narrower dark navy stroke
// over it, then a fill graded from white at the top of the letters (y - size) to cream at the
// baseline.
void Lettering(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb rim) {
    TextStyle st;
    st.size = size;
    // save and restore keep the round line join from reaching later drawing.
    cairo_save(cr);
    cairo_new_path(cr);
    TextToPath(cr, text, x, y, st);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, rim);
    // Strokes are centred on the path, so with 0.22 and 0.12 of the size the coloured rim shows as
    // a band 0.05 of the size outside the navy; at size 56 that is 2.8 px.
    cairo_set_line_width(cr, size * 0.22);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x12305a));
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke_preserve(cr);
    UsePattern(cr, Linear(0, y - size, 0, y, {{0, Hex(0xffffff)}, {1, Hex(0xfff2c0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

void CityScene(cairo_t* cr, double w, double h, Sky sky, Rng& rng) {
    PaintSky(cr, w, h, sky, rng);
    // Only the night sky gets a moon: a 120 px glow with a 40 px disc at (0.8w, 0.16h).
    if (sky == Sky::kNight) {
        GlowDisc(cr, w * 0.8, h * 0.16, 120, Hex(0xfff6d8), 0.5);
        SetColor(cr, Hex(0xfff3cc));
        cairo_arc(cr, w * 0.8, h * 0.16, 40, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    GlassTower(cr, w * 0.3, h, w * 0.1, h * 0.85, sky);
    // The skyline base sits 4 px below the bottom so no gap shows, and its scale follows the width
    // against a 736 px base: about 1.39 at 1024 and 1.09 at 800.
    Skyline(cr, w, h + 4, sky, rng, w / 736);
}

void Room(cairo_t* cr, double w, double h, bool graffiti) {
    cairo_save(cr);
    // Scales the 736 by 544 lecture room to cover the whole canvas and centres it, cropping the
    // overflow. At 1024 by 768, s = max(1.391, 1.412) = 1.412, the room becomes about 1039 px wide
    // and is shifted about 7.5 px left; at 800 by 600, s = 1.103 and the shift is about 5.9 px.
    const double s = std::max(w / 736, h / 544);
    cairo_translate(cr, (w - 736 * s) / 2, (h - 544 * s) / 2);
    cairo_scale(cr, s, s);
    LectureRoom(cr, 736, 544, graffiti);
    cairo_restore(cr);
}

// Draws wallpaper n at 1024 by 768: each case lays down a background, then figures, then the frame
// last so it sits on top. Numbers without a case, including 10, fall to the default and draw the
// title scene.
void Wallpaper(cairo_t* cr, int n) {
    const double w = 1024, h = 768;
    // The seed depends on n, so each wallpaper gets its own random layout and the same one on
    // every run.
    Rng rng(0x77616c6c00ULL + n);
    const std::string tag = "ヴェサリのシナリオ講座　壁紙 No." + std::to_string(n);
    switch (n) {
        case 1:
            CityScene(cr, w, h, Sky::kDay, rng);
            DrawStanding(cr, Who::kVessaly, 1, 700, h + 10, 1.35);
            Lettering(cr, "ようこそ、", 60, 150, 56, Hex(0x35c2b4));
            Lettering(cr, "シナリオ講座へ！", 60, 230, 56, Hex(0x35c2b4));
            Frame(cr, w, h, "ヴェサリ", tag, Hex(0x35c2b4));
            break;
        case 2:
            Pattern(cr, w, h, Who::kRilka, rng);
            // Items 1 to 5 zigzag down the left: odd items at x = 240, even at x = 150, with y
            // running from 240 to 680 in steps of 110.
            for (int i = 1; i <= 5; ++i) DrawItem(cr, i, 150 + (i % 2) * 90, 130 + i * 110, 0.55, false);
            DrawStanding(cr, Who::kRilka, 6, 640, h + 20, 1.4);
            Sparkles(cr, w, h, rng, 30);
            Frame(cr, w, h, "リルカ", tag, Hex(0xff82bd));
            break;
        case 3:
            CityScene(cr, w, h, Sky::kDusk, rng);
            DrawStanding(cr, Who::kMorvenna, 1, 620, h + 10, 1.4);
            Frame(cr, w, h, "モルヴェナ", tag, Hex(0x8c66d6));
            break;
        case 4:
            Pattern(cr, w, h, Who::kIntruder, rng);
            DrawStanding(cr, Who::kIntruder, 2, 560, h + 10, 1.4);
            Frame(cr, w, h, "？？？", tag, Hex(0xff3fa8));
            break;
        case 5:
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 2, 360, h + 10, 1.3);
            DrawStanding(cr, Who::kRilka, 7, 700, h + 10, 1.3);
            Frame(cr, w, h, "講義のまえに", tag, Hex(0x35c2b4));
            break;
        case 6:
            Room(cr, w, h, true);
            DrawStanding(cr, Who::kVessaly, 8, 340, h + 10, 1.3);
            DrawStanding(cr, Who::kMorvenna, 2, 700, h + 10, 1.3);
            Frame(cr, w, h, "この落書きは……", tag, Hex(0x8c66d6));
            break;
        case 7:
            CityScene(cr, w, h, Sky::kNight, rng);
            // ヴェサリ's pointer reaches out to the picture's left: nobody stands there.
            DrawStanding(cr, Who::kIntruder, 2, 900, h + 40, 1.0);
            DrawStanding(cr, Who::kRilka, 6, 700, h + 20, 1.15);
            DrawStanding(cr, Who::kMorvenna, 1, 470, h + 20, 1.15);
            // The figures are drawn from right to left, so each one further left covers the one
            // before where they overlap, and ヴェサリ comes out in front.
            DrawStanding(cr, Who::kVessaly, 2, 230, h + 10, 1.3);
            Frame(cr, w, h, "みんなそろって", tag, Hex(0x35c2b4));
            break;
        case 8: {
            Pattern(cr, w, h, Who::kVessaly, rng);
            for (int i = 1; i <= 5; ++i) {
                // Items 1 to 3 form a top row at x = 180, 510, 840 (y 240); items 4 and 5 form a
                // bottom row at y 520, shifted right by 165 to sit between them, at x = 345 and
                // 675.
                const double x = 180 + ((i - 1) % 3) * 330, y = i <= 3 ? 240 : 520;
                const double cx = i <= 3 ? x : x + 165;
                cairo_new_path(cr);
                // Each item sits on a translucent white card 280 wide and 250 tall, with its name
                // 96 px below the row's line.
                RoundRect(cr, cx - 140, y - 140, 280, 250, 20);
                SetColor(cr, Hex(0xffffff), 0.8);
                cairo_fill(cr);
                DrawItem(cr, i, cx, y - 20, 0.95, false);
                TextStyle st;
                st.size = 20;
                st.align = Align::kCenter;
                st.fill = Hex(0x1a2040);
                DrawText(cr, ItemName(i), cx, y + 96, st);
            }
            Frame(cr, w, h, "リルカのコレクション図鑑", tag, Hex(0x35c2b4));
            break;
        }
        case 9:
            CityScene(cr, w, h, Sky::kNight, rng);
            Sparkles(cr, w, h * 0.5, rng, 20);
            Frame(cr, w, h, "夜のガラスタワー", tag, Hex(0x3a5aa0));
            break;
        case 11: {
            // Chalkboard: a green gradient with a 24 px brown frame stroked around it.
            UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x2f6a50)}, {1, Hex(0x1f4a38)}}));
            cairo_paint(cr);
            SetColor(cr, Hex(0x8a5a38));
            cairo_set_line_width(cr, 24);
            cairo_rectangle(cr, 12, 12, w - 24, h - 24);
            cairo_stroke(cr);
            TextStyle chalk;
            chalk.size = 44;
            chalk.fill = Hex(0xf4f6ee);
            DrawText(cr, "シナリオの心得", 70, 120, chalk);
            chalk.size = 28;
            const char* const lines[] = {"一、窓に収まる文を書け", "二、一ページに、ひとつのこと", "三、口調で人物を描き分けよ",
                                         "四、名前の表示は正直に"};
            // Four rows 70 px apart from y = 210, alternating white and yellow chalk, with rows
            // two and four in yellow.
            for (int i = 0; i < 4; ++i) {
                chalk.fill = i % 2 ? Hex(0xffe27a) : Hex(0xf4f6ee);
                DrawText(cr, lines[i], 90, 210 + i * 70.0, chalk);
            }
            DrawStanding(cr, Who::kVessaly, 6, 760, h + 10, 1.3);
            Frame(cr, w, h, "特別講義", tag, Hex(0xffe27a));
            break;
        }
        case 12:
            PaintSky(cr, w, h, Sky::kDusk, rng);
            Skyline(cr, w, h * 0.72, Sky::kDusk, rng, 0.8);
            UsePattern(cr, Linear(0, h * 0.7, 0, h, {{0, Hex(0x4a3a6a)}, {1, Hex(0x2a2040)}}));
            cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
            cairo_fill(cr);
            DrawStanding(cr, Who::kRilka, 7, 520, h + 10, 1.4);
            Frame(cr, w, h, "またね！", tag, Hex(0xff82bd));
            break;
        case 13:
            Room(cr, w, h, true);
            // A translucent dark red wash over the graffiti room, painted before the figures so
            // they stay untinted.
            SetColor(cr, Hex(0x401020), 0.25);
            cairo_paint(cr);
            DrawStanding(cr, Who::kMorvenna, 3, 700, h + 10, 1.35);
            DrawStanding(cr, Who::kVessaly, 10, 320, h + 10, 1.3);
            Frame(cr, w, h, "おそうじしなさい！", tag, Hex(0xe02638));
            break;
        default: {  // 14
            CityScene(cr, w, h, Sky::kNight, rng);
            Lettering(cr, "ヴェサリの", 60, 170, 60, Hex(0x35c2b4));
            Lettering(cr, "シナリオ講座", 50, 280, 96, Hex(0xff6fb0));
            DrawStanding(cr, Who::kVessaly, 2, 800, h + 20, 1.3);
            Sparkles(cr, w, h, rng, 24, Hex(0xffe27a));
            Frame(cr, w, h, "タイトル", tag, Hex(0xff6fb0));
            break;
        }
    }
}

// ---- The sixteen special pictures: each a scene of one of the lecture's rules -----------------

// A rule's number and words, as the lecture shows them on its heading page.
std::pair<std::string, std::string> RuleHeading(int line) {
    // Looks for the scenario line with id 0 and the given line number; only the first match is
    // used.
    for (std::size_t i = 0; i < texts::kScenarioLineCount; ++i) {
        const texts::ScenarioLine& l = texts::kScenarioLines[i];
        if (l.id != 0 || l.line != line) continue;
        std::string plain;
        const std::string t = l.text;
        // Strips markup: wherever a fullwidth Ｃ (three bytes in UTF-8) starts, it and the one byte
        // after it are skipped; every other byte is copied as it is.
        for (std::size_t k = 0; k < t.size();) {
            if (t.compare(k, 3, "Ｃ") == 0) {
                k += 4;  // the markup letter and its digit
                continue;
            }
            plain += t[k++];
        }
        // The text before '#' is the rule's number and the text after it the rule's words.
        const std::size_t hash = plain.find('#');
        std::string number = plain.substr(0, hash);
        // Removes every fullwidth space (three bytes in UTF-8) from the number part.
        for (std::size_t sp; (sp = number.find("　")) != std::string::npos;) number.erase(sp, 3);
        return {number, plain.substr(hash + 1)};
    }
    // A line number with no id-0 entry in the scenario table stops generation with an error.
    throw std::runtime_error("no rule heading at line " + std::to_string(line));
}

// The rule's words on a plate across the top.
void RulePlate(cairo_t* cr, double w, const std::string& number, const std::string& words, Rgb accent) {
    TextStyle st;
    st.size = 34;
    st.align = Align::kCenter;
    // The plate fits the words with 40 px on each side but is never narrower than 360 px; it is
    // centred horizontally and runs from y = 26 to 118.
    const double tw = std::max(TextWidth(words, st) + 80, 360.0);
    cairo_new_path(cr);
    RoundRect(cr, (w - tw) / 2, 26, tw, 92, 16);
    SetColor(cr, Hex(0xffffff), 0.92);
    cairo_fill_preserve(cr);
    Stroke(cr, 4, accent);
    TextStyle small;
    small.size = 18;
    small.align = Align::kCenter;
    small.fill = Darker(accent, 0.25);
    small.spacing = 4;
    // The small number line sits above the words, with extra letter spacing.
    DrawText(cr, number, w / 2, 56, small);
    st.fill = Hex(0x1a2040);
    DrawText(cr, words, w / 2, 100, st);
}

// A speech bubble centred at (x, y) with its tail towards (tx, ty).
void Bubble(cairo_t* cr, double x, double y, const std::string& text, double tx, double ty, Rgb rim) {
    TextStyle st;
    st.size = 26;
    st.align = Align::kCenter;
    st.fill = Hex(0x1a2040);
    // The bubble is 22 px wider than the text on each side and always 56 px tall.
    const double bw = TextWidth(text, st) + 44, bh = 56;
    cairo_new_path(cr);
    RoundRect(cr, x - bw / 2, y - bh / 2, bw, bh, 24);
    const double dx = tx - x, dy = ty - y, len = std::hypot(dx, dy);
    // (nx, ny) is the unit normal of the centre-to-tip line times 12, so the tail is a triangle
    // with a 24 px base at the bubble's centre narrowing to the tip.
    const double nx = -dy / len * 12, ny = dx / len * 12;
    cairo_move_to(cr, x + nx, y + ny);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, x - nx, y - ny);
    cairo_close_path(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rectangle and tail share one path; stroking first and filling after lets the white fill
    // cover the inner half of the rim, including the lines where the tail crosses the rectangle,
    // so only one joined outline shows.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    // The 9 px drop puts the 26 px text roughly at the bubble's middle.
    DrawText(cr, text, x, y + 9, st);
}

// The game's message window, with rows of text and the advance mark.
void MessageWindow(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<const char*> rows) {
    cairo_new_path(cr);
    RoundRect(cr, x, y, w, h, 10);
    SetColor(cr, Hex(0x101830), 0.82);
    cairo_fill_preserve(cr);
    Stroke(cr, 3, Hex(0xffffff), 0.9);
    TextStyle st;
    st.size = 24;
    st.fill = Hex(0xffffff);
    // The first row's baseline is 38 px below the top and each next row 34 px lower.
    double ty = y + 38;
    for (const char* r : rows) {
        DrawText(cr, r, x + 22, ty, st);
        ty += 34;
    }
    cairo_new_path(cr);
    // The advance mark is a small yellow triangle pointing down in the bottom-right corner.
    Poly(cr, {{x + w - 40, y + h - 30}, {x + w - 20, y + h - 30}, {x + w - 30, y + h - 16}});
    SetColor(cr, Hex(0xffe27a));
    cairo_fill(cr);
}

// A card with one big word, tilted a little.
void WordCard(cairo_t* cr, double cx, double cy, double size, const std::string& word, Rgb rim, double tilt) {
    cairo_save(cr);
    // Moving the origin to the card's centre and rotating by tilt (in radians) turns the card and
    // its word around that centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    // The card is size wide and 1.2 size tall; the word is half the size, with its baseline 0.18
    // size below the centre.
    RoundRect(cr, -size / 2, -size * 0.6, size, size * 1.2, 12);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Stroke(cr, 4, rim);
    TextStyle st;
    st.size = size * 0.5;
    st.align = Align::kCenter;
    st.fill = Hex(0x1a2040);
    DrawText(cr, word, 0, size * 0.18, st);
    cairo_restore(cr);
}

// Scatters n music notes, alternating ♪ and ♫, with white outlines and random sizes from 28 to 48,
// placed between y = 150 and 0.62h so they start below the rule plate, which ends at y = 118.
void Notes(cairo_t* cr, double w, double h, Rng& rng, int n, Rgb c) {
    TextStyle st;
    st.fill = c;
    st.outline = Hex(0xffffff);
    st.outline_w = 3;
    for (int i = 0; i < n; ++i) {
        st.size = rng.Uniform(28, 48);
        DrawText(cr, i % 2 ? "♪" : "♫", rng.Uniform(40, w - 60), rng.Uniform(150, h * 0.62), st);
    }
}

// A dark night gradient with 30 pale sparkles, used as the ground for a glowing item.
void DarkRoom(cairo_t* cr, double w, double h, Rng& rng) {
    UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x0a0e2a)}, {1, Hex(0x22184a)}}));
    cairo_paint(cr);
    Sparkles(cr, w, h, rng, 30, Hex(0xbff7ee));
}

// Each picture: a rule of the lecture acted out by the cast. ヴェサリ holds her pointer out to
// her right (the picture's left), so whoever stands with her stands on the other side.
void Picture(cairo_t* cr, int n) {
    // Draws rule picture n at 800 by 600: a background and scene per case, eight more sparkles,
    // then the rule plate and frame last; the seed below ties each layout to n.
    const double w = 800, h = 600;
    Rng rng(0x70696300ULL + n);
    // Scenario line numbers of the fifteen rule headings, in picture order; picture n reads entry
    // n - 1, and picture 16 reads none.
    static const int kHeadingLines[] = {40, 47, 51, 55, 58, 64, 67, 72, 77, 82, 87, 91, 95, 98, 102};
    std::string number, words;
    // For n from 1 to 15 the number and words come from the lecture's heading text, so changing
    // that text changes what the pictures say.
    if (n <= 15) std::tie(number, words) = RuleHeading(kHeadingLines[n - 1]);
    // Figures a little smaller than the frame, so that words fit between the plate and their heads.
    constexpr double kFig = 0.85;
    const Rgb teal = ThemeOf(Who::kVessaly), pink = ThemeOf(Who::kRilka), violet = ThemeOf(Who::kMorvenna);
    // Teal unless a case sets another accent; it colours the rule plate's rim and the frame.
    Rgb accent = teal;
    switch (n) {
        case 1:  // the window is the page
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 6, 230, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 5, 600, h + 20, kFig);
            MessageWindow(cr, 40, 430, 720, 140, {"ヴェサリ：横二十二文字で、", "四行まで。それが原稿用紙だ。"});
            DrawItem(cr, 2, 400, 395, 0.4, false);
            break;
        case 2:  // one thing a page
            Pattern(cr, w, h, Who::kVessaly, rng);
            DrawStanding(cr, Who::kVessaly, 6, 190, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 6, 650, h + 20, kFig);
            WordCard(cr, 330, 260, 96, "剣", teal, -0.08);
            WordCard(cr, 430, 290, 96, "雨", teal, 0.04);
            WordCard(cr, 530, 260, 96, "鐘", teal, 0.1);
            break;
        case 3:  // voices tell who speaks
            CityScene(cr, w, h, Sky::kDay, rng);
            DrawStanding(cr, Who::kVessaly, 2, 150, h + 20, 0.8);
            DrawStanding(cr, Who::kMorvenna, 1, 410, h + 20, 0.8);
            DrawStanding(cr, Who::kRilka, 7, 655, h + 20, 0.8);
            // Each bubble's tail points straight down from y 165 to 205 towards its speaker; the
            // last bubble sits 5 px right of its speaker, so its tail leans slightly.
            Bubble(cr, 150, 165, "やあ、諸君。", 150, 205, teal);
            Bubble(cr, 410, 165, "時間よ。", 410, 205, violet);
            Bubble(cr, 660, 165, "はいっ！", 655, 205, pink);
            break;
        case 4:  // an honest name plate
            Room(cr, w, h, true);
            DrawStanding(cr, Who::kVessaly, 5, 220, h + 20, kFig);
            DrawStanding(cr, Who::kIntruder, 2, 590, h + 20, kFig);
            Bubble(cr, 220, 152, "きみは誰だ？", 220, 188, teal);
            WordCard(cr, 720, 250, 64, "謎", Hex(0xff3fa8), 0.08);
            accent = Hex(0xff3fa8);
            break;
        case 5:  // show, don't tell
            Pattern(cr, w, h, Who::kMorvenna, rng);
            DrawStanding(cr, Who::kVessaly, 8, 220, h + 20, kFig);
            DrawStanding(cr, Who::kMorvenna, 3, 580, h + 20, kFig);
            Bubble(cr, 580, 152, "……で？", 580, 188, violet);
            accent = violet;
            break;
        case 6:  // explain a little at a time
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 6, 220, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 5, 620, h + 20, kFig);
            WordCard(cr, 390, 380, 64, "一", teal, -0.05);
            WordCard(cr, 420, 300, 64, "二", teal, 0.05);
            WordCard(cr, 450, 220, 64, "三", teal, -0.03);
            Bubble(cr, 620, 152, "つぎは？", 620, 188, pink);
            break;
        case 7: {  // choices that weigh
            Pattern(cr, w, h, Who::kRilka, rng);
            DrawStanding(cr, Who::kVessaly, 2, 190, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 5, 640, h + 20, kFig);
            TextStyle st;
            st.size = 26;
            st.align = Align::kCenter;
            st.fill = Hex(0x1a2040);
            const char* const options[] = {"扉を開ける", "引き返す"};
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                RoundRect(cr, 300, 230 + i * 80.0, 210, 60, 14);
                SetColor(cr, i == 0 ? Hex(0xfff2a8) : Hex(0xffffff));
                cairo_fill_preserve(cr);
                Stroke(cr, 4, pink);
                DrawText(cr, options[i], 405, 270 + i * 80.0, st);
            }
            accent = pink;
            break;
        }
        case 8:  // a set-up lit, a set-up paid off
            DarkRoom(cr, w, h, rng);
            DrawStanding(cr, Who::kVessaly, 2, 200, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 6, 620, h + 20, kFig);
            DrawItem(cr, 5, 410, 330, 0.5, true);
            accent = Hex(0x7ff0ff);
            break;
        case 9:  // a click is a breath
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 1, 230, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 1, 600, h + 20, kFig);
            MessageWindow(cr, 40, 430, 720, 140, {"扉を開けると、そこには……"});
            break;
        case 10:  // pictures and sound partner the words
            CityScene(cr, w, h, Sky::kDusk, rng);
            Notes(cr, w, h, rng, 9, Hex(0xff6fb0));
            DrawStanding(cr, Who::kVessaly, 2, 220, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 7, 600, h + 20, kFig);
            break;
        case 11: {  // one point of view
            Pattern(cr, w, h, Who::kVessaly, rng);
            DrawStanding(cr, Who::kVessaly, 6, 250, h + 20, kFig);
            DrawStanding(cr, Who::kMorvenna, 2, 600, h + 20, kFig);
            // The corners of a viewfinder around ヴェサリ.
            SetColor(cr, Hex(0xffffff));
            cairo_set_line_width(cr, 8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The corners of a box from (110, 150) to (390, 420), centred on the figure at x =
            // 250; a is the length of each arm.
            const double l = 110, r = 390, t = 150, b = 420, a = 40;
            // Each tuple is a corner and the signs that turn its two arms inward; all four L
            // shapes go into one path and are stroked once.
            for (auto [x, y, sx, sy] : {std::tuple{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}}) {
                cairo_move_to(cr, x, y + sy * a);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + sx * a, y);
            }
            cairo_stroke(cr);
            break;
        }
        case 12:  // one way of writing
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 1, 210, h + 20, kFig);
            DrawStanding(cr, Who::kMorvenna, 1, 610, h + 20, kFig);
            WordCard(cr, 410, 280, 110, "ひとつ", violet, -0.04);
            Bubble(cr, 610, 152, "揃えること。", 610, 188, violet);
            accent = violet;
            break;
        case 13:  // read it aloud
            Pattern(cr, w, h, Who::kRilka, rng);
            DrawStanding(cr, Who::kVessaly, 2, 200, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 6, 610, h + 20, kFig);
            DrawItem(cr, 4, 405, 360, 0.6, false);
            Bubble(cr, 560, 152, "声に出すと、よく分かる！", 600, 188, pink);
            accent = pink;
            break;
        case 14:  // catch them in ten clicks
            Room(cr, w, h, true);
            DrawStanding(cr, Who::kVessaly, 5, 210, h + 20, kFig);
            DrawStanding(cr, Who::kIntruder, 2, 600, h + 20, kFig);
            Bubble(cr, 210, 152, "これは何だ？", 210, 188, teal);
            accent = Hex(0xff3fa8);
            break;
        case 15: {  // write it to the end
            CityScene(cr, w, h, Sky::kDusk, rng);
            DrawStanding(cr, Who::kVessaly, 2, 170, h + 20, kFig);
            DrawStanding(cr, Who::kMorvenna, 1, 420, h + 25, 0.8);
            DrawStanding(cr, Who::kRilka, 6, 650, h + 25, 0.8);
            WordCard(cr, 300, 330, 84, "完", Hex(0xe02638), -0.12);
            Sparkles(cr, w, h, rng, 20, Hex(0xffe27a));
            accent = Hex(0xe02638);
            break;
        }
        default:  // 16: リルカ's secret shot of the lecturer
            Room(cr, w, h, false);
            DrawStanding(cr, Who::kVessaly, 10, 240, h + 20, kFig);
            DrawStanding(cr, Who::kRilka, 6, 600, h + 20, kFig);
            Bubble(cr, 600, 152, "パシャッ！", 600, 188, pink);
            accent = pink;
            break;
    }
    // These sparkles go over the scene but under the plate and frame.
    Sparkles(cr, w, h, rng, 8);
    const std::string tag = "ヴェサリのシナリオ講座　特別な絵 No." + std::to_string(n);
    // Pictures 1 to 15 repeat the rule's number as the frame caption; picture 16 has no rule and
    // gets its own caption.
    if (n <= 15) {
        RulePlate(cr, w, number, words, accent);
        Frame(cr, w, h, number, tag, accent);
    } else {
        Frame(cr, w, h, "ないしょの一枚", tag, accent);
    }
}

// Draws the four extra pictures at 800 by 600; each frame carries a fixed subtitle in its small
// line instead of a numbered tag.
void Special(cairo_t* cr, int n) {
    const double w = 800, h = 600;
    Rng rng(0x7370626cULL + n);
    switch (n) {
        case 1:
            CityScene(cr, w, h, Sky::kDusk, rng);
            DrawStanding(cr, Who::kRilka, 6, 640, h + 20, 0.95);
            DrawStanding(cr, Who::kMorvenna, 1, 420, h + 20, 0.95);
            DrawStanding(cr, Who::kVessaly, 2, 190, h + 10, 1.05);
            Sparkles(cr, w, h, rng, 24, Hex(0xffe27a));
            Frame(cr, w, h, "SPECIAL", "講座のなかまたち", Hex(0xf2b040));
            break;
        case 2: {
            PaintSky(cr, w, h, Sky::kNight, rng);
            Skyline(cr, w, h, Sky::kNight, rng, 0.9);
            DrawStanding(cr, Who::kVessaly, 6, 170, h + 20, 1.0);
            DrawStanding(cr, Who::kIntruder, 2, 640, h + 20, 1.0);
            // Two beams meeting in the middle: one from ヴェサリ's raised finger, one from the
            // gadget in the intruder's hand.
            const double mx = 470, my = 272;
            // Each beam runs from its start point to the meeting point (470, 272) as a quad 6 px
            // wide at the start and 32 px at the meeting point, with opacity rising from 0.2 to
            // 0.9 along it.
            for (auto [x0, y0, c] : {std::tuple{226.0, 318.0, Hex(0x7ff0ff)}, std::tuple{724.0, 214.0, Hex(0xff3fa8)}}) {
                const double dx = mx - x0, dy = my - y0, len = std::hypot(dx, dy);
                const double nx = -dy / len, ny = dx / len;
                UsePattern(cr, Linear(x0, y0, mx, my, {{0, c, 0.2}, {1, c, 0.9}}));
                cairo_new_path(cr);
                Poly(cr, {{x0 + nx * 3, y0 + ny * 3}, {mx + nx * 16, my + ny * 16}, {mx - nx * 16, my - ny * 16},
                          {x0 - nx * 3, y0 - ny * 3}});
                cairo_fill(cr);
            }
            // A radial flash of radius 90 covers the point where the beams meet, fading to
            // transparent at its rim.
            UsePattern(cr, Radial(mx, my, 0, 90, {{0, Hex(0xffffff)}, {0.3, Hex(0xffe0ff), 0.8}, {1, Hex(0xffe0ff), 0}}));
            cairo_arc(cr, mx, my, 90, 0, 2 * M_PI);
            cairo_fill(cr);
            Frame(cr, w, h, "SPECIAL", "ビーム対決！", Hex(0xff3fa8));
            break;
        }
        case 3: {
            UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x0a0e2a)}, {1, Hex(0x22184a)}}));
            cairo_paint(cr);
            Sparkles(cr, w, h, rng, 40, Hex(0xbff7ee));
            // Glowing items in two rows: 1 to 3 at x = 150, 400, 650 (y 305), 4 and 5 at x = 270
            // and 530 (y 460).
            for (int i = 1; i <= 5; ++i)
                DrawItem(cr, i, i <= 3 ? 150 + (i - 1) * 250.0 : 270 + (i - 4) * 260.0, i <= 3 ? 305 : 460, 0.58, true);
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 400, 120, 76, 0, 2 * M_PI);
            // The clip limits the pink fill and the portrait to the 76 px circle; restore drops
            // the clip, and the circle is built again because clipping consumed the path, then
            // outlined in white.
            cairo_clip(cr);
            SetColor(cr, Hex(0xffe1ef));
            cairo_paint(cr);
            art::DrawPortrait(cr, Who::kRilka, 6, 400, 130, 0.8);
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 400, 120, 76, 0, 2 * M_PI);
            Stroke(cr, 4, Hex(0xffffff));
            Frame(cr, w, h, "SPECIAL", "光るコレクション", Hex(0x7ff0ff));
            break;
        }
        default: {
            Pattern(cr, w, h, Who::kVessaly, rng);
            DrawStanding(cr, Who::kIntruder, 2, 700, h + 40, 0.8);
            DrawStanding(cr, Who::kRilka, 7, 540, h + 30, 0.9);
            DrawStanding(cr, Who::kMorvenna, 1, 350, h + 30, 0.9);
            // As in wallpaper 7, the figures go right to left so ヴェサリ, drawn last, is in front.
            DrawStanding(cr, Who::kVessaly, 2, 160, h + 20, 1.0);
            Lettering(cr, "ありがとう！", 40, 90, 64, Hex(0xff6fb0));
            Sparkles(cr, w, h, rng, 30, Hex(0xffe27a));
            Frame(cr, w, h, "SPECIAL", "受講おつかれさまでした", Hex(0xff6fb0));
            break;
        }
    }
}

}  // namespace

void WriteBonus(const std::string& root) {
    // Wallpapers are 1024 by 768 JPEGs named Extra_n.qvj; 10 is not in the list, so no wallpaper
    // file is written for that number.
    const std::string ex = JoinPath(root, "graphic/extra/");
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        SaveJpeg(Render(1024, 768, [&](cairo_t* cr) { Wallpaper(cr, n); }), ex + "Extra_" + std::to_string(n) + ".qvj");
    // Rule pictures 1 to 16 are 800 by 600 PNGs named pictureN.qvz.
    for (int n = 1; n <= 16; ++n)
        SavePng(Render(800, 600, [&](cairo_t* cr) { Picture(cr, n); }), ex + "picture" + std::to_string(n) + ".qvz");
    // The four extras are also PNGs, named pictureN_spbl.qvz, beside the rule pictures of the same
    // number.
    for (int n = 1; n <= 4; ++n)
        SavePng(Render(800, 600, [&](cairo_t* cr) { Special(cr, n); }),
                ex + "picture" + std::to_string(n) + "_spbl.qvz");
}

}  // namespace assetgen::pics

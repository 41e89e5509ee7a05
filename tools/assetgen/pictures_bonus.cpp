// Bonus wallpapers and pictures: the cast on the scenery of the game, drawn as vectors at
// the larger sizes.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "pictures.h"

namespace assetgen::pics {

namespace {

using art::Who;

struct Cast {
    Who who;
    int pose;
    const char* name;
    const char* mood;
};

// Every pose once, for the sixteen bonus pictures.
const Cast kPoses[] = {
    {Who::kVessaly, 1, "ヴェサリ", "いつもの講師"},   {Who::kVessaly, 2, "ヴェサリ", "にっこり"},
    {Who::kVessaly, 5, "ヴェサリ", "びっくり"},       {Who::kVessaly, 6, "ヴェサリ", "ちっちっち"},
    {Who::kVessaly, 8, "ヴェサリ", "こまった"},       {Who::kVessaly, 10, "ヴェサリ", "てれてれ"},
    {Who::kMorvenna, 1, "モルヴェナ", "おちついて"},  {Who::kMorvenna, 2, "モルヴェナ", "むっ"},
    {Who::kMorvenna, 3, "モルヴェナ", "おこった！"},  {Who::kRilka, 1, "リルカ", "秘書です"},
    {Who::kRilka, 4, "リルカ", "ぷんぷん"},           {Who::kRilka, 5, "リルカ", "かんがえ中"},
    {Who::kRilka, 6, "リルカ", "わーい！"},           {Who::kRilka, 7, "リルカ", "やっほー"},
    {Who::kIntruder, 2, "？？？", "なぞの侵入者"},    {Who::kVessaly, 2, "ヴェサリ", "講義をはじめます"},
};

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
    if (who == Who::kIntruder) {
        PaintSky(cr, w, h, Sky::kNight, rng);
        Skyline(cr, w, h, Sky::kNight, rng, 1.2);
        Graffiti(cr, 20, h * 0.3, w - 40, h * 0.6, rng, 14);
        return;
    }
    UsePattern(cr, Linear(0, 0, w, h, {{0, Mix(Hex(0xffffff), c, 0.25)}, {1, Mix(Hex(0xffffff), c, 0.7)}}));
    cairo_paint(cr);
    SetColor(cr, Hex(0xffffff), 0.35);
    switch (who) {
        case Who::kVessaly:  // diagonal stripes
            for (double x = -h; x < w; x += 48) {
                cairo_new_path(cr);
                Poly(cr, {{x, 0}, {x + 20, 0}, {x + 20 + h, h}, {x + h, h}});
                cairo_fill(cr);
            }
            break;
        case Who::kMorvenna:  // diamonds
            for (double y = 0; y < h + 40; y += 40)
                for (double x = (int(y / 40) % 2) * 20; x < w + 40; x += 40) {
                    cairo_new_path(cr);
                    Poly(cr, {{x, y - 10}, {x + 8, y}, {x, y + 10}, {x - 8, y}});
                    cairo_fill(cr);
                }
            break;
        default:  // hearts
            for (double y = 16; y < h; y += 44)
                for (double x = (int(y / 44) % 2) * 22 + 10; x < w; x += 44) {
                    HeartPath(cr, x, y, 8);
                    cairo_fill(cr);
                }
            break;
    }
    // Big soft circles.
    for (int i = 0; i < 7; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(50, 130);
        GlowDisc(cr, x, y, r, Hex(0xffffff), 0.35);
    }
}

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
    RoundRect(cr, 12, 12, w - 24, h - 24, 18);
    Stroke(cr, 4, Hex(0xffffff), 0.9);
    TextStyle st;
    st.size = w > 900 ? 30 : 26;
    st.align = Align::kRight;
    const double tw = std::max(TextWidth(caption, st), TextWidth(small, TextStyle{Face::kGothic, 15}));
    cairo_new_path(cr);
    RoundRect(cr, w - tw - 64, h - 96, tw + 36, 64, 12);
    SetColor(cr, Hex(0xffffff), 0.9);
    cairo_fill_preserve(cr);
    Stroke(cr, 3, accent);
    st.fill = Hex(0x1a2040);
    DrawText(cr, caption, w - 46, h - 56, st);
    st.size = 15;
    st.fill = Darker(accent, 0.3);
    DrawText(cr, small, w - 46, h - 38, st);
}

void Lettering(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb rim) {
    TextStyle st;
    st.size = size;
    cairo_save(cr);
    cairo_new_path(cr);
    TextToPath(cr, text, x, y, st);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, rim);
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
    if (sky == Sky::kNight) {
        GlowDisc(cr, w * 0.8, h * 0.16, 120, Hex(0xfff6d8), 0.5);
        SetColor(cr, Hex(0xfff3cc));
        cairo_arc(cr, w * 0.8, h * 0.16, 40, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    GlassTower(cr, w * 0.3, h, w * 0.1, h * 0.85, sky);
    Skyline(cr, w, h + 4, sky, rng, w / 736);
}

void Room(cairo_t* cr, double w, double h, bool graffiti) {
    cairo_save(cr);
    const double s = std::max(w / 736, h / 544);
    cairo_translate(cr, (w - 736 * s) / 2, (h - 544 * s) / 2);
    cairo_scale(cr, s, s);
    LectureRoom(cr, 736, 544, graffiti);
    cairo_restore(cr);
}

void Wallpaper(cairo_t* cr, int n) {
    const double w = 1024, h = 768;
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
            Frame(cr, w, h, "この落書きは…", tag, Hex(0x8c66d6));
            break;
        case 7:
            CityScene(cr, w, h, Sky::kNight, rng);
            DrawStanding(cr, Who::kIntruder, 2, 130, h + 40, 1.0);
            DrawStanding(cr, Who::kMorvenna, 1, 330, h + 20, 1.15);
            DrawStanding(cr, Who::kRilka, 6, 820, h + 20, 1.15);
            DrawStanding(cr, Who::kVessaly, 2, 580, h + 10, 1.3);
            Frame(cr, w, h, "みんなそろって", tag, Hex(0x35c2b4));
            break;
        case 8: {
            Pattern(cr, w, h, Who::kVessaly, rng);
            for (int i = 1; i <= 5; ++i) {
                const double x = 180 + ((i - 1) % 3) * 330, y = i <= 3 ? 240 : 520;
                const double cx = i <= 3 ? x : x + 165;
                cairo_new_path(cr);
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
            const char* const lines[] = {"一、窓に収まる文を書け", "二、一ページに、一つのこと", "三、口調で人物を描き分けよ",
                                         "四、名前の表示は正直に"};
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

void Picture(cairo_t* cr, int n) {
    const double w = 800, h = 600;
    const Cast& c = kPoses[n - 1];
    Rng rng(0x70696300ULL + n);
    if (n == 16)
        Room(cr, w, h, false);
    else
        Pattern(cr, w, h, c.who, rng);
    Sparkles(cr, w, h, rng, 16);
    DrawStanding(cr, c.who, c.pose, w * 0.42, h + 20, 1.1);
    Frame(cr, w, h, c.name, c.mood, c.who == Who::kIntruder ? Hex(0xff3fa8) : ThemeOf(c.who));
}

void Special(cairo_t* cr, int n) {
    const double w = 800, h = 600;
    Rng rng(0x7370626cULL + n);
    switch (n) {
        case 1:
            CityScene(cr, w, h, Sky::kDusk, rng);
            DrawStanding(cr, Who::kMorvenna, 1, 200, h + 20, 0.95);
            DrawStanding(cr, Who::kRilka, 6, 610, h + 20, 0.95);
            DrawStanding(cr, Who::kVessaly, 2, 400, h + 10, 1.05);
            Sparkles(cr, w, h, rng, 24, Hex(0xffe27a));
            Frame(cr, w, h, "SPECIAL", "講座のなかまたち", Hex(0xf2b040));
            break;
        case 2: {
            PaintSky(cr, w, h, Sky::kNight, rng);
            Skyline(cr, w, h, Sky::kNight, rng, 0.9);
            // Two beams meeting in the middle.
            for (auto [x0, c] : {std::pair{180.0, Hex(0x7ff0ff)}, std::pair{620.0, Hex(0xff3fa8)}}) {
                UsePattern(cr, Linear(x0, 0, 400, 0, {{0, c, 0.1}, {1, c, 0.9}}));
                cairo_new_path(cr);
                Poly(cr, {{x0, 250}, {400, 232}, {400, 268}, {x0, 262}});
                cairo_fill(cr);
            }
            UsePattern(cr, Radial(400, 250, 0, 90, {{0, Hex(0xffffff)}, {0.3, Hex(0xffe0ff), 0.8}, {1, Hex(0xffe0ff), 0}}));
            cairo_arc(cr, 400, 250, 90, 0, 2 * M_PI);
            cairo_fill(cr);
            DrawStanding(cr, Who::kVessaly, 6, 170, h + 20, 1.0);
            DrawStanding(cr, Who::kIntruder, 2, 640, h + 20, 1.0);
            Frame(cr, w, h, "SPECIAL", "ビーム対決！", Hex(0xff3fa8));
            break;
        }
        case 3: {
            UsePattern(cr, Linear(0, 0, 0, h, {{0, Hex(0x0a0e2a)}, {1, Hex(0x22184a)}}));
            cairo_paint(cr);
            Sparkles(cr, w, h, rng, 40, Hex(0xbff7ee));
            for (int i = 1; i <= 5; ++i)
                DrawItem(cr, i, i <= 3 ? 150 + (i - 1) * 250.0 : 270 + (i - 4) * 260.0, i <= 3 ? 305 : 460, 0.58, true);
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 400, 120, 76, 0, 2 * M_PI);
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
            DrawStanding(cr, Who::kIntruder, 2, 110, h + 40, 0.8);
            DrawStanding(cr, Who::kMorvenna, 1, 290, h + 30, 0.9);
            DrawStanding(cr, Who::kRilka, 7, 650, h + 30, 0.9);
            DrawStanding(cr, Who::kVessaly, 2, 470, h + 20, 1.0);
            Lettering(cr, "ありがとう！", 40, 90, 64, Hex(0xff6fb0));
            Sparkles(cr, w, h, rng, 30, Hex(0xffe27a));
            Frame(cr, w, h, "SPECIAL", "受講おつかれさまでした", Hex(0xff6fb0));
            break;
        }
    }
}

}  // namespace

void WriteBonus(const std::string& root) {
    const std::string ex = JoinPath(root, "graphic/extra/");
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
        SaveJpeg(Render(1024, 768, [&](cairo_t* cr) { Wallpaper(cr, n); }), ex + "Extra_" + std::to_string(n) + ".qvj");
    for (int n = 1; n <= 16; ++n)
        SavePng(Render(800, 600, [&](cairo_t* cr) { Picture(cr, n); }), ex + "picture" + std::to_string(n) + ".qvz");
    for (int n = 1; n <= 4; ++n)
        SavePng(Render(800, 600, [&](cairo_t* cr) { Special(cr, n); }),
                ex + "picture" + std::to_string(n) + "_spbl.qvz");
}

}  // namespace assetgen::pics

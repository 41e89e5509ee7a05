#include "game/form1.h"

#include "platform/files/errors.h"
#include "platform/pictures/image.h"
#include "platform/pictures/system_font.h"
#include "texts/texts.h"

using plat::Surface;

// Every picture that goes through the Pictures cache is decoded with the same pixel limit and
// clipped to kLargestSurface, within a budget of kPictureBudget bytes.
Form1::Form1(Services services)
    : sv(services),
      window(kWindowW, kWindowH),
      Dummy_m(16, 16, true),
      fontst(32, 32),
      P_Button(32, 32),
      Pictures(kPictureBudget,
               [](const std::string& path) { return plat::DecodePicture(path, plat::kMaxPicturePixels, kLargestSurface); }) {
    total.interval = 100;
    midiw.interval = 1;
    window.SetFontName(plat::kGothic);
    fontst.SetFontName(plat::kMincho);
    fontst.fore_color = plat::Rgb(255, 255, 255);
    Facesbank.auto_size = true;
    P_Button.auto_size = true;
    Chr_synth.auto_size = true;
}

// Other than an empty path, the picture comes through the cache, so a path shown lately is not
// decoded again.
void Form1::LoadPicture(Surface& s, const std::string& game_path) {
    if (game_path.empty()) {
        s.SetPicture(nullptr);
        return;
    }
    try {
        s.SetPicture(Pictures.Get(sv.files->Resolve(game_path)));
    } catch (const plat::PlatformError& e) {
        throw FatalError(std::string(e.what()));
    }
}

// Unlike LoadPicture, this decodes the file on every call and the surface adopts the result
// without going through the cache.
void Form1::LoadSheet(Surface& s, const std::string& game_path) {
    try {
        s.AdoptPicture(plat::DecodePicture(sv.files->Resolve(game_path), plat::kMaxPicturePixels, kLargestSurface));
    } catch (const plat::PlatformError& e) {
        throw FatalError(std::string(e.what()));
    }
}

// The limit is 5001 cells of 32 x 32, which is 5,121,024 pixels.
void Form1::LoadSheet(plat::Sheet& s, const std::string& game_path) {
    try {
        s = plat::DecodeSheet(sv.files->Resolve(game_path), kFontSheetPixels);
    } catch (const plat::PlatformError& e) {
        throw FatalError(std::string(e.what()));
    }
}

namespace {
// Holds a pointer to a member, so one static table can place the controls of whichever Form1 runs
// it.
struct Geometry {
    Surface Form1::*control;
    int left, top, width, height;
    bool border;
};
}  // namespace

void Form1::LayOutControls() {
    static const int colours[8][3] = {{64, 64, 64}, {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
                                      {0, 255, 0},  {0, 255, 255}, {255, 255, 0}, {255, 255, 255}};
    // The table is stored transposed, with the component first: colour 3, {255, 0, 255}, gives
    // ColourTable[0][3] = 255, ColourTable[1][3] = 0 and ColourTable[2][3] = 255.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) ColourTable[k][i] = colours[i][k];

    Surfaces.fill(nullptr);
    // Slots 0 to 27 all start on Dummy_m, so a slot number without its own control still reaches a
    // surface; slots 28 to 35 stay null.
    for (int i = 0; i <= 27; ++i) Surfaces[i] = &Dummy_m;
    Surfaces[Slots::msgbx] = &msgbx;
    Surfaces[Slots::Msgbx2] = &Msgbx2;
    Surfaces[Slots::Msgbx4] = &Msgbx4;
    Surfaces[Slots::sprite] = &sprite;
    Surfaces[Slots::window] = &window;
    Surfaces[Slots::Buffer1] = &Buffer1;
    Surfaces[Slots::buffer2] = &buffer2;
    Surfaces[Slots::efect] = &efect;
    Surfaces[Slots::ConfigrationS] = &ConfigrationS;
    Surfaces[Slots::Chr_synth] = &Chr_synth;
    ModeWindows = {&Mode_W1, &Mode_W2, &Mode_W3, &Mode_W4};

    static const Geometry geometry[] = {
        {&Form1::Buffer1, 0, 0, 785, 587, false},      {&Form1::buffer2, 0, 0, 785, 587, false},
        {&Form1::sprite, 0, 0, 785, 587, false},       {&Form1::efect, 0, 0, 785, 587, false},
        {&Form1::msgbx, 8, 397, 712, 138, true},       {&Form1::Msgbx2, 8, 8, 712, 138, true},
        {&Form1::ConfigrationS, 160, 216, 416, 100, true}, {&Form1::fontst, 448, 8, 32, 32, false},
        {&Form1::Menu_W, 248, 16, 260, 100, true},     {&Form1::Mode_W1, 40, 176, 132, 196, true},
        {&Form1::Mode_W2, 216, 176, 132, 196, true},   {&Form1::Mode_W3, 384, 176, 132, 196, true},
        {&Form1::Mode_W4, 560, 176, 132, 196, true},   {&Form1::Item, 8, 8, 164, 124, true},
        {&Form1::Face1, 8, 8, 100, 100, true},         {&Form1::Msgbx4, 112, 24, 612, 68, true},
        {&Form1::Garrary_menu, 256, 32, 244, 68, true}, {&Form1::Choice1, 72, 448, 604, 52, true},
        {&Form1::Thumbnail1, 72, 136, 164, 124, true}, {&Form1::Thumbnail2, 288, 136, 164, 124, true},
        {&Form1::Thumbnail3, 512, 136, 164, 124, true}, {&Form1::Thumbnail4, 72, 280, 164, 124, true},
        {&Form1::Thumbnail5, 288, 280, 164, 124, true}, {&Form1::Thumbnail6, 512, 280, 164, 124, true},
    };
    for (const auto& g : geometry) {
        // Applies the entry to this object's member through the stored member pointer.
        Surface& s = this->*g.control;
        s.SetBorder(g.border);
        s.SetGeometry(g.left, g.top, g.width, g.height);
    }

    Surface* grid[2][3] = {{&Thumbnail1, &Thumbnail2, &Thumbnail3}, {&Thumbnail4, &Thumbnail5, &Thumbnail6}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            ThumbnailGrid[r][c] = grid[r][c];
            // Ids run 1 to 6 row by row: row 1, column 2 gives 3 * 1 + 2 + 1 = 6.
            CollectionIds[r][c] = 3 * r + c + 1;
        }

    // Covers slots 0 to 26, Dummy_m included; slot 27 (Chr_synth) keeps its own mode.
    for (int i = 0; i <= 26; ++i) Surfaces[i]->draw_mode = plat::kMaskPen;
    for (Surface* m : ModeWindows) m->draw_mode = plat::kMaskPen;
    // Must come after the loop, because efect sits in slot 13 and the loop has just set it to mask
    // pen.
    efect.draw_mode = plat::kCopyPen;

    QuoteGlyph = "\xE2\x80\x9D";  // U+201D, CP932 0x8168
    ScreenRight = 736;
    ScreenBottom = 544;

    const int wipe_interval[3] = {1, 1, 10}, wipe_stride[3] = {7, 7, 1}, roll_interval[3] = {15, 15, 30};
    for (int i = 0; i < 3; ++i) {
        WipeInterval[i] = wipe_interval[i];
        WipeStride[i] = wipe_stride[i];
        RollInterval[i] = roll_interval[i];
    }
}

void Form1::Form_Load() {
    // A second copy was turned away before the window existed.
    LayOutControls();
    LoadSheet(FTS, "font\\font.");
    Mode_M.auto_size = true;
    Menu_M.auto_size = true;
    LoadSheet(Mode_M, "charact\\mode.qvg");
    LoadSheet(Menu_M, "charact\\menu.qvg");
    LoadSheet(P_Button, "charact\\button.qvg");
    Facesbank.auto_size = true;
    LoadSheet(Facesbank, "charact\\rilka_face.qvg");
    BonusDrive = "A";

    WordTableRead();
    メインデータ展開();
    LoadUserState();
    // These are zeroed after LoadUserState and before the settings files are read.
    SpeedReserved = 0;
    ClearFlag = 0;

    // What a run killed while saving left behind.
    for (const char* name : {"Speed.", "fontcfg.txt"}) sv.files->RemoveStaleTemporaries(name);
    try {
        SpeedFileRead();
        フォント設定読み込み();
    } catch (const SettingsError&) {
        file1 = FileChannel{};  // a half-read file is released at once
        設定前();
        return;
    }
    // A class outside 0..2, such as 3, is handled like a file that could not be read.
    if (SpeedClass > 2 || SpeedClass < 0) {
        設定前();
        return;
    }
    evttr(Scenes::イベント_著作権);
}

void Form1::Form_Unload() {
    // Music and sound stop before the timers are disabled.
    midistop();
    Soundst();
    total.enabled = false;
    midiw.enabled = false;
}

void Form1::メインデータ展開() {
    // Only indices 0 to 10 and 99 get names; the other entries of the 10000 stay empty.
    SeNames[0] = "Decision.wav";
    SeNames[1] = "select.wav";
    SeNames[2] = "Buzzer.wav";
    SeNames[3] = "beam.wav";
    SeNames[4] = "surprise.wav";
    SeNames[5] = "failrue.wav";
    SeNames[6] = "warp.wav";
    SeNames[7] = "impact1.wav";
    SeNames[8] = "impact2.wav";
    SeNames[9] = "footsteps.wav";
    SeNames[10] = "impact3.wav";
    SeNames[99] = "Title.wav";
    VoiceNames[0] = "guide.wav";
    シナリオデータ();
    クレジットデータ();
}

// Later entries are drawn on top, so the backlog, game menu and mode mark cover the thumbnails and
// message windows.
std::vector<const Surface*> Form1::PanelsInZOrder() const {
    return {&Buffer1, &buffer2, &sprite, &efect, &Chr_synth, &Dummy_m, &fontst, &Facesbank, &P_Button,
            &Menu_M, &Mode_M,
            &Item, &Msgbx2, &msgbx, &Face1, &Msgbx4, &ConfigrationS, &Menu_W, &Mode_W1, &Mode_W2, &Mode_W3,
            &Mode_W4, &Garrary_menu, &Choice1, &Thumbnail1, &Thumbnail2, &Thumbnail3, &Thumbnail4,
            &Thumbnail5, &Thumbnail6, &BacklogPanel, &GameMenu, &ModeMark};
}

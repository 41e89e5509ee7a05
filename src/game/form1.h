// The window object: every control, every variable and every procedure of the game.
// Procedures are defined in the .cpp file of the room that owns them (see the block
// comments); they share the variables below directly. Procedures marked "(no scene calls
// it)" belong to the game's design but no scene uses them yet; their tests keep them working.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/comforts.h"
#include "game/picture_cache.h"
#include "platform/pictures/image.h"
#include "game/states.h"
#include "platform/window/clock.h"
#include "platform/files/files.h"
#include "platform/window/keys.h"
#include "platform/audio/media.h"
#include "platform/pictures/surface.h"
#include "platform/window/timer.h"

// What the game needs of the machine; a real set in play, a headless set in tests.
struct Services {
    plat::Files* files = nullptr;
    plat::MciLayer* mci = nullptr;
    plat::SoundPlayer* sound = nullptr;
    const plat::Clock* clock = nullptr;
};

// A fatal error of the game (missing picture, music or font file): one line naming the
// file and the reason; the program ends with status 3.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Slots of Form1::Surfaces, by the control each holds (the other slots hold Dummy_m).
// Procedures that take a slot number (Fprces, シナリオ進行ボタン2) are given these.
namespace Slots {
enum : int {
    msgbx = 0,
    Msgbx2 = 1,
    Msgbx4 = 2,
    sprite = 6,
    window = 7,
    Buffer1 = 8,
    buffer2 = 12,
    efect = 13,
    ConfigrationS = 22,
    Chr_synth = 27,
};
}

// The window's client area, and the block whole-surface transfers copy from the top left
// (BitBlt clips it to each surface): 800 x 576 between the buffers, the play field's 544 rows
// straight into the window.
constexpr int kWindowW = 731, kWindowH = 544;
constexpr int kBlitW = 800, kBlitH = 576, kWindowBlitH = 544;

class Form1 {
public:
    explicit Form1(Services services);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Services sv;

    // ---- game/form1.cpp: the window, its controls, start-up and shut-down -------------
    plat::Surface window;  // the client area, kWindowW x kWindowH
    plat::Surface Buffer1, buffer2, sprite, efect;
    plat::Surface msgbx, Msgbx2, Msgbx4, ConfigrationS, Chr_synth, Dummy_m;
    plat::Sheet FTS;  // the font sheet, grey as drawn
    plat::Surface fontst, Facesbank, Face1, P_Button;
    plat::Surface Menu_M, Menu_W, Mode_M, Mode_W1, Mode_W2, Mode_W3, Mode_W4;
    plat::Surface Thumbnail1, Thumbnail2, Thumbnail3, Thumbnail4, Thumbnail5, Thumbnail6;
    plat::Surface Garrary_menu, Choice1, Item;
    plat::Timer total, midiw;

    std::array<plat::Surface*, 36> Surfaces{};
    std::array<plat::Surface*, 4> ModeWindows{};
    plat::Surface* ThumbnailGrid[2][3] = {};
    int CollectionIds[2][3] = {};
    int ColourTable[3][8] = {};
    std::string BonusDrive;
    std::string QuoteGlyph;
    int ScreenRight = 0, ScreenBottom = 0;
    int FontRows = 0, FontCols = 0;
    std::vector<std::string> FontChars = std::vector<std::string>(5001);
    std::vector<std::string> SeNames = std::vector<std::string>(10000);
    std::vector<std::string> VoiceNames = std::vector<std::string>(11);
    int WipeInterval[3] = {}, WipeStride[3] = {}, RollInterval[3] = {};
    int SpeedClass = 0, SpeedReserved = 0, ClearFlag = 0;

    // Positions, borders and draw modes of the controls, the surface slots, and the colour,
    // wipe and roll tables: everything start-up sets before it reads a file.
    void LayOutControls();
    void Form_Load();
    void Form_Unload();
    void メインデータ展開();
    // Panels over the play field in the order they are drawn (later ones on top).
    std::vector<const plat::Surface*> PanelsInZOrder() const;
    // Loads a picture file named as the game writes it into a surface (empty removes it).
    void LoadPicture(plat::Surface& s, const std::string& game_path);
    // Loads a sheet that is only copied from (font, buttons, faces, menu) without a cached copy;
    // the font sheet into a plat::Sheet, grey in a quarter of the memory.
    void LoadSheet(plat::Surface& s, const std::string& game_path);
    void LoadSheet(plat::Sheet& s, const std::string& game_path);
    // The largest surfaces (Buffer1 and its like): no picture ever shows more of itself.
    static constexpr plat::Extent kLargestSurface{785, 587};
    // The font sheet holds at most 5001 cells of 32 x 32.
    static constexpr uint64_t kFontSheetPixels = 5001 * 32 * 32;
    // Panels above the game's own, drawn by render/overlays.cpp.
    plat::Surface GameMenu, BacklogPanel, ModeMark;
    // Backgrounds and figures seen lately, so going back and forth decodes nothing.
    static constexpr size_t kPictureBudget = 4 << 20;
    PictureCache Pictures;

    // ---- game/frame_loop.cpp: frame loop, modes and keys ------------------------------
    int FrameMode = FrameModes::kIdle;
    int Step = 0;
    int SceneNo = 0;
    int TransitionNo = 0;
    int KeyState = Keys::kNone;
    int KeyAnswer = 0;

    void total_Timer();
    void 総合(int sss);
    void evttr(int evttp);
    void evttr2(int evttp);
    void シナリオ処理();
    void シナリオ処理2();
    // The key wait: a recorded key becomes KeyAnswer and is forgotten, and Step advances by
    // one; true then. Without a key nothing changes.
    bool kwtt();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    void Form_Paint();

    // ---- render/compositing.cpp: surface table and compositing -----------------------
    void 画面描き換え();
    void 背景転送();
    // Loads a background into buffer2; advances Step by one.
    void grpl(const std::string& a);
    // The same, shown at once without a wipe; advances Step by one.
    void grpl2(const std::string& a);

    // ---- render/text_renderer.cpp: bitmap font and text renderer ---------------------
    int FontType = 0;
    int FontOffsetX = 0, FontOffsetY = 0;
    int TextColour = 7;
    void Fprces(int& フォントX, int& フォントy, const std::string& 入力文字, int フォントプレイス);
    // The rows Fprces sets a text in when it starts at the left edge.
    static int TextRows(const std::string& text);
    // Index of the first FontChars entry equal to a character, -1 when there is none.
    int FontIndex(const std::string& ch);
    std::unordered_map<std::string, int> FontIndexCache;  // rebuilt when the table's size changes
    int FontIndexRows = -1, FontIndexCols = -1;

    // ---- render/message_windows.cpp: message windows ---------------------------------
    std::string MessageText;
    // Each of these advances Step by one.
    // A line into the main window (opened if hidden), with the continue mark unless ボタン無し.
    void Message(int シナリオID, int シナリオ行, int ボタン無し);
    void MessageOf(const std::string& text, int ボタン無し);  // Message with a text of its own
    void Message2(int シナリオID, int シナリオ行);  // the last line again (no scene calls it)
    void Message3(int シナリオID, int シナリオ行);  // a line into the window beside the face
    void Meser();                                  // both windows cleared
    void メッセージウインドゥ消去();               // the main window cleared, hidden, and the closing wipe set up
    void メッセージウインドゥ消去2();              // the same for the window beside the face
    // These two do not.
    void メッセージウインドゥ出現();
    void メッセージウインドゥ出現2();
    void 文章表示上2(const std::string& 文章);  // (no scene calls it)
    void シナリオ進行ボタン(int 転送対象);
    void シナリオ進行ボタン2(int 転送対象);

    // ---- render/screen_effects.cpp: screen wipes -------------------------------------
    int EffectKind = 0;
    double EffectPos = 0;
    void 画面エフェクト初期(int a);
    // One frame of the wipe; once it is over, the tick goes back to 50 ms and Step advances by one.
    void 画面エフェクト処理();
    void 画面エフェクト処理2();
    bool ComposeThroughWipeMask(bool box, int l, int t, int r, int b);

    // ---- render/characters.cpp: character pictures and face window -------------------
    int FigureX = 0, FigureY = 0;
    std::string Figure, Figure2;  // the pictures last drawn alone or at the left, and at the right
    void キャラクター立ち絵出現(const std::string& 立ち絵名, const std::string& マスク画名, int 立ち絵X座標,
                                int キャラクター2人目以降);
    void 顔ウインドゥ出現();
    void 顔ウインドゥ消去();
    void 顔ウインドゥ表情(int offset);

    // ---- sound/music.cpp, sound/sound_effects.cpp: music, sound effects, voices ------
    bool BgmOpen = false;
    int BgmRepeat = 0;
    std::string BgmStatus;
    std::string BgmMode;
    std::string Music;  // the file name given to the Midiplay that opened the current piece
    void Midiplay(const std::string& midinam, int 音楽リピート);
    void midistop();
    void midiw_Timer();
    void Soundpl(int 効果音ID);
    void Soundpl2(int 効果音ID);  // loops until the next sound or stop; no scene calls it
    void voicepl(int 効果音ID);
    void Soundst();
    void PlaySound(const char* path, unsigned flags);

    // ---- screens/main_menu.cpp: selection dispatcher and main menu --------------------
    int SelectKind = 0;
    int MenuCursor = 0;
    void 選択中();
    void アイテム一覧();
    void メニュー前();
    void メニュー画面出現();
    void メニュー画面消去();
    void メニュー選択左();
    void メニュー選択右();
    void メニュー選択決定();
    void メニュー選択カーソル();
    // The pointer: where it was last moved to over the picture, and whether the selection
    // screens have yet to follow it (they do at their next tick).
    int PointerX = -1, PointerY = -1;
    bool PointerMoved = false;
    void PointAt(int x, int y);
    // On a selection screen, the cursor moves to the option under the pointer, with the
    // cursor's usual sound.
    void FollowPointer();
    // Every cursor moves alike: at its edge nothing happens (or a buzzer sounds), otherwise a
    // click, and the highlight is inverted off, moved and inverted on again.
    void MoveCursor(int& cursor, int edge, int step, void (Form1::*highlight)(), bool buzz_at_edge = false);
    // Inverts a box and leaves the surface drawing in mask pen, as every highlight does.
    static void InvertHighlight(plat::Surface& s, int x1, int y1, int x2, int y2);

    // ---- screens/collection_screen.cpp: collection screen ----------------------------
    int CollectionRow = 0, CollectionCol = 0, CollectionExit = 0;
    void コレクション前();
    void コレクション画面出現();
    void コレクション画面消去();
    void コレクション画面読み込み();
    void コレクション選択上();
    void コレクション選択下();
    void コレクション選択左();
    void コレクション選択右();
    void コレクション選択決定();
    void コレクション選択取消();
    void コレクション選択カーソル();
    void LeaveCollection(int exit);

    // ---- screens/choice_prompt.cpp: choice prompt (no scene calls it) ----------------
    std::string ChoiceText;
    int ChoiceLength = 0, ChoiceCount = 0, ChoiceAfter = 0, ChoiceCursor = 0;
    void 選択肢準備(int 選択肢長さ, int 選択肢数, int 選択肢後, const std::string& 選択肢);
    void 選択2上();
    void 選択2下();
    void 選択2決定();
    void 選択2カーソル();

    // ---- screens/settings_screens.cpp: settings screens ------------------------------
    int SettingPage = 0, SettingCursor = 0;
    void 設定前();
    void 設定上();
    void 設定下();
    void 設定カーソル();
    void 設定決定();
    // The settings pages list their options in rows of this size from the box's top left.
    static constexpr int kSettingRowWidth = 416, kSettingRowHeight = 32;
    int SettingAt(int x, int y) const;  // the row under a point of the picture, -1 for none

    // ---- screens/transitions.cpp: screen transitions ---------------------------------
    void スタッフ前切り替え();
    void メニュー画面前切り替え();
    void メニュー画面後切り替え();
    void スタッフ後切り替え();
    void コレクション画面前切り替え();
    void コレクション画面後切り替え();
    // The three steps every transition into a screen, or out of one, shares.
    void IntoScreen(const char* music, const char* picture, void (Form1::*opener)());
    bool OutOfScreen();  // true in the step that decides what follows
    // Steps 1 and 2 of a screen or scene: the picture is loaded into the background and
    // revealed by the opening wipe, each advancing Step. True when the step was one of them.
    bool RevealPicture(const char* picture);
    // Steps 1 and 2 of a scene: the music stops (and `music` starts when given), the
    // background is revealed by the opening wipe. True when the step was one of them.
    // Called on every tick of a scene, so it takes no std::string a caller would build each time.
    bool OpenScene(const char* music, const char* background);
    // The three steps from `first` that end a scene: its message window closes, the wipe
    // runs, then the frame loop idles. True in the last one, where the caller says what follows.
    bool CloseScene(int first);

    // ---- screens/staff_roll.cpp: staff roll ------------------------------------------
    std::vector<std::string> CreditLines = std::vector<std::string>(201);
    int CreditIndex = 0;
    int RollLine = 0, RollScroll = 0;
    void クレジットデータ();
    void クレジット変換(const std::string& スタッフ名, int 処理);
    void スタッフ表示開始();
    void スタッフ表示中();

    // ---- scenes/*.cpp: scenes, scenario table, bonus copy ----------------------------
    std::vector<std::array<std::string, 15>> MessageTable = std::vector<std::array<std::string, 15>>(301);
    int AuthorWait = 0;
    int ReviewMode = 0;
    std::string GalleryDigit;
    std::string CopyTarget;
    void シナリオデータ();
    void イベント_著作権();
    void イベント_タイトル();
    void イベント_ストーリーメイン();
    void イベント_リルカのコレクションの紹介();
    void イベント_ギャラリー();
    void イベント_ネタバレ防止();
    // Leaves Step at kBonusCopied, or at kBonusCopyFailed with the reason on screen.
    void おまけファイルコピー(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名);
    static constexpr int kBonusCopied = 501, kBonusCopyFailed = 505;
    // The same copy, quietly: 0 when the file arrived, else the line that tells why not.
    int BonusFileCopy(const std::string& コピー元ファイル名, const std::string& コピー先ファイル名);
    // Where the bonus pictures go, in the player's words: the kind of place ("メディア") and its
    // name, kept to one row of the message window; `fallback` marks the pictures folder that a
    // medium put in now would replace.
    struct BonusPlace {
        std::string kind, name;
        bool fallback = false;
    };
    BonusPlace BonusPlaceOf(const std::string& drive);
    // A message line naming a place: its "％" stands for the kind, its "＊" for the name.
    static std::string NamingPlace(const std::string& line, const BonusPlace& place);
    BonusPlace CopiedTo;  // where the last copy stage put the pictures

    // ---- game/comforts.cpp, render/overlays.cpp: game menu, backlog, skip and auto, hidden
    // windows, bookmark --------------------------------------------------------------------
    int Overlay = Overlays::kNone;
    int GameMenuPage = 0, GameMenuCursor = 0;
    int BacklogScroll = 0;            // pages between the newest and the one at the bottom
    std::deque<std::string> Backlog;  // the pages of this play, oldest first
    static constexpr size_t kBacklogPages = 200;
    bool Skip = false, SkipHeld = false, Auto = false;
    PlaySettings Play;
    // The window's part of them (volumes, fullscreen) is the window's: read before the
    // settings page shows, handed back at each change.
    std::function<PlaySettings()> GetPlaySettings;
    std::function<void(const PlaySettings&)> SetPlaySettings;
    bool QuitRequested = false;  // 終了 was chosen: the program ends as when the window closes
    UserState Remembered;
    std::string UserStatePath;  // "" keeps nothing
    int PageKey = -1;           // the message on show: id * 1000 + line
    bool Waiting = false;       // the last step of the scene waited for a key
    int PageTurns = 0;          // key waits answered since the scene started
    std::string Answers;        // and how
    int ShownTurn = -1;         // the page whose wait has begun
    int64_t WaitSince = 0;
    bool Replaying = false;  // a resume runs the scene to its page: nothing sounds, nothing is kept
    int LastSoundTurn = -1;  // the page turn of the last sound a resume kept silent
    std::string LastSound;
    unsigned LastSoundFlags = 0;
    bool ResumeDecided = false;  // the scene about to start was asked about already
    int ResumeScene = 0, ResumeSelectKind = 0;
    bool LeavingByMenu = false;
    bool HiddenShown[5] = {};  // what hiding took away

    void LoadUserState();
    void SaveUserState();
    void ComfortKey(Comfort c);
    bool OverlayKey(int vk);  // true when an overlay took the key
    void ComfortsBeforeTick();
    bool InFirstStart() const;
    bool KeepsPages(int scene) const;
    bool WaitIsQuestion() const;  // the scene waits for an answer that is not "go on"
    bool LectureWaitIsQuestion() const;
    void PageShown();
    void SceneLeft();  // a scene that kept its page ended by its own way: the bookmark goes
    void PageTurned();
    void StopSkipping();
    void OpenGameMenu();
    void CloseOverlay();
    void GameMenuChoose();
    void GameMenuChange(int delta);
    void ReturnToTitle();
    void OpenBacklog();
    void HideWindows();
    // The panels hiding takes away, in the order of HiddenShown.
    std::array<plat::Surface*, 5> HideablePanels() { return {&msgbx, &Msgbx2, &Msgbx4, &Item, &Face1}; }
    bool AskResume(int scene);
    void ResumeAnswer(int option);
    void Resume();
    void AddToBacklog(const std::string& text);
    void DrawGameMenu();
    void DrawBacklog();
    void DrawModeMark();
    int GameMenuItems() const;
    int GameMenuItemAt(int x, int y) const;

    // ---- settings/number_code.cpp, settings/settings_files.cpp: settings storage -----
    std::string CodedText;
    int DecodedValue = 0;
    std::string FileIdText;
    int SwapTemp = 0;
    void 数値TOデータ(int 変換数値);
    void データTO数値(const std::string& 変換データ);  // CP932 bytes; throws SettingsError
    void セーブデーター出力(int データ出力値);
    void セーブデーター入力(int& 返り値);
    void 交換数値(int& 交換数値対象A, int& 交換数値対象B);  // (no scene calls it)
    void ファイル名ID変換(double ファイル名変換開始値);  // (no scene calls it)
    void 設定ファイル書き込み();
    void フォント設定書き込み();
    void フォント設定読み込み();
    void SpeedFileRead();
    void WordTableRead();
    void OpenForInput(const std::string& game_path);  // throws SettingsError when unreadable
    std::string InputItem();                          // the next item of the open file (CP932 bytes)
    std::string LineInput();                          // the rest of the current line (CP932 bytes)
    void CloseFile();

    // The single file channel: the bytes of the file being read or written.
    struct FileChannel {
        bool open = false;
        bool writing = false;
        std::string path;
        std::vector<std::string> lines;  // reading: CP932 lines without their ends
        size_t next = 0;  // line
        size_t col = 0;   // byte within the line, for items read with a comma between
        std::string out;  // writing: CP932 bytes
    } file1;
};

// A settings file that cannot be read as the program expects (missing, short, overflow).
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

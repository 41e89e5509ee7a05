/*
 * Provides the reading comforts around the scenes: the game menu, the backlog, hiding the windows,
 * skip and auto, and the bookmark with the set of read pages that is kept in the user-state file.
 * ComfortKey and OverlayKey take the player's keys. ComfortsBeforeTick turns skip and auto into
 * Enter presses on a page that waits. PageShown and PageTurned record progress into Remembered and
 * save it. When a bookmarked scene starts, AskResume offers to resume. Resume then replays the
 * recorded answers with Replaying set, which stops saving and bookmarking until it is over.
 */
#include "game/comforts.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/form1.h"
#include "platform/files/errors.h"
#include "platform/files/files.h"
#include "platform/files/user_dirs.h"
#include "texts/texts.h"

const char* OverlayName(int overlay) {
    switch (overlay) {
        case Overlays::kMenu: return "menu";
        case Overlays::kBacklog: return "backlog";
        case Overlays::kHidden: return "hidden";
        default: return "none";
    }
}

// For example, a speed of 3 and 10 characters give 1200 + 60 * 10 = 1800 ms. Speeds outside 1 to 5
// are clamped, and a negative character count counts as zero.
int64_t AutoDelayMs(int auto_speed, int characters) {
    static const int base[5] = {2500, 1800, 1200, 800, 400}, per_char[5] = {120, 90, 60, 40, 20};
    const int i = std::clamp(auto_speed, 1, 5) - 1;
    return base[i] + int64_t(per_char[i]) * std::max(characters, 0);
}

// The state file: one "name=value" a line, ending with "end"; a bookmark counts only when the
// file reached its end, so a half-written or cut file never sends the player to a wrong page.
std::string UserStateText(const UserState& s) {
    // For example, a bookmark at scene 4 with review 0 and the answers "ESE", read pages 2 and 5,
    // and the staff roll not seen, gives "bookmark=4 0 3 ESE", "read=2 5" and "staff-roll-seen=0",
    // followed by "end".
    std::ostringstream o;
    o << "vesari-state=1\n";
    if (s.has_bookmark)
        o << "bookmark=" << s.bookmark.scene << " " << s.bookmark.review << " " << s.bookmark.answers.size() << " "
          << s.bookmark.answers << "\n";
    o << "read=";
    bool first = true;
    for (int k : s.read) o << (first ? "" : " ") << k, first = false;
    o << "\nstaff-roll-seen=" << int(s.staff_seen) << "\nend\n";
    return o.str();
}

UserState ParseUserState(const std::string& text) {
    // Values are collected in pending and copied to s only at "end". Every early return gives back
    // s as it was built, which is an empty state.
    UserState s, pending;
    std::istringstream in(text);
    std::string line;
    // Any other header, including an empty text, gives a first-play state.
    if (!std::getline(in, line) || line != "vesari-state=1") return s;
    bool bookmark = false;
    while (std::getline(in, line)) {
        if (line == "end") {
            s = pending;
            s.has_bookmark = bookmark;
            return s;
        }
        const size_t eq = line.find('=');
        // A line without '=' before "end" discards the whole file, and so does any bookmark or
        // read line that fails its checks below. Unknown keys are skipped.
        if (eq == std::string::npos) return s;
        const std::string key = line.substr(0, eq);
        std::istringstream v(line.substr(eq + 1));
        if (key == "bookmark") {
            size_t n = 0;
            Bookmark& b = pending.bookmark;
            if (!(v >> b.scene >> b.review >> n)) return s;
            // With zero answers, no word is read, so "bookmark=4 0 0" is valid. The answers are
            // one word made only of E, S and O, with a length equal to the count.
            if (n > 0 && !(v >> b.answers)) return s;
            if (b.answers.size() != n || b.answers.find_first_not_of("ESO") != std::string::npos) return s;
            bookmark = true;
        } else if (key == "read") {
            for (int k; v >> k;) pending.read.insert(k);
            // The list must be read up to its end. "read=1 x" stops at "x" without reaching the
            // end, so the whole file is refused; an empty list reaches the end at once and is
            // valid.
            if (!v.eof()) return s;
        } else if (key == "staff-roll-seen") {
            int seen = 0;
            v >> seen;
            // Any value other than 1, and a value that does not parse, means not seen.
            pending.staff_seen = seen == 1;
        }
    }
    // Cut short: what was before the bookmark line is still good, the bookmark is not.
    s.read = pending.read;
    return s;
}

void Form1::LoadUserState() {
    if (UserStatePath.empty()) return;
    // Leftover temporaries from an interrupted replace are cleared before the file is read.
    plat::RemoveReplaceTemporaries(UserStatePath);
    try {
        // The player's own file: no link followed, a regular file, a size bound.
        const auto bytes = plat::ReadUserFile(UserStatePath, 1 << 20);
        Remembered = ParseUserState(std::string(bytes.begin(), bytes.end()));
    } catch (const plat::PlatformError&) {
        Remembered = UserState{};  // none yet, or unreadable: a first play
    }
}

void Form1::SaveUserState() {
    // A replay of a bookmark runs through pages that are already recorded, so it saves nothing.
    if (UserStatePath.empty() || Replaying) return;
    const std::string text = UserStateText(Remembered);
    try {
        plat::WriteUserFile(UserStatePath, std::vector<unsigned char>(text.begin(), text.end()), /*sync=*/false);
    } catch (const plat::PlatformError& e) {
        // Once: a full disk must not print a line at every page.
        static bool told = false;
        // told is static, so the message is printed once per process, however many saves fail.
        if (!told) std::fprintf(stderr, "vesari: cannot keep the page: %s\n", e.what());
        told = true;
    }
}

bool Form1::InFirstStart() const {
    return FrameMode == FrameModes::kSelection &&
           (SelectKind == SelectKinds::kSpeedPage || SelectKind == SelectKinds::kFontPage);
}

bool Form1::KeepsPages(int scene) const {
    return scene == Scenes::イベント_ストーリーメイン || scene == Scenes::イベント_リルカのコレクションの紹介;
}

bool Form1::WaitIsQuestion() const { return SceneNo == Scenes::イベント_ストーリーメイン && LectureWaitIsQuestion(); }

// ---- keys ---------------------------------------------------------------------------------

void Form1::ComfortKey(Comfort c) {
    // During the first-start selection pages and during a replay, comfort keys do nothing.
    if (InFirstStart() || Replaying) return;
    switch (c) {
        case Comfort::kMenu:
            // Once the staff roll has been seen, the menu key during the roll ends it instead of
            // opening the menu.
            if (FrameMode == FrameModes::kStaffRoll && Remembered.staff_seen && Overlay == Overlays::kNone) {
                RollLine = int(CreditLines.size());  // its own end follows at the next tick
                return;
            }
            // The menu key opens the menu. On a sub-page it goes back as Shift does. In the
            // backlog, on the hidden windows or on the menu's main page, it closes the overlay.
            if (Overlay == Overlays::kNone) OpenGameMenu();
            else if (Overlay == Overlays::kMenu && GameMenuPage != 0) OverlayKey(plat::kVkShift);
            else CloseOverlay();
            return;
        case Comfort::kSkipHeld:
            if (Overlay == Overlays::kNone) SkipHeld = true;
            break;
        case Comfort::kSkipLetGo: SkipHeld = false; break;
        case Comfort::kSkipToggle:
            if (Overlay == Overlays::kNone) Skip = !Skip;
            break;
        case Comfort::kAuto:
            if (Overlay == Overlays::kNone) {
                Auto = !Auto;
                // WaitSince is reset so that the auto delay counts from the moment auto was
                // switched on.
                WaitSince = sv.clock->NowMs();
            }
            break;
        case Comfort::kBacklog:
            if (Overlay == Overlays::kBacklog) {
                OverlayKey(plat::kVkPageUp);
                return;
            }
            // Hidden windows are shown again before the backlog opens. If the backlog is already
            // open, this key scrolls it up a page instead.
            if (Overlay == Overlays::kHidden) CloseOverlay();
            OpenBacklog();
            return;
        case Comfort::kPageDown:
            if (Overlay == Overlays::kBacklog) OverlayKey(plat::kVkPageDown);
            return;
        case Comfort::kHide:
            if (Overlay == Overlays::kNone) HideWindows();
            else if (Overlay == Overlays::kHidden) CloseOverlay();
            return;
    }
    DrawModeMark();
}

void Form1::StopSkipping() {
    Skip = false;
    SkipHeld = false;
    DrawModeMark();
}

// ---- the tick -----------------------------------------------------------------------------

void Form1::ComfortsBeforeTick() {
    // The Enter key is consumed here, so the roll jumps to its end without the key also reaching
    // the game.
    if (FrameMode == FrameModes::kStaffRoll && Remembered.staff_seen && KeyState == Keys::kEnter) {
        KeyState = Keys::kNone;
        RollLine = int(CreditLines.size());
        return;
    }
    const bool skipping = Skip || SkipHeld;
    if (!skipping && !Auto) return;
    // Outside a waiting page of a scene that keeps pages, neither skip nor auto presses anything.
    // A selection screen also ends skipping.
    if (FrameMode != FrameModes::kScene || !KeepsPages(SceneNo)) {
        // A question on a selection screen ends skipping; auto waits for the next scene.
        if (skipping && FrameMode == FrameModes::kSelection) StopSkipping();
        return;
    }
    if (!Waiting || KeyState != Keys::kNone) return;
    // Skip and auto never answer a question. Skipping stops there, and auto just leaves the wait
    // to the player.
    if (WaitIsQuestion()) {
        if (skipping) StopSkipping();
        return;
    }
    if (skipping) {
        // Skipping presses Enter only on pages already read, unless skip_all is set. The first
        // unread page stops skipping.
        if (Play.skip_all || Remembered.read.count(PageKey)) KeyState = Keys::kEnter;
        else StopSkipping();
        return;
    }
    const int characters = int(plat::Utf8Chars(MessageText).size());
    // Auto presses Enter only once the sound has stopped and the delay has passed since WaitSince.
    // The delay is counted from the UTF-8 characters of the message, not its bytes.
    if (!sv.sound->Playing() && sv.clock->NowMs() - WaitSince >= AutoDelayMs(Play.auto_speed, characters))
        KeyState = Keys::kEnter;
}

// The first tick a page waits: it is on show, so it is the page a resume comes back to.
void Form1::PageShown() {
    // The bookmark records the answers given so far, so resuming replays exactly Answers.size()
    // page turns to come back to this page.
    ShownTurn = PageTurns;
    WaitSince = sv.clock->NowMs();
    if (Replaying || !KeepsPages(SceneNo)) return;
    Remembered.has_bookmark = true;
    Remembered.bookmark = Bookmark{SceneNo, ReviewMode, Answers};
    SaveUserState();
}

void Form1::PageTurned() {
    // Each turn appends one letter for the key that answered it: E for Enter, S for Shift, O for
    // any other. Resume reads these letters back in the same order.
    Answers += KeyAnswer == Answers::kEnter ? 'E' : KeyAnswer == Answers::kShift ? 'S' : 'O';
    PageTurns += 1;
    if (PageKey >= 0 && KeepsPages(SceneNo)) Remembered.read.insert(PageKey);
}

// ---- overlays -----------------------------------------------------------------------------

void Form1::OpenGameMenu() {
    Overlay = Overlays::kMenu;
    GameMenuPage = 0;
    GameMenuCursor = 0;
    KeyState = Keys::kNone;
    DrawGameMenu();
}

void Form1::CloseOverlay() {
    if (Overlay == Overlays::kHidden) {
        // Only the panels that HideWindows found visible are shown again. The two methods match
        // panels by their index in HideablePanels, so that list must keep the same order between
        // the two calls.
        const auto hidden = HideablePanels();
        for (size_t i = 0; i < hidden.size(); ++i)
            if (HiddenShown[i]) {
                hidden[i]->visible = true;
                hidden[i]->Touch();
            }
    }
    Overlay = Overlays::kNone;
    GameMenuPage = GameMenuCursor = BacklogScroll = 0;
    GameMenu.visible = false;
    GameMenu.Touch();
    BacklogPanel.visible = false;
    BacklogPanel.Touch();
    // The key that closed it is not the game's; the page's wait begins again.
    KeyState = Keys::kNone;
    WaitSince = sv.clock->NowMs();
    DrawModeMark();
}

void Form1::HideWindows() {
    // Each panel's visibility is remembered before it is hidden, so a panel that was already
    // hidden stays hidden when the overlay closes.
    const auto shown = HideablePanels();
    for (size_t i = 0; i < shown.size(); ++i) {
        HiddenShown[i] = shown[i]->visible;
        shown[i]->visible = false;
        shown[i]->Touch();
    }
    Overlay = Overlays::kHidden;
    KeyState = Keys::kNone;
    DrawModeMark();
}

void Form1::OpenBacklog() {
    Overlay = Overlays::kBacklog;
    BacklogScroll = 0;
    KeyState = Keys::kNone;
    DrawBacklog();
    DrawModeMark();
}

void Form1::AddToBacklog(const std::string& text) {
    // Only the newest kBacklogPages texts are kept; the oldest are dropped first.
    Backlog.push_back(text);
    while (Backlog.size() > kBacklogPages) Backlog.pop_front();
}

int Form1::GameMenuItems() const {
    switch (GameMenuPage) {
        case 0: return texts::kGameMenuItemCount;
        case 1: return texts::kSettingItemCount;
        default: return 2;  // はい, いいえ
    }
}

bool Form1::OverlayKey(int vk) {
    switch (Overlay) {
        case Overlays::kNone: return false;
        case Overlays::kHidden: CloseOverlay(); return true;
        case Overlays::kBacklog: {
            // BacklogScroll counts back from the newest page, which is 0. With 5 pages, last is 4,
            // so from 3 a PageUp gives min(4, 6) = 4. Keys with no use are swallowed while the
            // backlog is open.
            const int last = std::max(0, int(Backlog.size()) - 1);
            switch (vk) {
                case plat::kVkUp: BacklogScroll = std::min(last, BacklogScroll + 1); break;
                case plat::kVkPageUp: BacklogScroll = std::min(last, BacklogScroll + 3); break;
                case plat::kVkPageDown: BacklogScroll = std::max(0, BacklogScroll - 3); break;
                case plat::kVkDown:
                    // Past the newest page the backlog gives way to the game.
                    if (BacklogScroll == 0) {
                        CloseOverlay();
                        return true;
                    }
                    BacklogScroll -= 1;
                    break;
                case plat::kVkEnter:
                case plat::kVkShift:
                case plat::kVkEscape: CloseOverlay(); return true;
                default: return true;
            }
            DrawBacklog();
            return true;
        }
        case Overlays::kMenu: break;
    }
    const int items = GameMenuItems();
    switch (vk) {
        case plat::kVkUp:
        case plat::kVkDown: {
            // The cursor stops at both ends, and the move sound plays only when the cursor
            // actually moves.
            const int to = std::clamp(GameMenuCursor + (vk == plat::kVkUp ? -1 : 1), 0, items - 1);
            if (to != GameMenuCursor) {
                Soundpl(1);
                GameMenuCursor = to;
                DrawGameMenu();
            }
            break;
        }
        case plat::kVkLeft: GameMenuChange(-1); break;
        case plat::kVkRight: GameMenuChange(+1); break;
        case plat::kVkEnter: GameMenuChoose(); break;
        case plat::kVkShift:
            if (GameMenuPage == 0) {
                CloseOverlay();
            } else {
                // Going back puts the cursor on the main-page item that opened this page: 2 for
                // page 1, 3 for page 2, 4 for page 3.
                const int back = GameMenuPage == 1 ? 2 : GameMenuPage == 2 ? 3 : 4;
                GameMenuPage = 0;
                GameMenuCursor = back;
                DrawGameMenu();
            }
            break;
        default: break;
    }
    return true;
}

void Form1::GameMenuChoose() {
    Soundpl(0);
    switch (GameMenuPage) {
        case 0:
            switch (GameMenuCursor) {
                case 0: CloseOverlay(); return;
                case 1:
                    GameMenu.visible = false;
                    GameMenu.Touch();
                    OpenBacklog();
                    return;
                case 2:
                    // The settings page opens with the current settings, so a change made
                    // elsewhere (such as fullscreen from the window) shows correctly.
                    if (GetPlaySettings) Play = GetPlaySettings();
                    GameMenuPage = 1, GameMenuCursor = 0;
                    break;
                case 3: GameMenuPage = 2, GameMenuCursor = 1; break;  // いいえ first: nothing is lost by a slip
                case 4: GameMenuPage = 3, GameMenuCursor = 1; break;
            }
            break;
        case 1:
            if (GameMenuCursor == texts::kSettingItemCount - 1) {
                GameMenuPage = 0, GameMenuCursor = 2;
                break;
            }
            // Enter on a setting acts like Right. The last item returns to the main page with the
            // cursor on the settings item.
            GameMenuChange(+1);
            return;
        case 2:
            if (GameMenuCursor == 0) {
                ReturnToTitle();
                return;
            }
            GameMenuPage = 0, GameMenuCursor = 3;
            break;
        case 3:
            if (GameMenuCursor == 0) {
                CloseOverlay();
                Form_Unload();  // the closing steps now, whichever loop notices the end
                QuitRequested = true;
                return;
            }
            GameMenuPage = 0, GameMenuCursor = 4;
            break;
    }
    DrawGameMenu();
}

void Form1::GameMenuChange(int delta) {
    if (GameMenuPage != 1) return;
    // Enter runs a value round: past its top it starts again from the bottom.
    auto step = [delta](int& v, int lo, int hi, int by) {
        const int next = v + delta * by;
        // Going up past hi from hi wraps to lo. Going up from below hi stops at hi, and going down
        // stops at lo. For example, music at 100 plus 10 gives 0, 95 plus 10 gives 100, and 0
        // minus 10 stays 0.
        v = next > hi ? (delta > 0 && v == hi ? lo : hi) : std::max(lo, next);
    };
    switch (GameMenuCursor) {
        case 0: step(Play.music, 0, 100, 10); break;
        case 1: step(Play.sound, 0, 100, 10); break;
        case 2: Play.muted = !Play.muted; break;
        case 3: Play.fullscreen = !Play.fullscreen; break;
        case 4: step(Play.auto_speed, 1, 5, 1); break;
        case 5: Play.skip_all = !Play.skip_all; break;
        // A cursor with no setting changes nothing and plays no sound.
        default: return;
    }
    Soundpl(1);
    // Every change is passed on at once; in the window this applies the volume and saves the
    // preferences.
    if (SetPlaySettings) SetPlaySettings(Play);
    DrawGameMenu();
}

// Leaves whatever runs the way a scene's own end leaves it, then the title and the main menu.
// The bookmark stays: the player comes back to this page.
void Form1::ReturnToTitle() {
    CloseOverlay();
    Skip = SkipHeld = Auto = false;
    DrawModeMark();
    midistop();
    Soundst();
    for (plat::Surface* s : {&msgbx, &Msgbx2, &Msgbx4, &Item, &Face1, &ConfigrationS, &Menu_W, &Mode_W1, &Mode_W2,
                             &Mode_W3, &Mode_W4, &Garrary_menu, &Choice1, &Thumbnail1, &Thumbnail2, &Thumbnail3,
                             &Thumbnail4, &Thumbnail5, &Thumbnail6}) {
        s->visible = false;
        s->Touch();
    }
    msgbx.Clear();
    // LeavingByMenu is set while the title scene starts, so SceneLeft keeps the bookmark.
    LeavingByMenu = true;
    evttr(Scenes::イベント_タイトル);
    LeavingByMenu = false;
}

// ---- bookmark -----------------------------------------------------------------------------

bool Form1::AskResume(int scene) {
    // ResumeDecided is set while an answer is handled, so starting the scene from ResumeAnswer
    // does not ask again.
    if (ResumeDecided || Replaying || !KeepsPages(scene) || !Remembered.has_bookmark) return false;
    const Bookmark& b = Remembered.bookmark;
    // Only the lecture has a review; the introduction is the same whatever was chosen before.
    const bool lecture = scene == Scenes::イベント_ストーリーメイン;
    // A bookmark with no answers has nothing to replay, so the scene simply starts.
    if (b.scene != scene || (lecture && b.review != ReviewMode) || b.answers.empty()) return false;
    ResumeScene = scene;
    ResumeSelectKind = SelectKind;
    選択肢準備(5, 2, 3, texts::kResumeOptions);
    return true;
}

void Form1::ResumeAnswer(int option) {
    msgbx.Clear();
    msgbx.visible = false;
    msgbx.Touch();
    SelectKind = ResumeSelectKind;
    // The option 1 branch resumes. Any other option drops the bookmark, saves that, and starts the
    // scene from its beginning.
    ResumeDecided = true;
    if (option == 1) {
        Resume();
    } else {
        Remembered.has_bookmark = false;
        SaveUserState();
        evttr(ResumeScene);
    }
    ResumeDecided = false;
}

// Runs the scene from its start, each key wait answered as the player answered it, without a
// sound and without showing anything, until the page left: the page is what reading to it
// gives, because it is made the same way.
void Form1::Resume() {
    // The bookmark is copied before the scene is started and played again.
    const Bookmark b = Remembered.bookmark;
    midistop();
    if (b.scene == Scenes::イベント_ストーリーメイン) ReviewMode = b.review;
    Replaying = true;
    LastSoundTurn = -1;
    evttr(b.scene);
    const int pages = int(b.answers.size());
    // The loop stops when the scene is left, or when all recorded answers are used and the scene
    // waits again, which is the bookmarked page. The guard caps the loop at ten million steps.
    for (long guard = 0; guard < 10000000; ++guard) {
        if (FrameMode != FrameModes::kScene || SceneNo != b.scene) break;
        if (PageTurns >= pages && Waiting) break;
        Waiting = false;
        // An answer is fed only when no key is pending, one letter per page turn in the recorded
        // order.
        if (KeyState == Keys::kNone && PageTurns < pages) {
            const char a = b.answers[PageTurns];
            KeyState = a == 'E' ? Keys::kEnter : a == 'S' ? Keys::kShift : Keys::kOther;
        }
        シナリオ処理();
    }
    Replaying = false;
    KeyState = Keys::kNone;
    ShownTurn = PageTurns;
    WaitSince = sv.clock->NowMs();
    // Now the page's own music and sound, for real.
    if (BgmOpen) {
        // The music is taken from the replay's record, the record is cleared, and the music is
        // started through Midiplay with the same repeat value.
        const std::string music = Music;
        const int repeat = BgmRepeat;
        BgmOpen = false;
        Music.clear();
        Midiplay(music, repeat);
    }
    // LastSoundTurn was set to -1 before the replay, so only a sound recorded at the final page
    // turn is played here.
    if (LastSoundTurn == PageTurns) sv.sound->sndPlaySoundA(LastSound.empty() ? nullptr : LastSound.c_str(), LastSoundFlags);
}

void Form1::SceneLeft() {
    // The bookmark is dropped only when its own scene ends in play, not when the scene is left
    // through the menu or during a replay.
    if (LeavingByMenu || Replaying || !KeepsPages(SceneNo) || !Remembered.has_bookmark) return;
    if (Remembered.bookmark.scene != SceneNo) return;
    Remembered.has_bookmark = false;
    SaveUserState();
}

#include "app/inputs.h"

#include "game/form1.h"

using plat::MouseButton;
using plat::PadButton;

WindowAction ActionForKey(int vk, bool alt) {
    if (vk == plat::kVkEnter && alt) return WindowAction::kFullscreen;
    switch (vk - plat::kVkF1 + 1) {
        case 8: return WindowAction::kMute;
        case 9: return WindowAction::kVolumeDown;
        case 10: return WindowAction::kVolumeUp;
        case 11: return WindowAction::kFullscreen;
        case 12: return WindowAction::kScreenshot;
        default: return WindowAction::kNone;
    }
}

bool IsComfortKey(int vk) {
    switch (vk) {
        case plat::kVkEscape: case plat::kVkCtrl: case plat::kVkTab: case plat::kVkPageUp:
        case plat::kVkPageDown: case plat::kVkA: case plat::kVkH: return true;
        default: return false;
    }
}

namespace {

// What a comfort key does going down; PageUp and PageDown repeat while held, Ctrl skips while held.
void ComfortDown(Form1& f, int vk, bool repeat) {
    const bool pages = vk == plat::kVkPageUp || vk == plat::kVkPageDown;
    if (repeat && !pages) return;
    switch (vk) {
        case plat::kVkEscape: f.ComfortKey(Comfort::kMenu); break;
        case plat::kVkCtrl: f.ComfortKey(Comfort::kSkipHeld); break;
        case plat::kVkTab: f.ComfortKey(Comfort::kSkipToggle); break;
        case plat::kVkPageUp: f.ComfortKey(Comfort::kBacklog); break;
        case plat::kVkPageDown: f.ComfortKey(Comfort::kPageDown); break;
        case plat::kVkA: f.ComfortKey(Comfort::kAuto); break;
        case plat::kVkH: f.ComfortKey(Comfort::kHide); break;
        default: break;
    }
}

}  // namespace

WindowAction InputRouter::Key(bool down, int vk, bool alt, bool repeat) {
    if (IsComfortKey(vk) && !alt) {
        if (down) ComfortDown(f_, vk, repeat);
        else if (vk == plat::kVkCtrl) f_.ComfortKey(Comfort::kSkipLetGo);
        return WindowAction::kNone;
    }
    // Alt belongs to Alt+Enter; alone it is another key, pressed when it is let go.
    if (vk == plat::kVkAlt) {
        if (down && !repeat) alt_used_ = false;
        if (!down && !alt_used_) Latch(vk);
        return WindowAction::kNone;
    }
    if (alt) alt_used_ = true;
    if (down) {
        const WindowAction a = ActionForKey(vk, alt);
        if (a == WindowAction::kNone) {
            f_.Form_KeyDown(vk, 0);
            if (!repeat) fresh_keys_.insert(vk);
            return a;
        }
        swallowed_.insert(vk);
        // Holding a volume key keeps turning it; the other actions happen once a press.
        const bool repeats = a == WindowAction::kVolumeDown || a == WindowAction::kVolumeUp;
        return repeat && !repeats ? WindowAction::kNone : a;
    }
    if (swallowed_.erase(vk) || ActionForKey(vk, false) != WindowAction::kNone) return WindowAction::kNone;
    // A tap between two ticks counts once, at the next tick, as a click does.
    if (fresh_keys_.erase(vk)) release_due_ = true;
    else f_.Form_KeyUp(vk, 0);
    return WindowAction::kNone;
}

void InputRouter::Pointer(int x, int y) { f_.PointAt(x, y); }

void InputRouter::Button(bool down, MouseButton b, int x, int y) {
    if (b == MouseButton::kMiddle) {
        if (down) f_.ComfortKey(Comfort::kHide);
        return;
    }
    const int source = b == MouseButton::kLeft ? kMouseLeft : kMouseRight;
    const int vk = b == MouseButton::kLeft ? plat::kVkEnter : plat::kVkShift;
    if (down) {
        f_.PointAt(x, y);  // a click chooses what it lands on
        Press(source, vk);
    } else {
        Release(source, vk);
    }
}

void InputRouter::Wheel(int notches) {
    for (; notches > 0; --notches) notches_.push_back(plat::kVkDown);
    // Up never goes back a page in a scene: there it opens the backlog, which it then scrolls.
    for (; notches < 0; ++notches) {
        if (f_.Overlay != Overlays::kNone || f_.FrameMode == FrameModes::kSelection) notches_.push_back(plat::kVkUp);
        else if (f_.FrameMode == FrameModes::kScene) f_.ComfortKey(Comfort::kBacklog);
    }
    if (!release_due_ && !notches_.empty()) {
        Latch(notches_.front());
        notches_.pop_front();
    }
}

void InputRouter::Pad(bool down, PadButton b) {
    int source = kPadA, vk = plat::kVkEnter;
    switch (b) {
        case PadButton::kA: source = kPadA, vk = plat::kVkEnter; break;
        case PadButton::kStart:
            // The game menu's button, but on the first start's settings pages, which have none.
            if (down && !f_.InFirstStart()) {
                f_.ComfortKey(Comfort::kMenu);
                return;
            }
            source = kPadStart, vk = plat::kVkEnter;
            break;
        case PadButton::kB: source = kPadB, vk = plat::kVkShift; break;
        case PadButton::kUp: source = kPadUp, vk = plat::kVkUp; break;
        case PadButton::kDown: source = kPadDown, vk = plat::kVkDown; break;
        case PadButton::kLeft: source = kPadLeft, vk = plat::kVkLeft; break;
        case PadButton::kRight: source = kPadRight, vk = plat::kVkRight; break;
    }
    if (down) Press(source, vk);
    else Release(source, vk);
}

void InputRouter::Press(int source, int vk) {
    if (held_.count(source)) return;
    f_.Form_KeyDown(vk, 0);
    held_.insert(source);
    fresh_.insert(source);
    held_vk_ = vk;
    repeat_at_ = clock_.NowMs() + kRepeatDelayMs;
}

void InputRouter::Release(int source, int vk) {
    if (!held_.erase(source)) return;
    if (fresh_.count(source)) release_due_ = true;
    else f_.Form_KeyUp(vk, 0);
}

// A press and its release at once: the release waits for the tick.
void InputRouter::Latch(int vk) {
    f_.Form_KeyDown(vk, 0);
    release_due_ = true;
}

void InputRouter::AfterTick() {
    fresh_.clear();
    fresh_keys_.clear();
    if (release_due_) {
        release_due_ = false;
        f_.Form_KeyUp(plat::kVkNone, 0);
    }
    if (!notches_.empty()) {
        Latch(notches_.front());
        notches_.pop_front();
    }
}

void InputRouter::Repeat() {
    const int64_t now = clock_.NowMs();
    if (held_.empty() || now < repeat_at_) return;
    f_.Form_KeyDown(held_vk_, 0);
    repeat_at_ = now + kRepeatEveryMs;
}

int64_t InputRouter::NextRepeatMs() const { return held_.empty() ? INT64_MAX : repeat_at_; }

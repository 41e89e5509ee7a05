// What a player of today expects around the old game: a game menu, the backlog, skip and
// auto, hiding the windows, and a bookmark that brings the player back to the page left.
#pragma once
#include <cstdint>
#include <set>
#include <string>

// Overlay: what covers the frozen game, if anything.
namespace Overlays {
enum : int { kNone = 0, kMenu = 1, kBacklog = 2, kHidden = 3 };
}
const char* OverlayName(int overlay);

// The keys the window keeps for these comforts; they never reach the game's key state.
enum class Comfort { kMenu, kSkipHeld, kSkipLetGo, kSkipToggle, kBacklog, kPageDown, kAuto, kHide };

// Settings the game menu changes; the window applies and keeps those that are its own.
struct PlaySettings {
    int music = 100, sound = 100;  // 0..100
    bool muted = false;
    bool fullscreen = false;
    int auto_speed = 3;  // 1 slow .. 5 fast
    bool skip_all = false;  // skip unread pages too
};

// How long auto mode lets a page stand: a base and a time per character, by speed.
int64_t AutoDelayMs(int auto_speed, int characters);

// The page a run of a scene left: the scene, review or not, and the answer given at each
// key wait from the scene's start ('E' Enter, 'S' Shift, 'O' another key).
struct Bookmark {
    int scene = 0;
    int review = 0;
    std::string answers;
};

// What one player's runs leave for the next, kept per game folder.
struct UserState {
    bool has_bookmark = false;
    Bookmark bookmark;
    std::set<int> read;  // pages read before: message id * 1000 + line
    bool staff_seen = false;
};

std::string UserStateText(const UserState& s);
// A damaged or foreign text gives what could be read of it up to the damage; a bookmark
// only when it was read whole.
UserState ParseUserState(const std::string& text);

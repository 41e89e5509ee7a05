// Virtual-key codes of the old desktop API: what the window reports, what the game's key
// handler reads and what scripts and tests press.
#pragma once

namespace plat {

enum VirtualKey : int {
    kVkNone = 0,  // no key: the key handler leaves the last key as it is
    kVkTab = 9,
    kVkEnter = 13,
    kVkShift = 16,
    kVkCtrl = 17,
    kVkAlt = 18,
    kVkEscape = 27,
    kVkPageUp = 33,
    kVkPageDown = 34,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkA = 65,  // auto mode; before it was the "other" key of tests, which is kVkOther now
    kVkH = 72,  // hides the message windows
    kVkF1 = 112,  // F1..F12 follow in order
    kVkOther = 255,  // what the window reports for a key that has no code here
};

}  // namespace plat

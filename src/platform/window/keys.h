// Virtual-key codes of the old desktop API: what the window reports, what the game's key
// handler reads and what scripts and tests press.
#pragma once

namespace plat {

enum VirtualKey : int {
    kVkNone = 0,  // no key: the key handler leaves the last key as it is
    kVkEnter = 13,
    kVkShift = 16,
    kVkAlt = 18,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkA = 65,  // a letter: the "other" key of scripts and tests
    kVkF1 = 112,  // F1..F12 follow in order
    kVkOther = 255,  // what the window reports for a key that has no code here
};

}  // namespace plat

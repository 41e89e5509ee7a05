// The numbers the frame loop, the screens and the scenes agree on. The variables that hold
// them stay plain ints: scripts, state dumps and saved tests read and write these numbers.
#pragma once

// FrameMode: what each tick of the frame timer does (any other value does nothing).
namespace FrameModes {
enum : int {
    kIdle = 0,
    kSelection = 3,   // 選択中 serves the screen named by SelectKind
    kScene = 4,       // シナリオ処理 runs a step of the scene SceneNo
    kTransition = 6,  // シナリオ処理2 runs a step of the transition TransitionNo
    kStaffRoll = 7,   // スタッフ表示中
};
}

// KeyState: the last game key seen and not yet consumed.
namespace Keys {
enum : int {
    kNone = 0,
    kUp = 2,
    kDown = 4,
    kEnter = 5,
    kShift = 6,
    kLeft = 7,
    kRight = 8,
    kOther = 20,
};
}

// KeyAnswer: how the last key wait (kwtt) ended.
namespace Answers {
enum : int {
    kOther = -1,
    kEnter = 1,
    kShift = 2,
};
}

// SelectKind: the selection screen 選択中 serves.
namespace SelectKinds {
enum : int {
    kMainMenu = 3,
    kCollection = 4,
    kChoice = 10,
    kSpeedPage = 12,
    kFontPage = 23,
};
}

// SceneNo, the argument of evttr: each scene by the name of its procedure.
namespace Scenes {
enum : int {
    イベント_著作権 = 1,  // author screen
    イベント_タイトル = 2,
    イベント_ストーリーメイン = 3,  // the lecture
    イベント_リルカのコレクションの紹介 = 4,
    イベント_ギャラリー = 5,
    イベント_ネタバレ防止 = 6,
};
}

// TransitionNo, the argument of evttr2: each screen transition by the name of its procedure.
namespace Transitions {
enum : int {
    スタッフ前切り替え = 1,  // into the staff roll
    メニュー画面前切り替え = 2,
    メニュー画面後切り替え = 3,  // out of the main menu to the chosen mode
    スタッフ後切り替え = 4,
    コレクション画面前切り替え = 5,
    コレクション画面後切り替え = 6,
};
}

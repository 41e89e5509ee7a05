/*
 * Runs the collection screen, a two-by-three grid of picture thumbnails with a menu title and a
 * choice label. コレクション前 loads and shows the pictures, puts the cursor on the top-left thumbnail
 * through アイテム一覧, and switches the frame loop to selection, where 選択中 sends keys to the handlers
 * here. The cursor is an inverted rectangle, so each move inverts the old cell back and the new
 * one on. Leaving hides everything, records the exit kind in CollectionExit and starts the closing
 * transition.
 */
#include "game/form1.h"

void Form1::コレクション前() {
    CollectionExit = 0;
    コレクション画面出現();
    SelectKind = SelectKinds::kCollection;
    アイテム一覧();
    総合(FrameModes::kSelection);
}

void Form1::コレクション画面出現() {
    コレクション画面読み込み();
    Garrary_menu.visible = true;
    Choice1.visible = true;
    for (auto& row : ThumbnailGrid)
        for (plat::Surface* t : row) t->visible = true;
}

void Form1::コレクション画面消去() {
    for (auto& row : ThumbnailGrid)
        for (plat::Surface* t : row) t->visible = false;
    Garrary_menu.visible = false;
    Choice1.visible = false;
}

void Form1::コレクション画面読み込み() {
    static const char* const thumbnails[2][3] = {
        {"charact\\Extra_I1.qvj", "charact\\Extra_I2.qvj", "charact\\Extra_I3.qvj"},
        {"charact\\Extra_I4.qvj", "charact\\Extra_I5.qvj", "charact\\Extra_I6.qvj"},
    };
    // Clearing also removes a cursor left inverted by the last visit.
    for (auto& row : ThumbnailGrid)
        for (plat::Surface* t : row) t->Clear();
    Garrary_menu.Clear();
    Choice1.Clear();
    // The boxes take the size of their pictures.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            ThumbnailGrid[r][c]->auto_size = true;
            LoadPicture(*ThumbnailGrid[r][c], thumbnails[r][c]);
        }
    Garrary_menu.auto_size = true;
    Choice1.auto_size = true;
    LoadPicture(Garrary_menu, "charact\\gararry.qvg");
    LoadPicture(Choice1, "charact\\Choice.qvg");
}

// The last argument plays sound 2 when the cursor already sits on the grid's edge: rows 0 to 1,
// columns 0 to 2.
void Form1::コレクション選択上() { MoveCursor(CollectionRow, 0, -1, &Form1::コレクション選択カーソル, true); }
void Form1::コレクション選択下() { MoveCursor(CollectionRow, 1, +1, &Form1::コレクション選択カーソル, true); }
void Form1::コレクション選択左() { MoveCursor(CollectionCol, 0, -1, &Form1::コレクション選択カーソル, true); }
void Form1::コレクション選択右() { MoveCursor(CollectionCol, 2, +1, &Form1::コレクション選択カーソル, true); }

// 1: a picture was chosen, 2: back to the menu; the closing transition reads which.
void Form1::LeaveCollection(int exit) {
    KeyState = Keys::kNone;
    コレクション画面消去();
    CollectionExit = exit;
    Soundpl(0);
    evttr2(Transitions::コレクション画面後切り替え);
}

void Form1::コレクション選択決定() { LeaveCollection(1); }
void Form1::コレクション選択取消() { LeaveCollection(2); }

void Form1::コレクション選択カーソル() {
    InvertHighlight(*ThumbnailGrid[CollectionRow][CollectionCol], 0, 0, 159, 119);
}

// Pieces shared by the picture generators: scenery, items, graffiti, and the writers of
// each group of files.
#pragma once
#include <string>

#include "characters.h"
#include "draw_util.h"

namespace assetgen::pics {

// ---- Scenery (pictures_scenery.cpp) ----
enum class Sky { kDay, kDusk, kNight };
void PaintSky(cairo_t* cr, double w, double h, Sky sky, Rng& rng);
// City blocks standing on `base_y`, back row to front row, with lit windows at night.
void Skyline(cairo_t* cr, double w, double base_y, Sky sky, Rng& rng, double scale = 1.0);
// The glass tower where the lecture takes place.
void GlassTower(cairo_t* cr, double cx, double base_y, double width, double height, Sky sky);
// Spray-paint scribbles, tags and stickers over the rectangle.
void Graffiti(cairo_t* cr, double x, double y, double w, double h, Rng& rng, int pieces);
void LectureRoom(cairo_t* cr, double w, double h, bool graffiti);

// ---- Items (pictures_items.cpp) ----
// Items 1..5 of the collection; `glow` draws them as they look in the dark.
void DrawItem(cairo_t* cr, int item, double cx, double cy, double scale, bool glow);
const char* ItemName(int item);

using art::DrawStanding;

// ---- Writers of each group, all under the game folder `root` ----
void WriteScenery(const std::string& root);     // graphic/background/* except the gallery, graphic/event/*
void WriteInterface(const std::string& root);   // charact/mode, menu, button, gararry, Choice, rilka_face
void WriteItems(const std::string& root);       // charact/Extra_I*, graphic/background/Extra_*
void WriteCharacters(const std::string& root);  // charact/ figures and masks
void WriteBonus(const std::string& root);       // graphic/extra/*

}  // namespace assetgen::pics

#pragma once
// The game's pictures by name, drawn in code with PixelImage at whatever size
// they are shown (the families are the other files of content/art). Every
// picture fits itself to the box it is asked for; round icons sit centred in
// a non-square box.
//
// Pickups and icons
//   coin, diamond, fuel_can, lock, star, trophy
//   pause, play, settings, sound_on, sound_off, music_on, music_off,
//   arrow_left, arrow_right, close, replay, home, check
//     (white glyphs with a dark rim and a soft shadow; they read on any
//      ground and sit well on a round_button)
// Controls
//   button, button_pressed (orange), button_green, button_blue, button_red,
//   round_button, round_button_green, round_button_red,
//   pedal_gas, pedal_brake
// Gauges
//   fuel_gauge (the frame, with a pump at its left end), fuel_gauge_fill (the
//   bar for a horizontal fill: red at the empty end to green at the full end;
//   it belongs in the frame's window right of the pump, see kFuelWindow in
//   gauges.hpp),
//   fuel_icon,
//   speedometer (the dial: its scale runs clockwise from 100 degrees, low, to
//   5 degrees, high, counter-clockwise from pointing right), needle (points
//   right from the image centre, its pivot; turn the object to aim it)
// Titles and backgrounds
//   title (the RIDGELINE logo), splash_background (sky, sun, clouds, hills),
//   menu_background
//   the far scenery of the stages, transparent above the skyline, which a
//   run draws as flat shapes on its parallax layers (stage_backdrops.hpp):
//   bg_hills, bg_meadow (hills with a farm), bg_dunes, bg_mountains,
//   bg_basecamp (mountains with a camp at their foot), bg_rocks, bg_snow;
//   moon_stars, moon_planet (stars and a ringed planet) for the moon's sky;
//   town_roadside (a small town, the road's landmarks), woods_hills (woods
//   on a far ridge, the hills');
//   tint_hills_far, tint_hills_near (a pale range and pale hills made to be
//   tinted by a stage colour)
//   stage_<id> thumbnails for the stage list, one per stage id
// World pieces
//   props standing on the ground, their foot at the bottom edge: prop_tree,
//   prop_bush, prop_pine, prop_snow_pine, prop_cactus, prop_rock, prop_snowman
//   wheel (tyre, rim and spokes); for each vehicle id (see vehicles.hpp):
//   vehicle_<id> (its side view for the carousel and the house ad),
//   vehicle_<id>_body (its body with its driver) and vehicle_<id>_wheel

#include <string>
#include <vector>

namespace rl {

class SpriteLibrary;

// Every picture name above, in a stable order.
const std::vector<std::string>& gameSpriteNames();
// Adds every picture to the library; a library that has them already is left
// as it is. Registering costs nothing: pictures are drawn on first use.
void registerGameSprites(SpriteLibrary& library);

}  // namespace rl

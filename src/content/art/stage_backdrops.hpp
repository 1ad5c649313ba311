#pragma once
// The stages' scenery, transparent above their skyline, for the layers of a
// ground segment, and the pale hills made to be tinted by a stage colour.

#include <string_view>
#include <vector>

#include "content/art/art_kit.hpp"

namespace rl::art {

// The scenery pictures by name, in a stable order: bg_hills, bg_mountains,
// bg_dunes, bg_city, bg_moon, bg_rocks, bg_snow, moon_stars, bg_basecamp,
// moon_planet. A stage's entry names the ones its run and its card show.
const std::vector<NamedArt>& stageBackdrops();
// The drawing of the one named so; an empty generator for a name that is none.
SpriteLibrary::Generator stageBackdrop(std::string_view name);

void drawBgHills(PixelImage& img);
void drawBgMountains(PixelImage& img);
void drawBgDunes(PixelImage& img);
void drawBgCity(PixelImage& img);
void drawBgMoon(PixelImage& img);
void drawMoonStars(PixelImage& img);
void drawBgRocks(PixelImage& img);
void drawBgSnow(PixelImage& img);
void drawTintHills(PixelImage& img, bool near);

// Mountains with a camp at their foot: the first view of the "terrain" stage.
void drawBgBasecamp(PixelImage& img);

// A strip of stars with a ringed planet: one of the moon's sky layers.
void drawMoonPlanet(PixelImage& img);

}  // namespace rl::art

#pragma once
// The stages' far scenery, as tiles of flat shapes (scenery_tile.hpp) that a
// run lays side by side on its parallax layers, and as sprites of the same
// names painted from the same shapes. A stage's entry in the table of stages
// names the ones its layers show.
//
// Every tile of one kind has the kind's width and starts and ends at the
// kind's height, level, so that any tile of a kind can follow any other: the
// far range and the near hills (made white, to be tinted by a stage colour),
// the stages' own scenery, and the sky tiles of the moon. A tile's bands
// reach depthBelow(kind) metres below its foot: the nearest layers (a stage's
// scenery, the moon's sky) deep enough to fill the view to its bottom however
// low the camera goes, the ones behind only some metres below the lowest
// skyline of the layer in front, however far the two drift apart as the
// camera climbs or falls. What lies behind a nearer layer is not drawn twice.

#include <string_view>
#include <vector>

#include "content/art/art_kit.hpp"
#include "content/art/scenery_tile.hpp"

namespace rl::art {

enum class SceneryKind {
    FarRange,    // tint_hills_far: a distant range
    NearHills,   // tint_hills_near: rolling hills nearer in
    Skyline,     // a stage's own landmarks (town_*, woods_*), between the near hills and its scenery
    StageScene,  // bg_*: the stage's own scenery, nearest
    Sky,         // moon_*: stars
};

// Metres, as seen at full size.
float tileWidth(SceneryKind kind);
float tileHeight(SceneryKind kind);  // above the foot, the highest any tile of the kind reaches
float depthBelow(SceneryKind kind);
// How many differently shaped tiles each name has; the run picks one per tile.
inline constexpr int kVariants = 4;

struct SceneryName {
    std::string_view name;
    SceneryKind kind;
};
// The two tinted kinds have one name each, which the segments' colour layers carry.
inline constexpr std::string_view kFarRangeName = "tint_hills_far";
inline constexpr std::string_view kNearHillsName = "tint_hills_near";

// How far off a layer of a kind lies, as the run shows it: how much of the
// camera's movement it follows, across and up (0 none, 1 all, as the ground);
// where its foot is, in metres above the camera's centre, while the camera is
// where it starts a run; the share of full size its tiles are drawn at; and
// how far its colours are mixed towards the sky's, as distance fades them.
// The moon's sky has four rows of tiles, nearest first, each further off.
struct SceneryDepth {
    Vec2 factor;
    float foot;
    float scale = 1.0f;
    float haze = 0.0f;
};
SceneryDepth depthOf(SceneryKind kind, int row = 0);
inline constexpr int kSkyRows = 4;

// The names, in a stable order: tint_hills_far, tint_hills_near, bg_hills,
// bg_meadow, bg_dunes, bg_mountains, bg_basecamp, bg_rocks, bg_snow,
// moon_stars, moon_planet, town_roadside, woods_hills.
const std::vector<SceneryName>& sceneryNames();
const SceneryName* findScenery(std::string_view name);

// The tile of that name in that variant (0 to kVariants - 1); empty for a
// name that is none.
SceneryTile stageScenery(std::string_view name, int variant = 0);

// The sprites of the same names: variant 0 painted across the picture's
// width, its foot at the bottom edge and its sky transparent.
const std::vector<NamedArt>& stageBackdrops();

}  // namespace rl::art

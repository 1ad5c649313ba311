/*
 * Holds the stages as compile-time data and declares the lookups by id over it. stageIndex scans
 * the table from the front, and findStage turns that index into a pointer to the entry. Because
 * the table is inline constexpr, the source files that include it share one copy, nothing has to
 * be set up before use, and pointers to its entries stay valid for the life of the program. The
 * static assertions in stages.cpp stop the build when ids repeat, when the ownership flags are
 * missing or in another order, or when a stage after the first lacks a price or a prompt.
 */
#pragma once
// The table of stages, in the order of the stage list. The first is open from
// the start; every other is bought. Adding a stage is one entry here plus its
// pictures; see "Adding a vehicle or a stage" in docs/architecture.md.
//
// Colours as red, green, blue, alpha.

#include <array>
#include <string_view>

#include "catalogue/stage_def.hpp"

namespace rl {

// The pictures "hills" and "road" both draw from: green hills with trees,
// some with a farm.
inline constexpr StageBackgrounds kCountryside{.pictures = {"bg_hills", "bg_meadow"}, .drawnAtRandom = true};

// The length is written out, so an eighth entry needs an 8 here; raising it without adding the
// entry leaves a blank stage with price 0, which onlyTheFirstIsOpen rejects. Fields left out take
// StageDef's defaults: "moon" and "rocky" name no props and show none, and "desert", "rocky" and
// "snow" always use their first picture. Fields must be named in the order StageDef declares them.
// A price stands twice, as the number and inside the prompt's text, and no assertion compares the
// two, so change both together. The moon's eight pictures already fill kMaxStagePictures;
// repeating a name is how a picture gets more weight.
inline constexpr std::array<StageDef, 7> kStages{{
    {.id = "hills",
     .name = "HILLS",
     .cardHandler = "OnHillsFadeClick",
     .playHandler = "OnHillsClick",
     .look = {.tintNear = {0.7882f, 0.9019f, 0.9803f, 1},
              .tintFar = {0.9725f, 0.9921f, 0.996f, 1},
              .sky = {0.483f, 0.917f, 1.0f, 1},
              .skyline = "woods_hills",
              .card = {.picture = "stage_hills"}},
     // Grass on brown soil.
     .ground = {.name = "hills",
                .body = {0.55f, 0.36f, 0.2f, 1},
                .deep = {0.46f, 0.29f, 0.16f, 1},
                .speck = {0.39f, 0.24f, 0.12f, 1},
                .surface = {0.33f, 0.72f, 0.24f, 1},
                .surfaceWidth = 0.5f,
                .edge = {0.21f, 0.48f, 0.15f, 1},
                .rim = {0.58f, 0.87f, 0.36f, 1},
                .rimWidth = 0.12f},
     .backgrounds = kCountryside,
     .props = StageProps::Generic},

    {.id = "desert",
     .name = "DESERT",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE THE DESSERTED DESERT FOR 4 DIAMONDS?",
     .cardHandler = "OnDesertFadeClick",
     .playHandler = "OnDesertClick",
     .look = {.tintNear = {0.9803f, 0.6039f, 0.2352f, 1},
              .tintFar = {0.996f, 0.7098f, 0.3921f, 1},
              .sky = {0.9921f, 0.7098f, 0.3921f, 1},
              .card = {.picture = "stage_desert"}},
     // Pale sand over warmer sand.
     .ground = {.name = "desert",
                .body = {0.93f, 0.7f, 0.4f, 1},
                .deep = {0.86f, 0.59f, 0.32f, 1},
                .speck = {0.78f, 0.5f, 0.26f, 1},
                .surface = {0.99f, 0.84f, 0.54f, 1},
                .surfaceWidth = 0.35f,
                .edge = {0.84f, 0.6f, 0.32f, 1},
                .rim = {1.0f, 0.93f, 0.72f, 1},
                .rimWidth = 0.08f},
     .backgrounds = {.pictures = {"bg_dunes"}},
     .props = StageProps::Desert},

    {.id = "road",
     .name = "ROAD",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE THE ROCKY ROAD FOR 4 DIAMONDS?",
     .cardHandler = "OnRoadFadeClick",
     .playHandler = "OnRoadClick",
     .look = {.tintNear = {0.7882f, 0.9019f, 0.9803f, 1},
              .tintFar = {0.9725f, 0.9921f, 0.996f, 1},
              .sky = {0.741f, 0.937f, 0.895f, 1},
              .skyline = "town_roadside",
              .card = {.picture = "stage_road"}},
     // Asphalt with a dashed centre line on gravel.
     .ground = {.name = "road",
                .body = {0.5f, 0.45f, 0.41f, 1},
                .deep = {0.41f, 0.36f, 0.33f, 1},
                .speck = {0.62f, 0.58f, 0.53f, 1},
                .surface = {0.23f, 0.24f, 0.27f, 1},
                .surfaceWidth = 0.75f,
                .edge = {0.86f, 0.84f, 0.78f, 1},
                .edgeWidth = 0.1f,
                .rim = {0.42f, 0.43f, 0.47f, 1},
                .rimWidth = 0.07f,
                .marking = {0.98f, 0.93f, 0.62f, 1},
                .markingWidth = 0.1f,
                .markingLength = 2.2f,
                .markingGap = 2.6f},
     .backgrounds = kCountryside,
     .props = StageProps::Generic},

    {.id = "moon",
     .name = "MOON",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE THE MOON FOR 4 DIAMONDS?",
     .cardHandler = "OnMoonFadeClick",
     .playHandler = "OnMoonClick",
     .look = {.tinted = false, .sky = {0.0117f, 0.0235f, 0.2588f, 1}, .card = {.picture = "stage_moon"}},
     // Grey moon dust with dark crater flecks.
     .ground = {.name = "moon",
                .body = {0.6f, 0.61f, 0.67f, 1},
                .deep = {0.5f, 0.51f, 0.58f, 1},
                .speck = {0.4f, 0.41f, 0.49f, 1},
                .surface = {0.79f, 0.8f, 0.85f, 1},
                .surfaceWidth = 0.3f,
                .edge = {0.55f, 0.56f, 0.63f, 1},
                .rim = {0.92f, 0.92f, 0.96f, 1},
                .rimWidth = 0.08f},
     // One tile in eight, on the average, shows the planet.
     .backgrounds = {.layers = BackgroundLayers::Sky,
                     .pictures = {"moon_stars", "moon_stars", "moon_stars", "moon_stars", "moon_stars", "moon_stars",
                                  "moon_stars", "moon_planet"},
                     .drawnAtRandom = true}},

    {.id = "terrain",
     .name = "TERRAIN",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE THE TERRAIN FOR 4 DIAMONDS?",
     .cardHandler = "OnTerrainFadeClick",
     .playHandler = "OnTerrainClick",
     .look = {.tintNear = {0.0196f, 0.0705f, 0.1647f, 1},
              .tintFar = {0.3215f, 0.6431f, 0.8196f, 1},
              .sky = {1.0f, 0.902f, 0.853f, 1},
              .card = {.picture = "stage_terrain"}},
     // Dark rock under a gravel crust.
     .ground = {.name = "terrain",
                .body = {0.3f, 0.28f, 0.31f, 1},
                .deep = {0.22f, 0.2f, 0.24f, 1},
                .speck = {0.43f, 0.41f, 0.43f, 1},
                .surface = {0.47f, 0.43f, 0.38f, 1},
                .surfaceWidth = 0.4f,
                .edge = {0.18f, 0.16f, 0.19f, 1},
                .rim = {0.64f, 0.59f, 0.52f, 1},
                .rimWidth = 0.1f},
     // The run sets out from the base camp.
     .backgrounds = {.pictures = {"bg_mountains"}, .drawnAtRandom = true, .opening = "bg_basecamp"},
     .props = StageProps::Rock},

    {.id = "rocky",
     .name = "ROCKY",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE THE ROCKS FOR 4 DIAMONDS?",
     .cardHandler = "OnRockyFadeClick",
     .playHandler = "OnRockyClick",
     .look = {.tintNear = {1.0f, 0.3921f, 0.0509f, 1},
              .tintFar = {1.0f, 0.9411f, 0.5725f, 1},
              .sky = {1.0f, 0.902f, 0.853f, 1},
              .card = {.picture = "stage_rocky"}},
     // Orange sandstone in layers.
     .ground = {.name = "rocky",
                .body = {0.8f, 0.43f, 0.22f, 1},
                .deep = {0.66f, 0.32f, 0.17f, 1},
                .speck = {0.56f, 0.25f, 0.12f, 1},
                .surface = {0.93f, 0.57f, 0.31f, 1},
                .surfaceWidth = 0.4f,
                .edge = {0.6f, 0.28f, 0.14f, 1},
                .rim = {1.0f, 0.74f, 0.47f, 1},
                .rimWidth = 0.1f},
     .backgrounds = {.pictures = {"bg_rocks"}}},

    {.id = "snow",
     .name = "SNOW",
     .price = 4,
     .prompt = "DO YOU WANT TO PURCHASE SNOWY MOUNTAIN FOR 4 DIAMONDS?",
     .cardHandler = "OnSnowFadeClick",
     .playHandler = "OnSnowClick",
     .look = {.tintNear = {0.2627f, 0.7764f, 0.8588f, 1},
              .tintFar = {0.2235f, 0.349f, 0.6078f, 1},
              .sky = {0.2235f, 0.349f, 0.678f, 1},
              .card = {.picture = "stage_snow"}},
     // Snow over blue ice.
     .ground = {.name = "snow",
                .body = {0.7f, 0.82f, 0.94f, 1},
                .deep = {0.56f, 0.7f, 0.87f, 1},
                .speck = {0.86f, 0.93f, 1.0f, 1},
                .surface = {0.98f, 0.99f, 1.0f, 1},
                .surfaceWidth = 0.6f,
                .edge = {0.68f, 0.8f, 0.94f, 1},
                .rim = {0.87f, 0.95f, 1.0f, 1},
                .rimWidth = 0.09f},
     .backgrounds = {.pictures = {"bg_snow"}},
     .props = StageProps::Snow},
}};

// Signed, so that it compares directly with the int that stageIndex returns, where -1 means no
// such stage. Valid indices run from 0 to kStageCount - 1, here 0 to 6. For example, "moon" is
// found at 3, and findStage gives the address of kStages[3]; as the stage list numbers its locks
// from the second stage, its lock is 2. Ids match exactly, case included, so "Moon" or an empty id
// gives -1 and null. Check for that before indexing the table, above all with an id read back from
// the store. The count follows the table by itself.
inline constexpr int kStageCount = static_cast<int>(kStages.size());

// The stage with this id, or null.
const StageDef* findStage(std::string_view id);
// Its place in the table, or -1.
int stageIndex(std::string_view id);

}  // namespace rl

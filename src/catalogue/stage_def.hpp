#pragma once
// What a stage is: its card in the stage list and its price, how its run
// looks (the colours behind the ground, the sky, the ground itself and the
// pictures of each segment's layers) and which props stand on its ground. The
// table of stages (catalogue/stages.hpp) holds one StageDef per stage; the
// stage list, the run's ground, the props, the pictures and the house ad all
// read it from there.

#include <cstdint>
#include <string_view>

#include "catalogue/short_list.hpp"
#include "platform/core/math.hpp"
#include "platform/render/terrain_profile.hpp"

namespace rl {

// Which of the props at each slot of a segment show on the stage: the props
// carry one StageSpecificItems flag each (rock, snow, generic, desert).
enum class StageProps {
    None,     // every prop hides
    Generic,  // the `generic` ones: trees and bushes
    Desert,   // the `desert` ones: cacti and rocks
    Snow,     // the `snow` ones: snowy pines and snowmen
    Rock,     // the `rock` ones: rocks and pines
};

// Which of a segment's picture layers the stage's pictures go on.
enum class BackgroundLayers {
    Scenery,  // the three scenery layers behind the ground (images 2 to 4)
    Sky,      // the 24 sky tiles (images 5 to 28), the moon's
};

// The pictures of a segment's layers. Every layer the stage uses gets one:
// `opening` on the first layer of the run's first segment when there is one,
// otherwise a pick from `pictures`, at random (a draw for each layer, even
// from one picture) or always the first.
struct StageBackgrounds {
    BackgroundLayers layers = BackgroundLayers::Scenery;
    ShortList<std::string_view, 4> pictures{};  // sprite names
    bool drawnAtRandom = false;
    std::string_view opening{};
};

// The stage's card: a picture of its scenery on its sky, in the stage list
// and the house ad (content/art/stage_thumbs.cpp paints it).
struct StageCard {
    std::string_view picture{};  // its sprite's name
    uint32_t skyTop = 0;         // 0xRRGGBB
    uint32_t skyBottom = 0;
    ShortList<std::string_view, 2> scenery{};  // sprite names, painted on the sky in order
};

struct StageLook {
    // The two pale hill layers behind the ground (a segment's images 0 and
    // 1) take these colours; untinted, they stay clear.
    bool tinted = true;
    Color tintNear{};  // image 0
    Color tintFar{};   // image 1
    Color sky{};       // the camera's background
    StageCard card{};
};

struct StageDef {
    // Also the key of its ownership flag in the store and the value stored
    // under "stage" when it is chosen.
    std::string_view id{};
    std::string_view name{};         // on its card
    int32_t price = 0;               // in diamonds; 0: open from the start, no lock
    std::string_view prompt{};       // the purchase popup's question; empty when open
    std::string_view cardHandler{};  // what tapping its card calls
    std::string_view playHandler{};  // what its play control calls
    StageLook look{};
    TerrainProfile ground{};  // how its ground is drawn
    StageBackgrounds backgrounds{};
    StageProps props = StageProps::None;
};

}  // namespace rl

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
// from one picture) or always the first. The run shows each as far scenery
// (content/art/stage_backdrops.hpp), further off than the ground.
inline constexpr size_t kMaxStagePictures = 8;
struct StageBackgrounds {
    BackgroundLayers layers = BackgroundLayers::Scenery;
    ShortList<std::string_view, kMaxStagePictures> pictures{};  // sprite names
    bool drawnAtRandom = false;
    std::string_view opening{};
};

// The stage's card in the stage list and the house ad: the stage as its run
// shows it, painted from its sky, colours, pictures and ground
// (content/art/stage_thumbs.cpp).
struct StageCard {
    std::string_view picture{};  // its sprite's name
};

struct StageLook {
    // The two pale layers behind the ground, the near hills and the far
    // range (a segment's images 0 and 1), take these colours; untinted, they
    // stay clear.
    bool tinted = true;
    Color tintNear{};  // image 0
    Color tintFar{};   // image 1
    Color sky{};       // the camera's background
    // Landmarks of the stage's own (a town along the road, say), shown far
    // off between the near hills and the stage's pictures all along the run;
    // the name of their scenery (content/art/stage_backdrops.hpp), empty for none.
    std::string_view skyline{};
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

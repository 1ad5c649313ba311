#pragma once
// Every key the game keeps in the preferences store, with its first-run value,
// in the order of the first-run fill. The store holds no other key.

#include <array>
#include <cstdint>
#include <string_view>

namespace rl {

struct StoreKey {
    std::string_view key;
    bool isString;
    int32_t intDefault;
    std::string_view stringDefault;
};

inline constexpr std::array<StoreKey, 25> kStoreKeys{{
    {"sound", false, 1, ""},
    {"showAds", false, 1, ""},
    {"music", false, 1, ""},
    {"coins", false, 50000, ""},
    {"diamonds", false, 12, ""},
    {"boosters", false, 0, ""},
    {"level", false, 1, ""},
    {"highscore", false, 0, ""},
    {"car1", false, 0, ""},
    {"car2", false, 0, ""},
    {"jeep", false, 1, ""},
    {"fwheel", false, 0, ""},
    {"bike", false, 0, ""},
    {"vehicle", true, 0, "jeep"},
    {"hills", false, 1, ""},
    {"desert", false, 0, ""},
    {"road", false, 0, ""},
    {"moon", false, 0, ""},
    {"terrain", false, 0, ""},
    {"rocky", false, 0, ""},
    {"snow", false, 0, ""},
    {"stage", true, 0, "hills"},
    {"fuel", false, 0, ""},
    {"engine", false, 0, ""},
    {"wheel", false, 0, ""},
}};

// Vehicles in carousel order; each is also the key of its ownership flag.
inline constexpr std::array<std::string_view, 5> kVehicleIds{"jeep", "bike", "fwheel", "car1", "car2"};
// Stages in stage-list order; each is also the key of its ownership flag.
inline constexpr std::array<std::string_view, 7> kStageIds{"hills", "desert", "road", "moon",
                                                            "terrain", "rocky", "snow"};

}  // namespace rl

#pragma once
// Every key the game keeps in the preferences store: one typed constant per
// key (key::coins, key::vehicle), named as the key is stored, and the table of
// their first-run values in the order of the first-run fill. The store holds
// no other key. The stored names never change: saves depend on them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/store/store_key.hpp"

namespace rl {

namespace key {
inline constexpr IntKey sound{"sound"};
inline constexpr IntKey showAds{"showAds"};
inline constexpr IntKey music{"music"};
inline constexpr IntKey coins{"coins"};
inline constexpr IntKey diamonds{"diamonds"};
inline constexpr IntKey boosters{"boosters"};
inline constexpr IntKey level{"level"};
inline constexpr IntKey highscore{"highscore"};
// Ownership flags of the vehicles and stages: each is named by its id.
inline constexpr IntKey car1{"car1"};
inline constexpr IntKey car2{"car2"};
inline constexpr IntKey jeep{"jeep"};
inline constexpr IntKey fwheel{"fwheel"};
inline constexpr IntKey bike{"bike"};
inline constexpr IntKey hills{"hills"};
inline constexpr IntKey desert{"desert"};
inline constexpr IntKey road{"road"};
inline constexpr IntKey moon{"moon"};
inline constexpr IntKey terrain{"terrain"};
inline constexpr IntKey rocky{"rocky"};
inline constexpr IntKey snow{"snow"};
// The chosen vehicle and stage, by id.
inline constexpr StringKey vehicle{"vehicle"};
inline constexpr StringKey stage{"stage"};
// Upgrade levels, 0 to 14 (upgrade_level.hpp).
inline constexpr IntKey fuel{"fuel"};
inline constexpr IntKey engine{"engine"};
inline constexpr IntKey wheel{"wheel"};
// Whether a run races the ghost of the best run on its vehicle and stage (1 is on).
inline constexpr IntKey ghost{"ghost"};
}  // namespace key

// A key with its first-run value.
struct StoreKey {
    constexpr StoreKey(IntKey k, int32_t firstRun) : name(k.name), isString(false), intDefault(firstRun) {}
    constexpr StoreKey(StringKey k, std::string_view firstRun)
        : name(k.name), isString(true), stringDefault(firstRun) {}

    std::string_view name;
    bool isString;
    int32_t intDefault = 0;
    std::string_view stringDefault;

    constexpr IntKey intKey() const { return IntKey(name); }
    constexpr StringKey stringKey() const { return StringKey(name); }
};

inline constexpr std::array<StoreKey, 26> kStoreKeys{{
    {key::sound, 1},    {key::showAds, 1},     {key::music, 1},     {key::coins, 50000},    {key::diamonds, 12},
    {key::boosters, 0}, {key::level, 1},       {key::highscore, 0}, {key::car1, 0},         {key::car2, 0},
    {key::jeep, 1},     {key::fwheel, 0},      {key::bike, 0},      {key::vehicle, "jeep"}, {key::hills, 1},
    {key::desert, 0},   {key::road, 0},        {key::moon, 0},      {key::terrain, 0},      {key::rocky, 0},
    {key::snow, 0},     {key::stage, "hills"}, {key::fuel, 0},      {key::engine, 0},       {key::wheel, 0},
    {key::ghost, 1},
}};

// The vehicles in carousel order and the stages in stage-list order, as
// their ownership flags; a flag's name is the id.
inline constexpr std::array<IntKey, 5> kVehicleFlags{key::jeep, key::bike, key::fwheel, key::car1, key::car2};
inline constexpr std::array<IntKey, 7> kStageFlags{key::hills,   key::desert, key::road, key::moon,
                                                   key::terrain, key::rocky,  key::snow};

// The ownership flag of a vehicle or stage id that comes from data (a stored
// choice, a list in a tool); none for an id that names neither, which the
// caller must report: it is no key of the store.
constexpr std::optional<IntKey> ownershipFlag(std::string_view id) {
    for (IntKey k : kVehicleFlags)
        if (k.name == id) return k;
    for (IntKey k : kStageFlags)
        if (k.name == id) return k;
    return std::nullopt;
}

}  // namespace rl

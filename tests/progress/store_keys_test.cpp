// The store's keys: typed, so that a misspelt or mistyped key does not
// compile; one table of them, with the names the saves already hold; and the
// ids of vehicles and stages found as ownership flags when they come from data.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "progress/store_keys.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// A text is no key, and a key of one type is no key of the other.
static_assert(!std::is_convertible_v<const char*, IntKey>);
static_assert(!std::is_convertible_v<std::string_view, StringKey>);
static_assert(!std::is_convertible_v<StringKey, IntKey>);
static_assert(!std::is_convertible_v<IntKey, StringKey>);

TEST(StoreKeys, OneTableEachKeyOnceWithItsStoredName) {
    std::set<std::string_view> names;
    for (const StoreKey& k : kStoreKeys) EXPECT_TRUE(names.insert(k.name).second) << k.name << " twice";
    EXPECT_EQ(names.size(), 26u);
    // The constants are the table's keys, under the names saves hold.
    const std::pair<IntKey, const char*> ints[] = {
        {key::sound, "sound"},       {key::showAds, "showAds"},   {key::music, "music"}, {key::coins, "coins"},
        {key::diamonds, "diamonds"}, {key::boosters, "boosters"}, {key::level, "level"}, {key::highscore, "highscore"},
        {key::fuel, "fuel"},         {key::engine, "engine"},     {key::wheel, "wheel"}, {key::ghost, "ghost"},
    };
    for (const auto& [k, stored] : ints) {
        EXPECT_EQ(k.name, stored);
        EXPECT_EQ(names.count(k.name), 1u) << stored;
    }
    EXPECT_EQ(key::vehicle.name, "vehicle");
    EXPECT_EQ(key::stage.name, "stage");
    for (const StoreKey& k : kStoreKeys) EXPECT_EQ(k.isString, k.name == "vehicle" || k.name == "stage") << k.name;
}

TEST(StoreKeys, AnIdFromDataIsFoundAsItsOwnershipFlagAndAnUnknownOneIsNot) {
    const char* vehicles[] = {"jeep", "bike", "fwheel", "car1", "car2"};
    const char* stages[] = {"hills", "desert", "road", "moon", "terrain", "rocky", "snow"};
    test::TestEngine t;
    for (const std::string id : vehicles) {
        const std::optional<IntKey> flag = ownershipFlag(id);
        ASSERT_TRUE(flag) << id;
        EXPECT_EQ(flag->name, id);
        t.prefs.SetInt(*flag, 1);  // the store's operations take it as any key
        EXPECT_EQ(t.prefs.GetInt(*flag), 1);
    }
    for (const std::string id : stages) {
        ASSERT_TRUE(ownershipFlag(id)) << id;
        EXPECT_EQ(ownershipFlag(id)->name, id);
    }
    EXPECT_EQ(t.prefs.all().size(), 5u);
    // Names of the store that are no vehicle or stage, and ids that are none.
    for (const char* other : {"coins", "vehicle", "stage", "Jeep", "tank", "", "car3"})
        EXPECT_FALSE(ownershipFlag(other)) << other;
}

}  // namespace
}  // namespace rl

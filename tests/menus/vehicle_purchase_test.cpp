// Buying a vehicle through the screen: YES never charges for a vehicle that
// is already owned, even when the store changed while the popup was open
// (another game on the same save bought it meanwhile).

#include <gtest/gtest.h>

#include "front_door.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Menu {
    test::TestEngine t;
    GameAssets assets;
    VehicleSelection* carousel = nullptr;

    Menu() {
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
        t.frames(30);
        carousel = t.scene().getAll<VehicleSelection>().front();
    }
};

TEST(VehiclePurchase, YesOnAVehicleOwnedMeanwhileChargesNothing) {
    Menu m;
    ASSERT_TRUE(test::tap(m.t, "OnRightArrowClick"));
    m.t.frames(1);  // the bike, locked
    ASSERT_TRUE(test::tap(m.t, "HighlightedLockClick"));
    ASSERT_TRUE(m.carousel->buyPopup->showing());
    m.t.prefs.SetInt(key::bike, 1);  // bought by another game on this save
    ASSERT_TRUE(test::tap(m.t, "OnYesClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 50000);
    EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "bike");
    EXPECT_FALSE(m.carousel->buyPopup->showing());
    EXPECT_TRUE(test::reachable(m.t, "OnHighlightClick")) << "the bike can be driven";
}

TEST(VehiclePurchase, YesOnALockedVehicleStillBuysIt) {
    Menu m;
    ASSERT_TRUE(test::tap(m.t, "OnRightArrowClick"));
    ASSERT_TRUE(test::tap(m.t, "HighlightedLockClick"));
    ASSERT_TRUE(test::tap(m.t, "OnYesClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::bike), 1);
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 0);
    EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "bike");
    EXPECT_FALSE(m.carousel->buyPopup->showing());
}

}  // namespace
}  // namespace rl

// The centred vehicle's card as the player reads it while stepping through
// the carousel: the name and bars of the table's entry, and for a locked one
// its price on a BUY that opens the purchase popup.

#include <gtest/gtest.h>

#include <string>

#include "catalogue/vehicle_stats.hpp"
#include "catalogue/vehicles.hpp"
#include "front_door.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_router.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Menu {
    test::TestEngine t;
    GameAssets assets;
    SceneObject* panel = nullptr;

    Menu() {
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
        t.frames(30);
        panel = &t.scene().getAll<VehicleSelection>().front()->object();
    }
    std::string text(const char* path) {
        SceneObject* o = panel->findPath(path);
        return o && o->showing() ? o->get<UiText>()->text : "(not showing)";
    }
    float bar(const char* stat) { return panel->findPath(stat)->findPath("Fill")->get<UiImage>()->fillAmount(); }
};

TEST(VehicleCard, EachVehicleShowsItsNameAndBarsAndALockedOneItsPriceOnBuy) {
    Menu m;
    m.t.prefs.SetInt(key::car1, 1);  // owned, though not the first
    for (int step = 0; step <= kVehicleCount; ++step) {
        const VehicleDef& v = kVehicles[static_cast<size_t>(step % kVehicleCount)];
        SCOPED_TRACE(std::string(v.id));
        const bool owned = v.id == "jeep" || v.id == "car1";
        EXPECT_EQ(m.text("Name"), v.name);
        const VehicleStats s = compareVehicle(v, kVehicles.data(), kVehicles.size());
        EXPECT_FLOAT_EQ(m.bar("Speed"), s.speed);
        EXPECT_FLOAT_EQ(m.bar("Climbing"), s.climbing);
        EXPECT_FLOAT_EQ(m.bar("Stability"), s.stability);
        if (owned) {
            EXPECT_EQ(m.text("Lock/Buy/Price"), "(not showing)");
            EXPECT_TRUE(test::reachable(m.t, "OnHighlightClick")) << "DRIVE";
        } else {
            EXPECT_EQ(m.text("Lock/Buy/Price"), std::to_string(v.price));
            EXPECT_FALSE(test::reachable(m.t, "OnHighlightClick"));
            // BUY opens the popup with the vehicle's own question.
            UiButton* buy = m.panel->findPath("Lock/Buy")->get<UiButton>();
            const UiTarget target = UiRouter::target(m.t.scene(), *buy);
            ASSERT_TRUE(target.reachable) << UiRouter::whyUnreachable(target);
            test::tapAt(m.t, target.rect.centre());
            SceneObject* popup = m.t.scene().find("BuyPopup");
            ASSERT_TRUE(popup->showing());
            EXPECT_EQ(popup->findPath("Question")->get<UiText>()->text, v.prompt);
            ASSERT_TRUE(test::tap(m.t, "OnNoClick"));
        }
        ASSERT_TRUE(test::tap(m.t, "OnRightArrowClick"));
        m.t.frames(1);
    }
}

}  // namespace
}  // namespace rl

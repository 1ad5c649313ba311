// The catalogue is whole: every vehicle and stage has what the game needs of
// it (its pictures, its ground, its ownership flag), and nothing is listed
// twice.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "content/art/sprite_art.hpp"
#include "content/art/stage_backdrops.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/stage_specific_items.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Searches the sprite names one by one for an exact match, so a misspelt or empty picture name
// fails wherever a test asks for it.
bool isSprite(std::string_view name) {
    for (const std::string& n : gameSpriteNames())
        if (n == name) return true;
    return false;
}

// Points into the key table itself, or gives null when no key has that exact name. A test that
// looks up a catalogue id checks for null before it reads the entry.
const StoreKey* storeKey(std::string_view key) {
    for (const StoreKey& k : kStoreKeys)
        if (k.name == key) return &k;
    return nullptr;
}

// Twice the signed area of the polygon: positive when it runs counter-clockwise.
float turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

TEST(Catalogue, NoIdPictureOrHandlerIsListedTwice) {
    // One set of each kind serves both loops, so a clash between a vehicle and a stage is caught
    // as well as one within either list. Inserting a value already there gives false in second,
    // which fails the check and names the duplicate.
    std::set<std::string_view> ids, pictures, handlers;
    for (const VehicleDef& v : kVehicles) {
        EXPECT_TRUE(ids.insert(v.id).second) << v.id;
        for (std::string_view p : {v.look.picture, v.look.bodyPicture, v.look.wheelPicture})
            EXPECT_TRUE(pictures.insert(p).second) << p;
    }
    for (const StageDef& s : kStages) {
        EXPECT_TRUE(ids.insert(s.id).second) << s.id << ": a stage and a vehicle share one ownership flag";
        EXPECT_TRUE(pictures.insert(s.look.card.picture).second) << s.look.card.picture;
        // Card and play handlers go into the same set, so a stage may not use one name for both,
        // nor borrow one from another stage.
        EXPECT_TRUE(handlers.insert(s.cardHandler).second) << s.cardHandler;
        EXPECT_TRUE(handlers.insert(s.playHandler).second) << s.playHandler;
    }
}

TEST(Catalogue, EveryIdHasItsOwnershipFlagInTheStore) {
    std::vector<std::string_view> all;
    for (const VehicleDef& v : kVehicles) all.push_back(v.id);
    for (const StageDef& s : kStages) all.push_back(s.id);
    for (std::string_view id : all) {
        const StoreKey* k = storeKey(id);
        ASSERT_NE(k, nullptr) << id;
        // Ownership is kept as a number, 0 or 1, so a key that holds text cannot serve as the
        // flag.
        EXPECT_FALSE(k->isString) << id;
    }
    // What a first run may drive on is open from the start.
    const VehicleDef* starter = findVehicle(storeKey("vehicle")->stringDefault);
    ASSERT_NE(starter, nullptr);
    // The default vehicle's id is itself a key, and its default of 1 means owned without a
    // purchase.
    EXPECT_EQ(storeKey(starter->id)->intDefault, 1);
    // This ties the order of the list to the store: whichever stage stands first must be owned by
    // default, so putting another in front means changing the defaults too.
    EXPECT_EQ(storeKey(kStages[0].id)->intDefault, 1) << "the open stage";
}

TEST(Catalogue, EveryVehicleHasItsPictureAShopOfferAndABodyThatCanBeBuilt) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        for (std::string_view p : {v.look.picture, v.look.bodyPicture, v.look.wheelPicture})
            EXPECT_TRUE(isSprite(p)) << p;
        EXPECT_FALSE(v.name.empty());
        EXPECT_FALSE(v.prompt.empty());
        EXPECT_GT(v.price, 0);
        const VehicleTuning& t = v.tuning;
        EXPECT_GT(t.speed, 0.0f);
        EXPECT_GT(t.bodyMass, 0.0f);
        EXPECT_GT(t.wheelMass, 0.0f);
        EXPECT_GT(t.wheelRadius, 0.0f);
        EXPECT_GT(t.crashRadius, 0.0f);
        // Box2D takes a convex hull of at most eight points, counter-clockwise.
        const size_t n = t.hull.size();
        // Checked first because an empty hull would pass the loop below without a single
        // comparison.
        ASSERT_GE(n, 3u);
        // Takes each three neighbouring points, wrapping at the end: with four points, the last
        // round tests points 3, 0 and 1. A left turn such as (0,0), (1,0), (1,1) gives 1 * 1 - 0 *
        // 1 = 1; points in a straight line give 0 and fail, as do right turns.
        for (size_t i = 0; i < n; ++i)
            EXPECT_GT(turn(t.hull[i], t.hull[(i + 1) % n], t.hull[(i + 2) % n]), 0.0f) << "at point " << i + 1;
    }
}

TEST(Catalogue, EveryStageHasItsCardItsGroundAndItsBackgrounds) {
    for (const StageDef& s : kStages) {
        SCOPED_TRACE(std::string(s.id));
        EXPECT_FALSE(s.name.empty());
        EXPECT_TRUE(isSprite(s.look.card.picture)) << s.look.card.picture;
        EXPECT_EQ(s.ground.name, s.id) << "the ground profile is the stage's own";
        EXPECT_GT(s.ground.surfaceWidth, 0.0f);
        EXPECT_EQ(s.ground.body.a, 1.0f) << "the ground is opaque";
        ASSERT_FALSE(s.backgrounds.pictures.empty());
        // Each picture is far scenery of the kind its layers show, so that
        // it joins the tiles beside it.
        const art::SceneryKind kind =
            s.backgrounds.layers == BackgroundLayers::Sky ? art::SceneryKind::Sky : art::SceneryKind::StageScene;
        // Copied into a list of its own so that the opening picture, which a stage may leave
        // empty, goes through the same checks as the rest.
        std::vector<std::string_view> pictures(s.backgrounds.pictures.begin(), s.backgrounds.pictures.end());
        if (!s.backgrounds.opening.empty()) pictures.push_back(s.backgrounds.opening);
        for (std::string_view p : pictures) {
            EXPECT_TRUE(isSprite(p)) << p;
            const art::SceneryName* scenery = art::findScenery(p);
            ASSERT_NE(scenery, nullptr) << p;
            EXPECT_EQ(scenery->kind, kind) << p;
        }
        EXPECT_EQ(s.cardHandler.substr(0, 2), "On");
        EXPECT_EQ(s.playHandler.substr(0, 2), "On");
    }
}

// A run on each stage: its own ground, pictures that exist, and its props
// standing (none on a stage without).
TEST(Catalogue, EveryStageRunsOnItsGroundWithItsPicturesAndProps) {
    for (const StageDef& s : kStages) {
        SCOPED_TRACE(std::string(s.id));
        test::TestEngine t;
        GameAssets assets;
        // Stored before the scene loads, since the run takes its stage from the store. Each stage
        // gets a fresh engine, so nothing carries over from the one before.
        t.prefs.SetString(key::stage, s.id);
        t.load("Gameplay", [&assets](Scene& scene) { buildGameplayScene(scene, assets); });
        t.frames(1);
        // Compares addresses, not contents: the ground manager must point at the catalogue's own
        // profile, and a copy with equal values would fail.
        EXPECT_EQ(t.scene().find("MAIN")->get<GroundManager>()->currentTexture, &s.ground);
        for (UiImage* image : t.scene().getAll<UiImage>()) {
            // Hidden images and those with no sprite set are passed over; only what is on screen
            // has to name a real picture.
            if (image->object().showing() && image->sprite) {
                EXPECT_TRUE(isSprite(image->sprite.name)) << image->sprite.name;
            }
        }
        int props = 0;
        // Only props that are showing count, so a stage without props may still hold hidden ones.
        for (StageSpecificItems* p : t.scene().getAll<StageSpecificItems>()) props += p->object().showing() ? 1 : 0;
        if (s.props == StageProps::None) {
            EXPECT_EQ(props, 0);
        } else {
            EXPECT_GT(props, 0);
        }
    }
}

}  // namespace
}  // namespace rl

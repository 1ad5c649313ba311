#include "scenes/ground_templates.hpp"

#include <algorithm>
#include <string>

#include "catalogue/stages.hpp"
#include "content/art/stage_backdrops.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/ui_image.hpp"
#include "scenes/pickup_builder.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "terrain/stage_specific_items.hpp"

namespace rl {

namespace {

constexpr float kLength = static_cast<float>(GroundManager::kSegmentLength);
constexpr float kTriggerX = 12.0f;  // far enough in that the segment behind is off screen when it goes

// Draw layers, back to front; the vehicle draws at 20 and up, pickups at 15.
constexpr int kLayerMoonSky = 1;
constexpr int kLayerFarColour = 2;
constexpr int kLayerNearColour = 3;
constexpr int kLayerPicture = 4;
constexpr int kLayerProp = 8;
constexpr int kLayerGround = 10;

struct CoinRow {
    float x;  // first coin
    int count;
    int value;
    float lift = 1.1f;  // above the ground
    float arc = 0.0f;   // extra height at the middle of the row (over a jump)
};

struct PropSlot {
    float x;
    int variant;  // picks one of two pictures per stage family
};

struct SegmentPlan {
    const char* name;
    std::vector<Vec2> points;
    std::vector<CoinRow> coins;
    std::vector<Vec2> diamonds;  // x, height above the ground
    std::vector<float> fuel;     // x of each fuel can
    std::vector<PropSlot> props;
};

// The chain's pieces, from gentle to hard; the first is where every run starts.
const std::vector<SegmentPlan>& plans() {
    static const std::vector<SegmentPlan> all = {
        {"Meadow",
         {{0, 0},
          {10, 0},
          {22, 1.2f},
          {34, 0.2f},
          {46, 2.2f},
          {58, 0.6f},
          {72, 3.0f},
          {86, 0.8f},
          {98, 1.2f},
          {105, 0.2f},
          {111, 0}},
         {{16, 6, 5}, {40, 5, 10}, {76, 6, 5}},
         {},
         {60},
         {{6, 0}, {28, 1}, {52, 0}, {80, 1}, {100, 0}}},
        {"Climb",
         {{0, 0},
          {10, 0},
          {22, 1.5f},
          {36, 5.5f},
          {50, 9.5f},
          {60, 10.8f},
          {68, 9.8f},
          {82, 4.5f},
          {96, 0.8f},
          {104, 0.1f},
          {111, 0}},
         {{24, 6, 5}, {55, 6, 10}, {86, 5, 5}},
         {{62, 1.3f}},
         {46},
         {{8, 1}, {30, 0}, {58, 1}, {76, 0}, {98, 1}}},
        {"Jump",
         {{0, 0},
          {12, 0},
          {24, 0.4f},
          {33, 2.4f},
          {38, 3.4f},
          {40, 3.6f},
          {44, 0.6f},
          {52, -1.0f},
          {62, -0.8f},
          {72, 0.6f},
          {82, 1.8f},
          {92, 0.6f},
          {102, 0.1f},
          {111, 0}},
         {{20, 5, 5}, {42, 7, 25, 2.2f, 2.2f}, {78, 6, 10}},
         {{48, 4.2f}},
         {66},
         {{6, 0}, {28, 1}, {58, 0}, {88, 1}, {104, 0}}},
        {"Bumps",
         {{0, 0},
          {12, 0},
          {15, 0.7f},
          {18, 0},
          {21, 0.8f},
          {24, 0},
          {27, 0.8f},
          {30, 0},
          {33, 0.9f},
          {36, 0},
          {42, 0.4f},
          {56, 4.6f},
          {66, 5.2f},
          {78, 1.4f},
          {88, 0.4f},
          {94, 1.2f},
          {100, 0.3f},
          {111, 0}},
         {{14, 8, 5, 1.5f}, {58, 6, 10}, {90, 5, 5}},
         {},
         {50},
         {{8, 1}, {40, 0}, {62, 1}, {84, 0}, {104, 1}}},
        {"Valley",
         {{0, 0},
          {12, 0},
          {22, -1.5f},
          {32, -5.5f},
          {42, -7.2f},
          {50, -6.4f},
          {60, -2.2f},
          {70, 2.2f},
          {78, 3.6f},
          {86, 2.8f},
          {96, 0.5f},
          {104, 0.0f},
          {111, 0}},
         {{26, 6, 10}, {44, 6, 5}, {72, 6, 10}},
         {{80, 1.3f}},
         {52},
         {{6, 0}, {36, 1}, {64, 0}, {90, 1}}},
        {"Peaks",
         {{0, 0},
          {12, 0},
          {24, 3.2f},
          {34, 7.4f},
          {40, 8.2f},
          {46, 7.2f},
          {54, 3.2f},
          {60, 2.2f},
          {66, 3.6f},
          {76, 9.6f},
          {82, 11.6f},
          {86, 11.8f},
          {92, 9.6f},
          {100, 3.4f},
          {106, 0.5f},
          {111, 0}},
         {{30, 6, 10}, {56, 5, 5}, {80, 6, 25}},
         {{40, 1.3f}, {86, 1.3f}},
         {58},
         {{8, 0}, {46, 1}, {64, 0}, {96, 1}}},
    };
    return all;
}

struct PropLook {
    const char* sprite;
    Vec2 size;
};

// One prop of each family at every slot; only the family of the stage (its
// `props` in the table of stages) shows.
struct PropFamily {
    StageProps family;
    PropLook looks[2];
};
const PropFamily kFamilies[] = {
    {StageProps::Generic, {{"prop_tree", {3.2f, 4.6f}}, {"prop_bush", {2.6f, 1.4f}}}},
    {StageProps::Desert, {{"prop_cactus", {1.8f, 3.2f}}, {"prop_rock", {1.8f, 1.1f}}}},
    {StageProps::Snow, {{"prop_snow_pine", {2.6f, 4.8f}}, {"prop_snowman", {1.3f, 2.2f}}}},
    {StageProps::Rock, {{"prop_rock", {2.4f, 1.5f}}, {"prop_pine", {2.2f, 4.2f}}}},
};

UiImage& image(SceneObject& parent, const char* name, const char* sprite, Vec2 at, Vec2 size, int layer,
               Color color = {1, 1, 1, 1}) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = size;
    img.layer = layer;
    img.color = color;
    return img;
}

// The 29 stage layers in the order the stage look indexes them. They are
// records, not drawn where they lie (their size is nothing): the run's
// backdrop shows, further off, the picture and colour of the one lying at
// each place (terrain/stage_backdrop.hpp). Where they lie says which place
// each stands for: the colour layers the whole segment, the three pictures a
// third of it each, the sky tiles a sixth in each of four rows.
void addStageLayers(SceneObject& root) {
    const Color clear{1, 1, 1, 0};
    const Vec2 none{0, 0};
    image(root, "ColourNear", std::string(art::kNearHillsName).c_str(), {kLength * 0.5f, 0}, none, kLayerNearColour,
          clear);
    image(root, "ColourFar", std::string(art::kFarRangeName).c_str(), {kLength * 0.5f, 0}, none, kLayerFarColour,
          clear);
    for (int i = 0; i < 3; ++i) {
        const float cx = kLength * (static_cast<float>(i) + 0.5f) / 3.0f;
        image(root, i == 0 ? "Picture0" : (i == 1 ? "Picture1" : "Picture2"), "bg_hills", {cx, 0}, none, kLayerPicture,
              clear);
    }
    // The moon's sky: six columns of four tiles.
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 4; ++row) {
            const Vec2 at{kLength * (static_cast<float>(col) + 0.5f) / 6.0f, static_cast<float>(row)};
            image(root, "MoonSky", "moon_stars", at, none, kLayerMoonSky, clear);
        }
}

void addTrigger(SceneObject& root) {
    SceneObject& t = root.addChild("Trigger");
    t.setLocalPosition({kTriggerX, 5.0f, 0});
    auto& box = t.add<BoxCollider>();
    box.isTrigger = true;
    box.size = {1.5f, 44.0f};
    t.add<InstantiateNewGround>();
}

void addProps(SceneObject& root, const TerrainShape& ground, const std::vector<PropSlot>& slots) {
    SceneObject& props = root.addChild("Props");
    for (const PropSlot& s : slots)
        for (const PropFamily& f : kFamilies) {
            const PropLook& look = f.looks[s.variant & 1];
            // Stands on the lower side of a slope, its foot sunk behind the ground.
            const float foot =
                std::min(ground.heightAt(s.x - look.size.x * 0.35f), ground.heightAt(s.x + look.size.x * 0.35f));
            UiImage& img =
                image(props, look.sprite, look.sprite, {s.x, foot + look.size.y * 0.5f - 0.3f}, look.size, kLayerProp);
            auto& only = img.object().add<StageSpecificItems>();
            only.rock = f.family == StageProps::Rock;
            only.snow = f.family == StageProps::Snow;
            only.generic = f.family == StageProps::Generic;
            only.desert = f.family == StageProps::Desert;
        }
}

void addPickups(SceneObject& root, const TerrainShape& ground, const SegmentPlan& plan, const GameAssets& assets) {
    SceneObject& pickups = root.addChild("Pickups");
    for (const CoinRow& row : plan.coins)
        for (int i = 0; i < row.count; ++i) {
            const float x = row.x + 1.3f * static_cast<float>(i);
            const float t = row.count > 1 ? static_cast<float>(i) / static_cast<float>(row.count - 1) : 0.5f;
            const float arc = row.arc * 4.0f * t * (1.0f - t);
            buildCoin(pickups, {x, ground.heightAt(x) + row.lift + arc}, row.value, assets);
        }
    for (Vec2 d : plan.diamonds) buildDiamond(pickups, {d.x, ground.heightAt(d.x) + d.y}, assets);
    for (float x : plan.fuel) buildFuelCan(pickups, {x, ground.heightAt(x) + 1.0f}, assets);
}

TerrainShape& addGround(SceneObject& root, const std::vector<Vec2>& points) {
    auto& chain = root.add<ChainCollider>();
    chain.friction = 0.9f;
    auto& shape = root.add<TerrainShape>();
    shape.layer = kLayerGround;
    shape.setProfile(&kStages[0].ground);  // until the stage look gives it its own
    shape.setControlPoints(points);
    return shape;
}

}  // namespace

std::vector<const SceneObject*> buildGroundTemplates(Scene& scene, const GameAssets& assets) {
    std::vector<const SceneObject*> out;
    for (const SegmentPlan& plan : plans()) {
        SceneObject& root = scene.addTemplate(plan.name, "Ground");
        TerrainShape& ground = addGround(root, plan.points);
        addStageLayers(root);
        addTrigger(root);
        addProps(root, ground, plan.props);
        addPickups(root, ground, plan, assets);
        out.push_back(&root);
    }
    return out;
}

SceneObject& buildStarterGround(Scene& scene) {
    SceneObject& root = scene.addRoot("Starter", "Ground");
    // Level from x = -40 to the first segment; behind, a wall too steep to climb.
    addGround(root, {{-52, 16}, {-49, 11}, {-46, 4.5f}, {-43, 1.0f}, {-40, 0.1f}, {-34, 0}, {-12, 0}, {0, 0}});
    return root;
}

SceneObject& buildBackWall(Scene& scene) {
    SceneObject& root = scene.addRoot("BackWall", "Ground");
    // The Starter's own wall, ending level at x = 0 where every segment starts.
    addGround(root, {{-12, 16}, {-9, 11}, {-6, 4.5f}, {-3, 1.0f}, {0, 0}});
    root.setActive(false);
    return root;
}

void setUpGroundManager(GroundManager& manager, Scene& scene, const GameAssets& assets) {
    manager.groundTemplates.clear();
    for (const SceneObject* t : buildGroundTemplates(scene, assets)) manager.groundTemplates.push_back(t);
    manager.Starter = &buildStarterGround(scene);
    manager.BackWall = &buildBackWall(scene);
}

}  // namespace rl

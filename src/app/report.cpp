#include "app/report.hpp"

#include <cmath>
#include <map>
#include <string>

#include "catalogue/vehicles.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/whole_file.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_router.hpp"
#include "platform/ui/ui_text.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "shared/scene_names.hpp"
#include "terrain/ground_manager.hpp"
#include "vehicle/ghost_car.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

namespace {

nlohmann::json prefsJson(const PrefsStore& prefs) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : prefs.all()) {
        if (const auto* i = std::get_if<int32_t>(&value))
            j[key] = *i;
        else
            j[key] = std::get<std::string>(value);
    }
    return j;
}

// The vehicle a Player-tagged object belongs to: the nearest of it and its
// ancestors named like a vehicle.
std::string vehicleName(const SceneObject& o) {
    for (const SceneObject* p = &o; p != nullptr; p = p->parent())
        if (findVehicle(p->name()) != nullptr) return p->name();
    return o.name();
}

nlohmann::json playerJson(Scene& scene) {
    SceneObject* p = scene.findWithTag("Player");
    if (!p) return nullptr;
    const Vec3 pos = p->position();
    Vec2 v;
    if (const Body2D* body = p->get<Body2D>()) v = body->getLinearVelocity();
    return {{"name", vehicleName(*p)}, {"x", pos.x}, {"y", pos.y}, {"angle", p->rotation()}, {"vx", v.x}, {"vy", v.y}};
}

nlohmann::json runJson(Scene& scene) {
    if (scene.name() != kGameplayScene) return nullptr;
    // Values the run rules own stay null until those rules exist.
    nlohmann::json j{{"fuel", nullptr},  {"hasFuel", nullptr}, {"distance", nullptr}, {"showedRewardedAd", nullptr},
                     {"death", nullptr}, {"segments", nullptr}};
    SceneObject* main = scene.find("MAIN");
    if (!main) return j;
    if (const PlayerState* p = main->get<PlayerState>(); p && p->controller()) j["hasFuel"] = p->controller()->HasFuel;
    if (const distanceCalculator* d = main->get<distanceCalculator>()) j["distance"] = d->DistanceCovered;
    if (const FuelManagement* f = main->get<FuelManagement>()) {
        j["fuel"] = f->fuel;
        j["showedRewardedAd"] = f->showedRewardedAd;
        j["death"] = f->death;
    }
    // Segments laid by the ground chain that still exist; the Starter is not one.
    if (const GroundManager* g = main->get<GroundManager>()) j["segments"] = g->segments().size();
    return j;
}

// Where the widgets of the showing list are drawn, and what presses reach.
struct Screen {
    Scene& scene;
    CanvasFit fit;                           // canvas -> window points
    std::map<const Component*, Rect> drawn;  // canvas pixels

    Screen(Scene& s, const CanvasFit& f) : scene(s), fit(f) {
        const DrawList list = buildDrawList(s);
        for (const auto& g : list.canvases)
            for (const DrawItem& it : g) {
                Vec2 size;
                if (it.kind == DrawItem::Kind::Panel) size = static_cast<const UiPanel*>(it.component)->size;
                if (it.kind == DrawItem::Kind::Text) size = static_cast<const UiText*>(it.component)->size;
                if (it.kind != DrawItem::Kind::Panel && it.kind != DrawItem::Kind::Text) continue;
                drawn[it.component] = boxOf(it.transform, size);
            }
    }

    nlohmann::json rectJson(const Rect& canvas) const {
        const Rect r = canvasToOutput(fit, canvas);
        return {{"x", std::lround(r.x)}, {"y", std::lround(r.y)}, {"w", std::lround(r.w)}, {"h", std::lround(r.h)}};
    }

    // The button's hit area, else the panel's card, else the text's box;
    // where it is drawn, or (faded out, not drawn) where it stands as built.
    void place(SceneObject& o, nlohmann::json& e) {
        if (UiButton* b = o.get<UiButton>()) {
            const UiTarget t = UiRouter::target(scene, *b);
            e["rect"] = rectJson(t.rect);
            e["drawn"] = t.drawn;
            e["interactable"] = b->interactable;
            e["reachable"] = t.reachable;
            return;
        }
        const Component* c = o.get<UiPanel>();
        Vec2 size = c ? o.get<UiPanel>()->size : Vec2{};
        if (!c) {
            c = o.get<UiText>();
            size = o.get<UiText>()->size;
        }
        auto it = drawn.find(c);
        e["rect"] = rectJson(it != drawn.end() ? it->second : boxOf(o.worldTransform(), size));
        e["drawn"] = it != drawn.end();
    }
};

// The ghost of the best run: where its world has it, how far ahead of the
// player (metres, behind: negative), and whether it is on screen (else its
// marker is).
nlohmann::json ghostJson(const SceneObject& o, const GhostCar& g) {
    return {{"path", o.path()},        {"ghost", g.vehicle}, {"x", g.body().at.x},   {"y", g.body().at.y},
            {"angle", g.body().angle}, {"ahead", g.ahead()}, {"in_view", g.inView()}};
}

void collectShowing(SceneObject& o, Screen& screen, nlohmann::json& out) {
    if (!o.showing()) return;
    if (const GhostCar* g = o.get<GhostCar>()) {
        out.push_back(ghostJson(o, *g));
        return;
    }
    const UiText* text = o.get<UiText>();
    if (text || o.get<UiButton>() || o.get<UiPanel>()) {
        nlohmann::json e{{"path", o.path()}};
        if (text) e["text"] = text->text;
        screen.place(o, e);
        out.push_back(std::move(e));
    }
    for (auto& ch : o.children()) collectShowing(*ch, screen, out);
}

}  // namespace

nlohmann::json buildReport(Engine& engine) {
    Scene& scene = *engine.scene();
    nlohmann::json showing = nlohmann::json::array();
    Screen screen(scene, engine.windowFit());
    for (auto& r : scene.roots()) collectShowing(*r, screen, showing);
    return nlohmann::json{
        {"scene", scene.name()},
        {"frames", engine.time().frameCount()},
        {"game_seconds", engine.time().gameSeconds()},
        {"time_scale", engine.time().timeScale()},
        {"prefs", prefsJson(engine.prefs())},
        {"player", playerJson(scene)},
        {"run", runJson(scene)},
        {"showing", std::move(showing)},
    };
}

bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error) {
    // Stored texts are outside input and need not be valid UTF-8: each byte
    // that is not becomes U+FFFD instead of stopping the dump.
    const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    if (writeWholeFile(file, text, why)) return true;
    error = "report: " + why;
    return false;
}

}  // namespace rl

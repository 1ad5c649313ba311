#include "app/report.hpp"

#include <string>

#include "platform/body_2d.hpp"
#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_panel.hpp"
#include "platform/ui_text.hpp"
#include "platform/whole_file.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "scenes/scene_names.hpp"
#include "terrain/ground_manager.hpp"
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
        for (std::string_view id : kVehicleIds)
            if (p->name() == id) return p->name();
    return o.name();
}

nlohmann::json playerJson(Scene& scene) {
    SceneObject* p = scene.findWithTag("Player");
    if (!p) return nullptr;
    const Vec3 pos = p->position();
    Vec2 v;
    if (const Body2D* body = p->get<Body2D>()) v = body->getLinearVelocity();
    return {{"name", vehicleName(*p)}, {"x", pos.x}, {"y", pos.y}, {"angle", p->rotation()},
            {"vx", v.x},           {"vy", v.y}};
}

nlohmann::json runJson(Scene& scene) {
    if (scene.name() != kGameplayScene) return nullptr;
    // Values the run rules own stay null until those rules exist.
    nlohmann::json j{{"fuel", nullptr},         {"hasFuel", nullptr}, {"distance", nullptr},
                     {"showedRewardedAd", nullptr}, {"death", nullptr},   {"segments", nullptr}};
    SceneObject* main = scene.find("MAIN");
    if (!main) return j;
    if (const PlayerState* p = main->get<PlayerState>(); p && p->controller())
        j["hasFuel"] = p->controller()->HasFuel;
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

void collectShowing(const SceneObject& o, nlohmann::json& out) {
    if (!o.showing()) return;
    const UiText* text = o.get<UiText>();
    if (text || o.get<UiButton>() || o.get<UiPanel>()) {
        nlohmann::json e{{"path", o.path()}};
        if (text) e["text"] = text->text;
        out.push_back(std::move(e));
    }
    for (auto& ch : o.children()) collectShowing(*ch, out);
}

}  // namespace

nlohmann::json buildReport(Engine& engine) {
    Scene& scene = *engine.scene();
    nlohmann::json showing = nlohmann::json::array();
    for (auto& r : scene.roots()) collectShowing(*r, showing);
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

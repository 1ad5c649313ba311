/*
 * Finds the tagged vehicle and writes the zero text on begin, then reads the body's velocity each
 * frame and rewrites the text when the whole number differs.
 */
#include "vehicle/speed.hpp"

#include <cmath>

#include "platform/core/number_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/ui/ui_text.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

void speed::onBegin() {
    (void)spee;
    player = scene().findWithTag("Player");
    playerC = player ? player->get<MyCarController>() : nullptr;
    if (UiText* t = object().get<UiText>()) t->text = "0 M/S";
}

void speed::onFrame() {
    if (!rpm || !player) return;
    const Body2D* body = player->get<Body2D>();
    UiText* t = object().get<UiText>();
    if (!body || !t) return;
    const double shown = std::fabs(static_cast<double>(body->getLinearVelocity().x)) * 10.0;
    // Speeds that truncate alike, such as 3.21 and 3.27 (both 32), leave the text untouched.
    if (const int32_t n = truncateToInt(shown); shown_.changedTo(n)) {
        t->text.clear();
        appendNumber(t->text, n) += " M/S";
    }
}

}  // namespace rl

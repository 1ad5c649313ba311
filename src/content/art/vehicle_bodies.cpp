/*
 * Builds the flat polygons that draw a vehicle's body, each one a named child of the body's scene
 * object. The hull comes first, straight from the tuning's points, and then a branch on the look's
 * shape adds details one layer above it, by way of two helpers that each make a child and fill in
 * its PolygonShape. The details' coordinates are literals in the body's own metres, so they fit
 * only a hull of about the present proportions; the helmet and visor instead follow the crash
 * sensor. Nothing is cleared beforehand, so a second call on the same body adds a second set of
 * children.
 */
#include "content/art/vehicle_bodies.hpp"

#include <utility>
#include <vector>

#include "catalogue/vehicle_def.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/polygon_shape.hpp"

namespace rl::art {

namespace {

// Scales the three colour channels and leaves alpha alone: at 0.7 a channel of 0.5 becomes 0.35.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The child is not moved, so the points are read in the parent's frame.
PolygonShape& shape(SceneObject& parent, const char* name, std::vector<Vec2> pts, Color c, int layer,
                    float outline = 0.05f) {
    auto& s = parent.addChild(name).add<PolygonShape>();
    s.setPoints(std::move(pts));
    s.color = c;
    s.layer = layer;
    s.outlineWidth = outline;
    return s;
}

// The radius carries no centre, so here the child itself is moved to the place where the circle
// belongs.
void circle(SceneObject& parent, const char* name, Vec2 at, float r, Color c, int layer, float outline = 0.04f) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& s = o.add<PolygonShape>();
    s.setCircle(r);
    s.color = c;
    s.layer = layer;
    s.outlineWidth = outline;
}

}  // namespace

// The hull in paint, then the details of the vehicle's shape.
void addVehicleBody(SceneObject& body, const VehicleDef& v) {
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    shape(body, "Hull", {t.hull.begin(), t.hull.end()}, k.paint, kLayerVehicleBody, 0.06f);
    // The last branch is a plain else: a shape not named in the conditions gets the frame and the
    // rider.
    if (k.shape == VehicleShape::Jeep) {
        shape(body, "Cage", {{-1.05f, 0.28f}, {-0.95f, 0.28f}, {-0.75f, 0.95f}, {-0.85f, 0.95f}}, k.trim,
              kLayerVehicleDetail, 0.02f);
        shape(body, "Pillar", {{0.3f, 0.3f}, {0.4f, 0.3f}, {0.05f, 0.95f}, {-0.05f, 0.95f}}, k.trim,
              kLayerVehicleDetail, 0.02f);
        shape(body, "Roof", {{-0.9f, 0.9f}, {0.1f, 0.9f}, {0.1f, 1.0f}, {-0.9f, 1.0f}}, k.trim, kLayerVehicleDetail,
              0.02f);
        // The glass lies almost on the pillar and shares its layer: at a height of 0.86 the pillar
        // spans about 0.00 to 0.10 and the glass 0.00 to 0.08.
        shape(body, "Windscreen", {{0.28f, 0.32f}, {0.36f, 0.32f}, {0.08f, 0.86f}, {0.0f, 0.86f}}, k.glass,
              kLayerVehicleDetail, 0.0f);
        shape(body, "Bumper", {{1.1f, -0.32f}, {1.32f, -0.32f}, {1.32f, -0.12f}, {1.1f, -0.12f}}, k.trim,
              kLayerVehicleDetail, 0.02f);
        shape(body, "Stripe", {{-1.1f, 0.02f}, {1.15f, 0.02f}, {1.17f, 0.1f}, {-1.1f, 0.1f}}, darker(k.paint, 0.7f),
              kLayerVehicleDetail, 0.0f);
    } else if (k.shape == VehicleShape::Hatchback || k.shape == VehicleShape::SportsCar) {
        // Both cars share the sill and the lamp below; this picks only the parts above them.
        const bool race = k.shape == VehicleShape::SportsCar;
        if (race) {
            shape(body, "Canopy", {{-0.7f, 0.26f}, {0.25f, 0.28f}, {-0.2f, 0.55f}, {-0.6f, 0.55f}}, k.glass,
                  kLayerVehicleDetail, 0.03f);
            shape(body, "Wing", {{-1.5f, 0.25f}, {-1.2f, 0.25f}, {-1.25f, 0.55f}, {-1.6f, 0.6f}}, k.trim,
                  kLayerVehicleDetail, 0.03f);
            shape(body, "Number", {{0.35f, -0.1f}, {0.85f, -0.1f}, {0.8f, 0.12f}, {0.4f, 0.12f}}, {1, 1, 1, 1},
                  kLayerVehicleDetail, 0.0f);
        } else {
            shape(body, "Cabin", {{-1.05f, 0.4f}, {0.5f, 0.4f}, {0.15f, 0.85f}, {-0.9f, 0.85f}}, darker(k.paint, 0.9f),
                  kLayerVehicleDetail, 0.05f);
            shape(body, "Window", {{-0.85f, 0.45f}, {0.35f, 0.45f}, {0.08f, 0.78f}, {-0.78f, 0.78f}}, k.glass,
                  kLayerVehicleDetail, 0.0f);
            // A strip 0.05 wide over the window's whole height, 0.45 to 0.78, which splits the
            // glass into two panes.
            shape(body, "Door", {{-0.25f, 0.45f}, {-0.2f, 0.45f}, {-0.2f, 0.78f}, {-0.25f, 0.78f}},
                  darker(k.paint, 0.8f), kLayerVehicleDetail, 0.0f);
        }
        shape(body, "Sill", {{-1.5f, -0.22f}, {1.55f, -0.22f}, {1.55f, -0.1f}, {-1.5f, -0.1f}}, k.trim,
              kLayerVehicleDetail, 0.0f);
        circle(body, "Lamp", {1.45f, 0.05f}, 0.07f, {1.0f, 0.93f, 0.55f, 1}, kLayerVehicleDetail, 0.015f);
    } else {
        // The dirt bike and the four wheeler: a frame, a seat and a rider.
        shape(body, "Seat", {{-0.5f, 0.22f}, {0.15f, 0.22f}, {0.1f, 0.36f}, {-0.45f, 0.36f}}, k.trim,
              kLayerVehicleDetail, 0.02f);
        shape(body, "Fork", {{0.45f, 0.2f}, {0.55f, 0.2f}, {0.68f, -0.4f}, {0.58f, -0.4f}}, k.trim, kLayerVehicleDetail,
              0.02f);
        shape(body, "Bars", {{0.35f, 0.55f}, {0.6f, 0.55f}, {0.6f, 0.62f}, {0.35f, 0.62f}}, k.trim, kLayerVehicleDetail,
              0.02f);
        const Color suit = k.riderSuit;
        shape(body, "Leg",
              {{-0.25f, 0.3f}, {0.05f, 0.3f}, {0.3f, -0.05f}, {0.42f, 0.0f}, {0.12f, 0.45f}, {-0.25f, 0.5f}},
              darker(suit, 0.8f), kLayerVehicleDetail, 0.03f);
        shape(body, "Torso", {{-0.28f, 0.42f}, {0.02f, 0.42f}, {0.05f, 0.9f}, {-0.2f, 0.92f}}, suit,
              kLayerVehicleDetail, 0.03f);
        shape(body, "Arm", {{-0.05f, 0.85f}, {0.05f, 0.78f}, {0.42f, 0.6f}, {0.4f, 0.54f}}, darker(suit, 0.9f),
              kLayerVehicleDetail, 0.03f);
        // Centred on the crash sensor and 5% larger than its radius, so the drawn head covers the
        // circle: a crashRadius of 0.2 is drawn as 0.21. The torso and arm are literals and stay
        // behind if the sensor is moved.
        circle(body, "Helmet", t.crashSensor, t.crashRadius * 1.05f, {0.95f, 0.95f, 0.98f, 1}, kLayerVehicleDetail,
               0.04f);
        // The reach forward grows with the radius, the height does not. With a crashRadius of 0.2
        // it runs from 0.02 to 0.2 ahead of the centre, which keeps its corners inside the
        // helmet's 0.21.
        shape(body, "Visor",
              {{t.crashSensor.x + 0.02f, t.crashSensor.y - 0.06f},
               {t.crashSensor.x + t.crashRadius, t.crashSensor.y - 0.04f},
               {t.crashSensor.x + t.crashRadius * 0.9f, t.crashSensor.y + 0.08f},
               {t.crashSensor.x + 0.02f, t.crashSensor.y + 0.06f}},
              {0.15f, 0.18f, 0.25f, 1}, kLayerVehicleDetail, 0.0f);
    }
}

}  // namespace rl::art

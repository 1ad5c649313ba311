#pragma once
// The vehicles, one look each, drawn from the vehicle's entry in the table of
// vehicles: its shape and colours say what is drawn, its tuning where (the
// hull, the wheels, and the driver's helmet, which sits on the crash sensor).
// Everything is laid out in the vehicle's own metres (y up, the body's origin
// at 0) and drawn at whatever size it is shown:
//
//   look.bodyPicture   the body with its driver, over bodyBox(); the run turns
//                      it with the vehicle's body
//   look.wheelPicture  one wheel of wheelSize() metres across, its tyre the
//                      wheel's collider; the run turns it with the wheel
//   look.picture       the side view for the carousel and the house ad: the
//                      same body, wheels and struts (vehicle_struts.hpp) at rest
//
// Every picture has a dark ink outline and a pale rim outside it, so that the
// vehicles read against a light sky, snow and the dark moon alike.

#include <vector>

#include "content/art/art_kit.hpp"
#include "platform/core/math.hpp"

namespace rl {

struct VehicleDef;

namespace art {

// Draw layers of a vehicle, above the ground: the body, the wheels, the struts.
inline constexpr int kLayerVehicleBody = 20;
inline constexpr int kLayerVehicleWheel = 22;
inline constexpr int kLayerVehicleStrut = 23;

// A box in the vehicle's own metres.
struct MetreBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    Vec2 size() const { return {x1 - x0, y1 - y0}; }
};

// What the body picture covers: the body, its driver and all that sits on it.
MetreBox bodyBox(const VehicleDef& vehicle);
// What the side view covers: the body box with the wheels at rest and the
// ground under them.
MetreBox sideViewBox(const VehicleDef& vehicle);
// The width and height of the wheel picture, in metres: the tyre and its rim.
float wheelSize(const VehicleDef& vehicle);

// The plain wheel ("wheel"), for pictures that show a wheel on its own.
void drawWheel(PixelImage& img);

// Each vehicle's side view, body and wheel, under the names its look gives,
// in the carousel's order.
std::vector<NamedArt> vehicleViews();

}  // namespace art
}  // namespace rl

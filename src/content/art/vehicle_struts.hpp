#pragma once
// The vehicles' suspension as it is seen: the struts between each vehicle's
// body and its wheel hubs. They are flat shapes in the vehicle's own metres
// (y up, the body's origin at 0), remade from where the hub is, so that the
// run can show a spring squeeze and a fork slide as the wheel moves, and the
// side views draw the same struts at rest.

#include <vector>

#include "platform/core/math.hpp"

namespace rl {

struct VehicleDef;

namespace art {

enum class StrutKind {
    Coilover,  // a damper inside a coil spring, from a mount on the body to the hub
    Fork,      // a telescopic fork: a fixed outer leg, a chrome leg sliding out to the hub
    SwingArm,  // an arm from a pivot on the body to the hub, with a coil shock above it
};

struct Strut {
    bool front = true;  // the front wheel's, else the back wheel's
    StrutKind kind = StrutKind::Coilover;
    Vec2 mount{};         // on the body: the top of the strut, or the arm's pivot
    Vec2 shockTop{};      // a swing arm's shock, from here to the arm
    float width = 0.15f;  // metres across the widest part
    Color metal{};        // the damper or the fork's outer leg, the arm
    Color spring{};       // the coil
};

// One flat piece: a filled polygon with an outline, or (open) just a line
// through its points.
struct StrutPiece {
    std::vector<Vec2> points;
    Color fill{};
    Color line{};
    float lineWidth = 0.0f;  // metres
    bool open = false;
};

// The struts of a vehicle, back to front in drawing order.
std::vector<Strut> strutsOf(const VehicleDef& vehicle);

// How many pieces a strut of this kind is drawn with; strutPieces always
// gives exactly so many, in drawing order.
int strutPieceCount(StrutKind kind);

// The pieces of `strut` with its wheel's hub at `hub`.
std::vector<StrutPiece> strutPieces(const Strut& strut, Vec2 hub);

}  // namespace art
}  // namespace rl

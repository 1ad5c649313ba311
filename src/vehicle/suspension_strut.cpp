#include "vehicle/suspension_strut.hpp"

#include <cassert>
#include <string>

#include "platform/core/scene_object.hpp"
#include "platform/render/polygon_shape.hpp"

namespace rl {

void SuspensionStrut::build() {
    assert(pieces_.empty() && "a strut is built once");
    assert(wheel && "a strut shows a wheel's hub");
    const Vec3 hub = wheel->localPosition();
    const std::vector<art::StrutPiece> shapes = art::strutPieces(strut, {hub.x, hub.y});
    for (size_t i = 0; i < shapes.size(); ++i) {
        auto& s = object().addChild("Piece" + std::to_string(i)).add<PolygonShape>();
        const art::StrutPiece& p = shapes[i];
        s.color = p.open ? Color{0, 0, 0, 0} : p.fill;
        s.outlineColor = p.line;
        s.outlineWidth = p.lineWidth;
        s.outlinePoints = p.open ? static_cast<int>(p.points.size()) : -1;
        s.layer = layer;
        s.setPoints(p.points);
        // A line is never filled, and a filled piece (a band, a disc) stays
        // convex with its points in the same order however the hub moves, so
        // its triangles are found once here and not every frame.
        // (A piece whose first pose was degenerate is triangulated anew.)
        const bool whole = s.triangles().size() == 3 * (p.points.size() - 2);
        triangles_.push_back(p.open ? std::vector<int>{} : s.triangles());
        reused_.push_back(p.open || whole);
        pieces_.push_back(&s);
        s.setPoser(*this);
    }
    posedAt_ = {hub.x, hub.y};
}

void SuspensionStrut::poseShapes() {
    if (!wheel) return;  // the wheel went: the pieces stand as last posed
    // This object sits at the body's origin, unturned, so the wheel's local
    // position is the hub in this object's own frame too.
    const Vec3 hub = wheel->localPosition();
    if (Vec2{hub.x, hub.y} == posedAt_) return;  // a wheel at rest: the pieces stand as they are
    posedAt_ = {hub.x, hub.y};
    std::vector<art::StrutPiece> shapes = art::strutPieces(strut, posedAt_);
    for (size_t i = 0; i < shapes.size() && i < pieces_.size(); ++i) {
        if (!pieces_[i]) continue;
        if (reused_[i])
            pieces_[i]->setMesh(std::move(shapes[i].points), triangles_[i]);
        else
            pieces_[i]->setPoints(std::move(shapes[i].points));
    }
}

}  // namespace rl

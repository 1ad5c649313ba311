#pragma once
// A tile of far scenery drawn as flat shapes: the hills, dunes, mountains and
// star fields behind a run. A tile is a few pieces, each of one colour, made of
// bands (the region between two curves, such as a hill from its crest down)
// and polygons (trees, tents, a windmill), in metres: x from the tile's left
// end to its `width`, y up from its foot. The run draws each piece as one mesh
// of triangles; the stage cards and the sprites of the same name paint the
// very same shapes into pictures, so a card shows what the run shows.

#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/pixel_image.hpp"

namespace rl::art {

// Everything between `top` and `bottom` (y up, metres) from x0 to x1.
struct SceneryBand {
    std::function<float(float)> top;
    std::function<float(float)> bottom;
    float x0 = 0.0f, x1 = 0.0f;
};

struct SceneryPiece {
    Rgba colour;
    std::vector<SceneryBand> bands;
    std::vector<std::vector<Vec2>> polygons;  // simple polygons, either winding
};

struct SceneryTile {
    float width = 0.0f;
    std::vector<SceneryPiece> pieces;  // back to front
};

// A piece as triangles: three indices into `points` each.
struct SceneryMesh {
    Rgba colour;
    std::vector<Vec2> points;
    std::vector<int> triangles;
    // Of the piece's bands that run from one end of the tile to the other,
    // the one with the highest low point: across the whole tile it fills
    // everything from `coverFloor` up to `coverTop` (its lowest crest), so an
    // opaque piece hides what lies behind it there. Nothing when
    // `coverTop` <= `coverFloor`.
    float coverTop = 0.0f;
    float coverFloor = 0.0f;
};

// Bands are sampled about every `step` metres, and at both of their ends;
// samples on a straight run of both curves (within a fortieth of a step) are
// left out.
// Bands that run to an end of the tile go on kTileOverlap metres past it.
inline constexpr float kTileOverlap = 0.06f;
std::vector<SceneryMesh> meshesOf(const SceneryTile& tile, float step = 0.25f);

// Where a tile lands in a picture: its foot's left end at `foot` (pixels, y
// down), `pixelsPerMetre` across and up.
struct ScenePlacement {
    Vec2 foot;
    float pixelsPerMetre = 1.0f;
};

// Paints the tile, each colour multiplied by `tint`, anti-aliased. `grow`
// widens every shape by that many pixels, so that specks as small as far
// stars still show in a small picture.
void paintScenery(PixelImage& img, const SceneryTile& tile, const ScenePlacement& at, Rgba tint = {1, 1, 1, 1},
                  float grow = 0.0f);

// A smooth hill line over a tile of `width` metres that starts and ends at
// `edge` metres, level: any two tiles made with this, on one layer, join
// without a step or a kink. `bumps` are the heights of the 1st, 2nd, ...
// rounded hills across the tile (negative for a dip), `lean` leans the hills
// to the left or right.
std::function<float(float)> tileRidge(float width, float edge, std::vector<float> bumps, float lean = 0.0f);

// A small random number source for placing things in a tile: the same seed
// gives the same tile.
class SceneryDice {
public:
    explicit SceneryDice(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    float next();  // 0..1
    float in(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

// Shapes to build tiles from, in tile metres (y up).
std::vector<Vec2> circlePoints(Vec2 centre, float radius, int segments = 12);
std::vector<Vec2> boxPoints(float x0, float y0, float x1, float y1);

}  // namespace rl::art

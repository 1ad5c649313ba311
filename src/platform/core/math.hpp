#pragma once
// Small value types shared by the engine and the game: vectors in world units
// (metres) or canvas pixels, and colours as floats from 0 to 1.

#include <cmath>

namespace rl {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    Vec2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle: top-left corner and size, y down (canvas or
// window pixels, as the user says).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Red, green, blue, alpha, each from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color& p, const Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * (kPi / 180.0f); }
inline float radToDeg(float r) { return r * (180.0f / kPi); }

// An angle in degrees brought into [0, 360), exactly as fmod and the two
// steps after it would bring it. Most angles met are in range or just below
// it; a body's angle from Box2D is not (a wheel turns many times), and fmodf
// of a large angle is slow, so it is done in double: d and 360 q are exact
// there, and so is their difference, which is fmod's result.
inline float normalizeDegrees(float d) {
    if (d >= 0.0f && d < 360.0f) return d;
    float r = d;
    if (!(d > -360.0f && d < 0.0f)) {
        if (std::fabs(d) < 1e15f) {
            const double x = d;
            double e = x - 360.0 * std::trunc(x / 360.0);
            // The quotient may be one off where x / 360 rounds to a whole number.
            if (x > 0.0) {
                if (e < 0.0) e += 360.0;
                if (e >= 360.0) e -= 360.0;
            } else {
                if (e > 0.0) e -= 360.0;
                if (e <= -360.0) e += 360.0;
            }
            r = e == 0.0 ? std::copysign(0.0f, d) : static_cast<float>(e);  // fmod keeps the sign of a zero
        } else {
            r = std::fmod(d, 360.0f);  // also NaN and the infinities
        }
    }
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace rl

// Small value types shared by the engine and the game: 2D and 3D vectors, an
// RGBA colour and a few float helpers. Plain structs with value semantics, so
// they can be tweened, compared and copied freely.
#pragma once

#include <algorithm>
#include <cmath>

namespace vd {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Compares the components exactly, so results computed in different ways may differ in the
    // last bit; mathf::Approximately allows a tolerance.
    constexpr bool operator==(const Vec2&) const = default;
    // Enough for comparing lengths without a square root: (3, 4) gives 25, where Magnitude gives
    // 5.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected; the way back needs xy(),
    // which drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    // Depth counts here and in Distance: (1, 2, 2) gives 9, a length of 3, while its xy() alone is
    // about 2.24 long.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour with components from 0 to 1.
struct Color {
    // The default is opaque white; a transparent start needs Clear().
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Nothing is clamped: Black() - White() gives -1, -1, -1, 0. Blending by a + (b - a) * t
    // towards a darker colour relies on such negative steps.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled too, so White() * 0.5f is a half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not limited to 0 to 1: Lerp(10, 20, 1.5f) gives 25. Pass t through Clamp01 where the result
// must stay between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute: near 1000, neighbouring floats are about 6e-5 apart, so the default
// there accepts only equal values.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace mathf

}  // namespace vd

// A 2D affine map (rotation, scale, shear and translation) from an object's
// local units to window pixels, composed down the object tree by the renderer.
#pragma once

#include <cmath>

#include "platform/Math.h"

namespace vd::sdl {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    // Pixels per local unit along the local x and y axes.
    float ScaleX() const { return std::hypot(a, c); }
    float ScaleY() const { return std::hypot(b, d); }

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float degrees) {
        const float r = degrees * mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    // Position, rotation about z and scale, applied scale first.
    static Affine Local(Vec3 position, float degrees, Vec3 scale) {
        Affine m = Rotate(degrees) * Scale(scale.x, scale.y);
        m.tx = position.x;
        m.ty = position.y;
        return m;
    }
};

}  // namespace vd::sdl

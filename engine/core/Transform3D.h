#pragma once
// Rotations and affine 4×4 matrices for the UI's rectangles, which turn and scale in 3D (a coin
// spins about its vertical axis) but are drawn flat onto the screen.
#include "engine/core/Math.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    // A turn of `degrees` about `axis` (need not be normalised), counter-clockwise looking down the
    // axis towards the origin.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied about z first, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;
    // The Euler angles of the rotation in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // The smallest angle between two rotations, in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// An affine transform; m[row][column], acting on column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    // Translation × rotation × scale.
    static Matrix4x4 TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse of the affine transform; all zeros when it has none (a scale of 0 collapses it).
    Matrix4x4 Inverse() const;
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine

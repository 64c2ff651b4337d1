/*
 * Quaternion and matrix arithmetic for turning, scaling and placing things in 3D. ToMatrix is the
 * hinge: rotating a vector, reading Euler angles and building a TRS matrix each go through its 3×3
 * form. Products apply their right-hand operand first, and angles are degrees outside and radians
 * inside. Input without a usable length or determinant gives a fixed result instead of a division
 * by zero.
 */
#include "engine/core/Transform3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): 725 gives 5, and −90 keeps its sign through fmod, then becomes
// 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The rotation part as a 3×3 matrix, r[row][column].
void ToMatrix(const Quaternion& q, float r[3][3]) {
    // These formulas give a pure rotation for a unit quaternion only. eulerAngles normalises
    // first; the vector product and TRS pass the quaternion as it is.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Magnitude();
    if (length == 0) return Identity();
    const float half = degrees * DegToRad * 0.5f;
    // Dividing by the length normalises the axis: 90° about (0, 2, 0) gives s = 0.7071 / 2, so y
    // and w are both 0.7071.
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    float r[3][3];
    ToMatrix(*this, r);
    return {r[0][0] * v.x + r[0][1] * v.y + r[0][2] * v.z, r[1][0] * v.x + r[1][1] * v.y + r[1][2] * v.z,
            r[2][0] * v.x + r[2][1] * v.y + r[2][2] * v.z};
}

Quaternion Quaternion::Inverse() const {
    // The squared length, so that a quaternion times its inverse is identity even when it is not
    // of unit length.
    const float n = x * x + y * y + z * z + w * w;
    if (n == 0) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::eulerAngles() const {
    float r[3][3];
    ToMatrix(Normalized(), r);
    // The matrix is Ry · Rx · Rz; its row 1, column 2 holds −sin x.
    const float sinX = std::clamp(-r[1][2], -1.0f, 1.0f);
    const float angleX = std::asin(sinX);
    float angleY, angleZ;
    // Since asin stays within ±90°, cos x is positive here and cancels out of both atan2 calls. An
    // x of 100° therefore comes back as (80, 180, 180), the same rotation.
    if (std::abs(sinX) < 0.9999f) {
        angleY = std::atan2(r[0][2], r[2][2]);
        angleZ = std::atan2(r[1][0], r[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all on y.
        angleY = std::atan2(-r[2][0], r[0][0]);
        // At x = 90° only y − z can be recovered: Euler(90, 30, 10) comes back as about (90, 20,
        // 0).
        angleZ = 0;
    }
    return {WrapDegrees(angleX * RadToDeg), WrapDegrees(angleY * RadToDeg), WrapDegrees(angleZ * RadToDeg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion qa = a.Normalized(), qb = b.Normalized();
    // q and −q are the same rotation, so the sign is dropped and the result stays within 0 to
    // 180°. Rounding can lift the dot above 1, where acos gives NaN.
    const float dot = std::abs(qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * RadToDeg;
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale) {
    float r[3][3];
    ToMatrix(rotation, r);
    Matrix4x4 result;
    // Multiplying columns scales before rotating: with an x scale of 2 and 90° about z, (1, 0, 0)
    // lands on (0, 2, 0).
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) result.m[row][col] = r[row][col] * s[col];
    result.m[0][3] = translation.x;
    result.m[1][3] = translation.y;
    result.m[2][3] = translation.z;
    return result;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[row][k] * o.m[k][col];
            result.m[row][col] = sum;
        }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 result;
    // The determinant holds the product of the three scales, so a uniform scale below about 0.0001
    // already counts as collapsed.
    if (std::abs(det) < 1e-12f) {
        for (auto& row : result.m)
            for (float& value : row) value = 0;
        return result;
    }
    const float k = 1.0f / det;
    const float inv[3][3] = {{(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k},
                             {(f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k},
                             {(d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) result.m[row][col] = inv[row][col];
        // The inverse offset passes through the inverted 3×3 part: a scale of 2 with an x offset
        // of 10 gives −(0.5 · 10) = −5, which takes 18 back to 4.
        result.m[row][3] = -(inv[row][0] * m[0][3] + inv[row][1] * m[1][3] + inv[row][2] * m[2][3]);
    }
    return result;
}

}  // namespace engine

/*
 * Converts hex text to colours, Euler degrees to quaternions and back, and a viewing direction to
 * a rotation. EulerToQuat and QuatToEuler rely on the same order, Ry * Rx * Rz, so they must
 * change together.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kestrel {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHexColor(const char* text, size_t length, Color& out) {
    if (length > 0 && text[0] == '#') {
        ++text;
        --length;
    }
    if (length != 6 && length != 8) return false;
    // Alpha stays 1 when only six digits are given. "FF8000" yields 1, 128/255 and 0; out is
    // untouched unless every digit is valid.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < length / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Quat EulerToQuat(const Vec3& e) {
    const Quat qx = glm::angleAxis(e.x * Mathf::Deg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(e.y * Mathf::Deg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(e.z * Mathf::Deg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& qin) {
    // Decompose R = Ry * Rx * Rz. With m = mat3(q) (column-major, m[col][row]):
    // m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y);
    // m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z).
    const Quat q = glm::normalize(qin);
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the value just past 1, where asin returns NaN.
    const float sx = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // As x nears 90 degrees either way, cos(x) nears zero and the atan2 arguments below lose their
    // meaning.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        z = 0.0f;
        // With z at 0 the first column is (cos(y), 0, -sin(y)), which gives y directly.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return Vec3(wrap(x), wrap(y), wrap(z));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    // The negated comparison also catches NaN; an unusable direction gives the identity.
    if (!(len > 1e-6f) || !std::isfinite(len)) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 u = up;
    Vec3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: choose any perpendicular right vector.
        u = std::fabs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        r = glm::cross(u, f);
    }
    r = glm::normalize(r);
    // Recomputed because the given up need not be perpendicular to f.
    u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace kestrel

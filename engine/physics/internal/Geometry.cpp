/*
 * Measures distances between convex shapes, and casts rays and moving shapes against them. A round
 * shape is a core segment from p0 to p1 grown by a radius, so its cases come down to segment
 * tests, while two boxes are compared along separating axes. ShapeDistance picks the routine for a
 * pair, and SweepShape calls it repeatedly as it advances the moving shape. In a Separation the
 * normal points from b towards a, and a negative distance is the depth of an overlap. The
 * functions share no state and work from their arguments.
 */
#include "engine/physics/internal/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrel::physics {

namespace {

// Mostly compared with squared lengths, where kCoreEpsilon is compared with plain lengths; 1e-12
// is 1e-6 squared, so both call the same segments degenerate.
constexpr float kTiny = 1e-12f;
constexpr float kCoreEpsilon = 1e-6f;
// Under a tie, the separating axis of a face wins over an edge axis; it gives steadier normals.
constexpr float kEdgeAxisBias = 1e-3f;

Vec3 AnyPerpendicular(const Vec3& v) {
    const float len = glm::length(v);
    if (len < kCoreEpsilon) return Vec3(0, 1, 0);
    const Vec3 u = v / len;
    // The helper axis must not be nearly parallel to u, or the cross product vanishes. If x and y
    // are both at least 0.57, z can be at most about 0.59, so the z axis will do.
    const Vec3 ax = std::fabs(u.x) < 0.57f ? Vec3(1, 0, 0) : (std::fabs(u.y) < 0.57f ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
    return glm::normalize(glm::cross(u, ax));
}

// A direction to push a out of b when their cores coincide.
Vec3 FallbackNormal(const WorldShape& a, const WorldShape& b) {
    // The midpoints give the most natural direction. When they coincide too, as for two capsules
    // crossing at their middles, the normal of the plane both cores lie in separates them with the
    // shortest push.
    const Vec3 between = (a.p0 + a.p1) * 0.5f - (b.p0 + b.p1) * 0.5f;
    if (glm::length(between) > kCoreEpsilon) return glm::normalize(between);
    const Vec3 da = a.p1 - a.p0;
    const Vec3 db = b.p1 - b.p0;
    const Vec3 c = glm::cross(da, db);
    if (glm::length(c) > kCoreEpsilon) return glm::normalize(c);
    if (glm::length(da) > kCoreEpsilon) return AnyPerpendicular(da);
    if (glm::length(db) > kCoreEpsilon) return AnyPerpendicular(db);
    return Vec3(0, 1, 0);
}

Separation RoundRound(const WorldShape& a, const WorldShape& b) {
    float s = 0, t = 0;
    Vec3 c1, c2;
    ClosestPointsSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t, c1, c2);
    const Vec3 diff = c1 - c2;
    const float c = glm::length(diff);
    Separation out;
    out.normal = c > kCoreEpsilon ? diff / c : FallbackNormal(a, b);
    out.distance = c - a.radius - b.radius;
    out.pointOnA = c1 - out.normal * a.radius;
    out.pointOnB = c2 + out.normal * b.radius;
    // Deep means that a's core, not just its rounded surface, has entered b.
    out.deep = c < b.radius;
    return out;
}

// Works in the box's local space, where the box is centred on the origin and aligned with the
// axes. The normal and the points are turned back to world space at the end.
Separation RoundBox(const WorldShape& a, const WorldShape& b) {
    const Vec3 la = b.ToLocal(a.p0);
    const Vec3 lb = b.ToLocal(a.p1);
    const Vec3 d = lb - la;
    const Vec3& h = b.halfExtents;
    float t = 0;
    const float f = std::sqrt(SegmentBoxDistanceSquared(la, d, h, t));
    Separation out;
    if (f > kCoreEpsilon) {
        const Vec3 q = la + d * t;
        const Vec3 onBox = glm::clamp(q, -h, h);
        out.normal = b.axes * ((q - onBox) / f);
        out.distance = f - a.radius;
        out.pointOnB = b.ToWorld(onBox);
        out.pointOnA = b.ToWorld(q) - out.normal * a.radius;
        out.deep = false;
        return out;
    }
    // The core reaches into the box: leave through the face that needs the shortest push.
    const Vec3 lo = glm::min(la, lb);
    const Vec3 hi = glm::max(la, lb);
    float best = std::numeric_limits<float>::infinity();
    int axis = 1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // To leave through the +h face the lowest end of the core must clear it, through -h the
        // highest. With h = 1 and a core from 0.4 to 0.8, up is 0.6 and down is 1.8, so the push
        // goes up.
        const float up = h[i] - lo[i];
        const float down = hi[i] + h[i];
        if (up < best) {
            best = up;
            axis = i;
            sign = 1.0f;
        }
        if (down < best) {
            best = down;
            axis = i;
            sign = -1.0f;
        }
    }
    Vec3 deepest = sign > 0 ? (la[axis] <= lb[axis] ? la : lb) : (la[axis] >= lb[axis] ? la : lb);
    Vec3 onFace = glm::clamp(deepest, -h, h);
    onFace[axis] = sign * h[axis];
    out.normal = b.axes[axis] * sign;
    // The radius is added because the rounded surface must clear the face as well, not only the
    // core.
    out.distance = -(best + a.radius);
    out.pointOnB = b.ToWorld(onFace);
    out.pointOnA = b.ToWorld(deepest) - out.normal * a.radius;
    out.deep = true;
    return out;
}

// Separating axis test over the three face axes of each box and the nine cross products of their
// edges. The largest separation wins: positive means apart, negative is the shallowest overlap.
// For boxes apart it can be less than the true gap: aligned boxes with gaps of 3 and 4 on two axes
// give about 4, not 5.
Separation BoxBox(const WorldShape& a, const WorldShape& b, float farEnough) {
    const Vec3 d = b.center - a.center;
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    float r[3][3];
    float ar[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The small addition keeps rounding from making a projected extent too short when axes
            // are nearly parallel.
            ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    }
    float best = -std::numeric_limits<float>::infinity();
    Vec3 bestAxis(0, 1, 0);
    float bestProj = 0;
    auto consider = [&](const Vec3& axis, float sep, float proj, bool edge) {
        if (sep > best + (edge ? kEdgeAxisBias : 0.0f)) {
            best = sep;
            bestAxis = axis;
            bestProj = proj;
        }
    };
    for (int i = 0; i < 3; ++i) {
        const float proj = glm::dot(d, a.axes[i]);
        const float rb = hb.x * ar[i][0] + hb.y * ar[i][1] + hb.z * ar[i][2];
        consider(a.axes[i], std::fabs(proj) - ha[i] - rb, proj, false);
    }
    for (int j = 0; j < 3; ++j) {
        const float proj = glm::dot(d, b.axes[j]);
        const float ra = ha.x * ar[0][j] + ha.y * ar[1][j] + ha.z * ar[2][j];
        consider(b.axes[j], std::fabs(proj) - ra - hb[j], proj, false);
    }
    // The distance is the largest separation over the axes: a face axis this far apart already
    // settles that the caller does not care how far.
    if (best >= farEnough) {
        // Only the distance is filled in here, so a caller that passes farEnough must not read the
        // normal or the points once the distance reaches it.
        Separation out;
        out.distance = best;
        return out;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(axis);
            // Nearly parallel edges have no usable cross product, and the face axes already cover
            // that direction.
            if (len < 1e-4f) continue;
            axis /= len;
            float ra = 0, rb = 0;
            for (int k = 0; k < 3; ++k) {
                ra += ha[k] * std::fabs(glm::dot(a.axes[k], axis));
                rb += hb[k] * std::fabs(glm::dot(b.axes[k], axis));
            }
            const float proj = glm::dot(d, axis);
            consider(axis, std::fabs(proj) - ra - rb, proj, true);
        }
    }
    Separation out;
    out.distance = best;
    // d points from a to b; the normal points from b to a.
    out.normal = bestProj > 0 ? -bestAxis : bestAxis;
    // The contact on a: the average of its corners that reach furthest towards b.
    float maxReach = -std::numeric_limits<float>::infinity();
    float reach[8];
    Vec3 corners[8];
    for (int k = 0; k < 8; ++k) {
        // The three low bits of k choose the signs, so k from 0 to 7 visits each corner once.
        const Vec3 local((k & 1) ? ha.x : -ha.x, (k & 2) ? ha.y : -ha.y, (k & 4) ? ha.z : -ha.z);
        corners[k] = a.ToWorld(local);
        reach[k] = -glm::dot(corners[k], out.normal);
        maxReach = std::max(maxReach, reach[k]);
    }
    // The tolerance grows with the box so that a slightly tilted face still counts all four
    // corners. That puts the contact at the middle of a face or edge instead of jumping between
    // corners.
    const float tolerance = 1e-3f + 1e-3f * (ha.x + ha.y + ha.z);
    Vec3 sum(0.0f);
    int count = 0;
    for (int k = 0; k < 8; ++k) {
        if (reach[k] >= maxReach - tolerance) {
            sum += corners[k];
            ++count;
        }
    }
    out.pointOnA = sum / static_cast<float>(std::max(count, 1));
    out.pointOnB = out.pointOnA - out.normal * best;
    const Vec3 centerInB = glm::abs(b.ToLocal(a.center));
    out.deep = centerInB.x <= hb.x && centerInB.y <= hb.y && centerInB.z <= hb.z;
    return out;
}

// Solves for the nearer crossing; dir must have unit length, as the quadratic leaves out its
// square. From 5 away with radius 1, b is -5 and cc is 24, so t is 4. An origin inside gives a
// negative t and no hit.
bool RaySphere(const Vec3& o, const Vec3& dir, const Vec3& c, float radius, float& t) {
    const Vec3 oc = o - c;
    const float b = glm::dot(oc, dir);
    const float cc = glm::dot(oc, oc) - radius * radius;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kTiny) return a;
    const float t = Mathf::Clamp01(glm::dot(p - a, ab) / len2);
    return a + ab * t;
}

// Solves for the closest points of the infinite lines, clamps s to its segment and derives t from
// it. If t falls outside 0 to 1 it is clamped, and s is worked out again for that end. Segments of
// no length are handled first, to avoid dividing by zero.
void ClosestPointsSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t,
                                 Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        s = 0;
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            t = 0;
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel lines have no single answer, so s starts at 0 and the clamping of t
            // corrects it. For (0,0) to (4,0) against (3,1) to (5,1), t comes out as -1.5, is
            // clamped to 0, and s becomes 0.75: the points (3,0) and (3,1).
            s = denom > 1e-9f * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Here a and d are the start and the full span of the segment in the box's local space, and tOut
// is the fraction of d nearest the box. Zero means the segment touches or enters the box.
float SegmentBoxDistanceSquared(const Vec3& a, const Vec3& d, const Vec3& h, float& tOut) {
    // The squared distance is convex and piecewise quadratic in t, with breaks where the segment
    // crosses a face plane: minimise each piece in closed form and keep the best.
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kTiny) continue;
        for (float side : {-1.0f, 1.0f}) {
            const float t = (side * h[i] - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    // The crossings were added axis by axis, and the pieces below need them in order. Two ends and
    // at most six crossings fill the eight places.
    std::sort(ts, ts + n);
    auto distanceAt = [&](float t) {
        const Vec3 q = a + d * t;
        const Vec3 out = glm::max(glm::abs(q) - h, Vec3(0.0f));
        return glm::dot(out, out);
    };
    float best = distanceAt(0.0f);
    tOut = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k];
        const float t1 = ts[k + 1];
        // No face plane is crossed within a piece, so its middle tells which side of each slab the
        // whole piece lies on.
        const float mid = 0.5f * (t0 + t1);
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + mid * d[i];
            float c;
            if (x > h[i]) {
                c = a[i] - h[i];
            } else if (x < -h[i]) {
                c = a[i] + h[i];
            } else {
                continue;
            }
            num += c * d[i];
            den += d[i] * d[i];
        }
        // A zero den means the distance is constant over the piece, so its start serves as well as
        // any other point.
        const float t = den > kTiny ? Mathf::Clamp(-num / den, t0, t1) : t0;
        const float v = distanceAt(t);
        if (v < best) {
            best = v;
            tOut = t;
        }
    }
    const float atEnd = distanceAt(1.0f);
    if (atEnd < best) {
        best = atEnd;
        tOut = 1.0f;
    }
    return best;
}

Separation ShapeDistance(const WorldShape& a, const WorldShape& b, float farEnough) {
    if (a.IsRound() && b.IsRound()) return RoundRound(a, b);
    if (a.IsRound()) return RoundBox(a, b);
    if (b.IsRound()) {
        // RoundBox wants the round shape first. Swapping the arguments reverses the normal and
        // exchanges the points, so both are put back in the caller's order.
        const Separation s = RoundBox(b, a);
        Separation out;
        out.distance = s.distance;
        out.normal = -s.normal;
        out.pointOnA = s.pointOnB;
        out.pointOnB = s.pointOnA;
        out.deep = s.deep;
        return out;
    }
    return BoxBox(a, b, farEnough);
}

Aabb ShapeBounds(const WorldShape& s) {
    if (s.IsRound()) {
        const Vec3 r(s.radius);
        return {glm::min(s.p0, s.p1) - r, glm::max(s.p0, s.p1) + r};
    }
    // Each world axis gets the sum of the box axes' absolute shares. A cube with half extents of 1
    // turned 45 degrees about y reaches about 1.41 along x and z.
    const Vec3 e = glm::abs(s.axes[0]) * s.halfExtents.x + glm::abs(s.axes[1]) * s.halfExtents.y +
                   glm::abs(s.axes[2]) * s.halfExtents.z;
    return {s.center - e, s.center + e};
}

// Checks every field whatever the shape's type, so the ones a type does not use must hold finite
// values too.
bool ShapeIsFinite(const WorldShape& s) {
    return Mathf::IsFinite(s.center) && Mathf::IsFinite(s.p0) && Mathf::IsFinite(s.p1) &&
           Mathf::IsFinite(s.halfExtents) && std::isfinite(s.radius) && Mathf::IsFinite(s.axes[0]) &&
           Mathf::IsFinite(s.axes[1]) && Mathf::IsFinite(s.axes[2]);
}

// The shape counts as solid: a point inside it is its own closest point.
Vec3 ClosestPointOnShape(const WorldShape& s, const Vec3& p) {
    if (s.IsRound()) {
        const Vec3 core = ClosestPointOnSegment(s.p0, s.p1, p);
        const Vec3 d = p - core;
        const float len = glm::length(d);
        if (len <= s.radius) return p;
        return core + d * (s.radius / len);
    }
    return s.ToWorld(glm::clamp(s.ToLocal(p), -s.halfExtents, s.halfExtents));
}

// The first surface met along dir, which must have unit length. An origin inside the shape is no
// hit, and distance and normal are written only on a hit.
bool RaycastShape(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                  Vec3& normal) {
    if (s.type == ShapeType::Box) {
        const Vec3 o = s.ToLocal(origin);
        const Vec3 d = glm::transpose(s.axes) * dir;
        const Vec3& h = s.halfExtents;
        if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
        float tmin = -std::numeric_limits<float>::infinity();
        float tmax = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these two faces never crosses them: it misses if it starts outside
            // the slab, otherwise this axis sets no limit.
            if (std::fabs(d[i]) < kTiny) {
                if (std::fabs(o[i]) > h[i]) return false;
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i];
            float t2 = (h[i] - o[i]) / d[i];
            // Entering through the -h face when moving up the axis, through +h otherwise.
            const float faceSign = d[i] > 0 ? -1.0f : 1.0f;
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = faceSign;
            }
            tmax = std::min(tmax, t2);
            // The ray is inside the box only while it is inside all three slabs, from the latest
            // entry to the earliest exit. Entering one after leaving another is a miss.
            if (tmin > tmax) return false;
        }
        if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
        distance = tmin;
        normal = s.axes[axis] * sign;
        return true;
    }
    const float r = s.radius;
    if (glm::length(origin - ClosestPointOnSegment(s.p0, s.p1, origin)) <= r) return false;
    float best = std::numeric_limits<float>::infinity();
    const Vec3 ba = s.p1 - s.p0;
    const float baba = glm::dot(ba, ba);
    if (baba > kTiny) {
        // The cylinder between the caps.
        const Vec3 oa = origin - s.p0;
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(dir, oa);
        const float oaoa = glm::dot(oa, oa);
        const float qa = baba - bard * bard;
        // For a unit dir, qa falls to zero as the ray becomes parallel to the core. Such a ray can
        // only enter through a cap, so the division by qa is skipped.
        if (qa > 1e-9f * baba) {
            const float qb = baba * rdoa - baoa * bard;
            const float qc = baba * oaoa - baoa * baoa - r * r * baba;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float y = baoa + t * bard;
                // y is the hit's position along the core scaled by its length, so only hits
                // between the two ends count. Beyond them the cap spheres decide.
                if (t >= 0 && y > 0 && y < baba) best = t;
            }
        }
    }
    float t = 0;
    if (RaySphere(origin, dir, s.p0, r, t)) best = std::min(best, t);
    if (baba > kTiny && RaySphere(origin, dir, s.p1, r, t)) best = std::min(best, t);
    if (!(best <= maxDistance)) return false;
    distance = best;
    const Vec3 point = origin + dir * best;
    const Vec3 out = point - ClosestPointOnSegment(s.p0, s.p1, point);
    const float len = glm::length(out);
    normal = len > kCoreEpsilon ? out / len : -dir;
    return true;
}

// Moves the shape along delta until it is skin away from the other, and gives the stop as a
// fraction of delta. Moving 2 straight towards a face 1 away with a skin of 0.1, the gap is 0.9,
// closing is 2 and t becomes 0.45.
bool SweepShape(const WorldShape& moving, const Vec3& delta, const WorldShape& other, float skin, SweepHit& hit) {
    const float length = glm::length(delta);
    if (length < 1e-7f) return false;
    // The distance between two convex shapes under translation is convex in t, so a Newton
    // step from below never passes the contact (conservative advancement).
    constexpr float kTolerance = 1e-5f;
    const float minClosing = 1e-4f * length;
    float t = 0.0f;
    Separation sep;
    for (int iteration = 0; iteration < 40; ++iteration) {
        sep = ShapeDistance(moving.Translated(delta * t), other);
        const float closing = -glm::dot(delta, sep.normal);
        const float gap = sep.distance - skin;
        if (gap <= kTolerance) {
            // A shape already within the skin is stopped only if it moves closer. Without this,
            // one resting on a surface could neither slide along it nor leave.
            if (closing <= minClosing) return false;
            hit.fraction = t;
            hit.contact = sep;
            return true;
        }
        // The distance is convex along the path, so once it has stopped shrinking it will not
        // shrink later.
        if (closing <= minClosing) return false;
        t += gap / closing;
        if (t > 1.0f) return false;
    }
    // Slow convergence still counts as a hit, which stops the move short instead of letting it
    // through. The contact was measured just before the last advance of t.
    hit.fraction = t;
    hit.contact = sep;
    return true;
}

}  // namespace kestrel::physics

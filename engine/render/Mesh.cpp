/*
 * Builds triangle meshes, either from a caller's vertices or as primitives made from dimensions. A
 * primitive cleans its parameters, forms a text key from them and asks the cache, which runs the
 * generator when no live mesh has that key. Generators add vertices with normals to a Geometry,
 * which drops flat triangles and sets the winding from those normals. Create takes the other path:
 * it checks the data, fills in what was left empty and makes a new mesh on each call. Both paths
 * end in the private constructor, which completes the submeshes, computes the bounds and assigns
 * the id.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace kestrel {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Ids start at 1, so 0 can stand for no mesh. The counter is atomic because Create reaches it
// without holding a lock.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Cleans a dimension before it goes into a cache key: NaN or infinity gives the fallback, a
// negative value gives 0. Dim(-3, 1) is 0 and Dim(NaN, 1) is 1.
float Dim(float value, float fallback) { return std::isfinite(value) ? std::max(value, 0.0f) : fallback; }

// Collects vertices and triangles; every triangle is wound to face the way its corners'
// normals point, so the generators need not track winding by hand.
struct Geometry {
    MeshData data;

    // Returns the index of the new vertex. The three lists grow together, so one index is valid in
    // all of them.
    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        data.positions.push_back(p);
        data.normals.push_back(n);
        data.uvs.push_back(uv);
        return static_cast<std::uint32_t>(data.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3& pa = data.positions[a];
        const Vec3 ab = data.positions[b] - pa;
        const Vec3 ac = data.positions[c] - pa;
        // The squared length of the cross product is |ab|² |ac|² sin² of the angle between them,
        // so the test below drops triangles whose sine is at most about 1e-6. Being relative, it
        // treats a tiny primitive like a large one, and the equality also catches edges of zero
        // length.
        const Vec3 face = glm::cross(ab, ac);
        // Zero-area triangles (at the poles, or of a zero-size primitive) are left out.
        if (glm::dot(face, face) <= 1e-12f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
        // The sum need not be normalised, since only the sign of the dot product counts. Swapping
        // two corners reverses the cross product and so turns the triangle round.
        const Vec3 n = data.normals[a] + data.normals[b] + data.normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // The corners must follow the outline in either direction; the quad is split along a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Quads between rows of a (rows x columns) vertex grid starting at `first`.
    void Grid(std::uint32_t first, int rows, int columns) {
        // There is one cell fewer than vertices each way: 3 rows of 5 columns give 2 x 4 quads.
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const auto at = [&](int rr, int cc) { return first + static_cast<std::uint32_t>(rr * columns + cc); };
                Quad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
            }
        }
    }
};

// Rows of latitude rings: each row is (height, ring radius, normal y, normal radial).
struct Row {
    float y, radius, ny, nr;
};

// Sweeps a profile around the Y axis. The rows must not be empty and must run from top to bottom,
// because the first and last heights give the span for v, which is 1 at the top and 0 at the
// bottom. A profile without height gets v 0 throughout.
void Revolve(Geometry& g, const std::vector<Row>& rows, int segments) {
    const auto first = static_cast<std::uint32_t>(g.data.positions.size());
    const float top = rows.front().y;
    const float span = rows.front().y - rows.back().y;
    for (const Row& row : rows) {
        // The ring is closed with a second vertex at the starting angle, because the seam needs u
        // 0 on one side and u 1 on the other. This is why the grid has segments + 1 columns.
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(phi);
            const float sn = std::sin(phi);
            const float v = span > 0.0f ? 1.0f - (top - row.y) / span : 0.0f;
            g.Vertex(Vec3(row.radius * c, row.y, row.radius * sn), Vec3(row.nr * c, row.ny, row.nr * sn),
                     Vec2(static_cast<float>(s) / static_cast<float>(segments), v));
        }
    }
    g.Grid(first, static_cast<int>(rows.size()), segments + 1);
}

// Facing is 1 for up or -1 for down; it becomes the normal, from which Triangle derives the
// winding. The disc has its own rim vertices, since sharing those of a side wall would smooth the
// edge between them.
void Disc(Geometry& g, float y, float radius, float facing, int segments) {
    const Vec3 n(0.0f, facing, 0.0f);
    const std::uint32_t centre = g.Vertex(Vec3(0.0f, y, 0.0f), n, Vec2(0.5f));
    const auto first = static_cast<std::uint32_t>(g.data.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
        g.Vertex(Vec3(radius * std::cos(phi), y, radius * std::sin(phi)), n,
                 Vec2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
    }
    for (int s = 0; s < segments; ++s) g.Triangle(centre, first + s, first + s + 1);
}

// Primitives of the same dimensions share one mesh while anything uses it. The cache holds
// them weakly, so a level's shapes go when its objects do and the process does not keep every
// size it has ever built; expired entries are swept once they outnumber the live ones.
std::shared_ptr<const Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<const Mesh>()>& make) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<const Mesh>> cache;
    static std::size_t sweepAt = 256;
    // The lock is held while make runs, so two threads asking for the same key cannot both build
    // it. For the same reason make must not call a cached primitive itself, as this mutex cannot
    // be locked twice by one thread.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) {
        // An expired entry falls through and is overwritten with a freshly made mesh.
        if (auto mesh = it->second.lock()) return mesh;
    }
    auto mesh = make();
    cache[key] = mesh;
    // The limit follows the number of live entries: if 200 of 256 survive the sweep, the next
    // comes at 400; if 100 survive, it stays at 256. This spreads the cost of scanning the map
    // over many insertions.
    if (cache.size() >= sweepAt) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        sweepAt = std::max<std::size_t>(256, cache.size() * 2);
    }
    return mesh;
}

}  // namespace

// Checks nothing itself: indices and sizes must already be consistent, as Create ensures for a
// caller's data.
Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)), id_(NextMeshId()) {
    if (data_.submeshes.empty()) data_.submeshes.push_back({0, static_cast<std::uint32_t>(data_.indices.size())});
    // The box grows from the first vertex, not from zero, so a mesh far from the origin does not
    // get bounds that reach back to it. Without vertices the bounds keep their default.
    if (!data_.positions.empty()) {
        Vec3 lo = data_.positions.front();
        Vec3 hi = lo;
        for (const Vec3& p : data_.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
}

// The checks run in order and stop at the first problem, since each loop also requires that none
// has been found. Nothing is filled in until all have passed.
std::shared_ptr<const Mesh> Mesh::Create(std::string name, MeshData data, std::string* error) {
    std::string problem;
    const std::size_t n = data.positions.size();
    if (!data.normals.empty() && data.normals.size() != n) {
        problem = fmt::format("{} normals for {} positions", data.normals.size(), n);
    } else if (!data.uvs.empty() && data.uvs.size() != n) {
        problem = fmt::format("{} uvs for {} positions", data.uvs.size(), n);
    } else if (data.indices.size() % 3 != 0) {
        problem = fmt::format("{} indices do not make whole triangles", data.indices.size());
    }
    for (std::size_t i = 0; problem.empty() && i < n; ++i) {
        if (!Mathf::IsFinite(data.positions[i])) problem = fmt::format("position {} is not a number", i);
    }
    for (std::size_t i = 0; problem.empty() && i < data.indices.size(); ++i) {
        if (data.indices[i] >= n) problem = fmt::format("index {} is {}, past the {} vertices", i, data.indices[i], n);
    }
    for (std::size_t i = 0; problem.empty() && i < data.submeshes.size(); ++i) {
        const SubMesh& s = data.submeshes[i];
        // The sum is widened first because two 32-bit values could wrap round: a start of
        // 4294967295 with a count of 3 would become 2 and seem to fit.
        if (static_cast<std::size_t>(s.indexStart) + s.indexCount > data.indices.size() || s.indexCount % 3 != 0) {
            problem = fmt::format("submesh {} ({} + {}) is not whole triangles of the {} indices", i, s.indexStart,
                                  s.indexCount, data.indices.size());
        }
    }
    if (!problem.empty()) {
        const std::string message = fmt::format("mesh '{}': {}", name, problem);
        Log::Error("{}", message);
        if (error) *error = message;
        return nullptr;
    }
    if (data.uvs.empty()) data.uvs.assign(n, Vec2(0.0f));
    if (data.normals.empty()) {
        // Smooth normals, each face weighted by its area.
        data.normals.assign(n, Vec3(0.0f));
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const std::uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
            // The cross product is left at its full length, twice the triangle's area, and that is
            // what weights the sum. Its direction follows the corner order, so the caller's
            // winding decides which way the normals point.
            const Vec3 face = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
            data.normals[a] += face;
            data.normals[b] += face;
            data.normals[c] += face;
        }
        for (Vec3& v : data.normals) {
            const float len = glm::length(v);
            // A vertex that no triangle uses, or whose faces cancel out, has no direction to
            // normalise and gets straight up instead.
            v = len > 0.0f ? v / len : Vec3(0.0f, 1.0f, 0.0f);
        }
    }
    // Clearing the text lets a caller reuse one string over several calls without reading an old
    // message.
    if (error) error->clear();
    return std::shared_ptr<const Mesh>(new Mesh(std::move(name), std::move(data)));
}

// Each face has four vertices of its own, 24 in all, because the three faces meeting at a corner
// need different normals there.
std::shared_ptr<const Mesh> Mesh::Box(const Vec3& size) {
    const Vec3 s(Dim(size.x, 1.0f), Dim(size.y, 1.0f), Dim(size.z, 1.0f));
    // The key uses the cleaned sizes, so inputs that lead to the same box share it. The shape's
    // name in front keeps different primitives with equal numbers apart.
    return Cached(fmt::format("box {} {} {}", s.x, s.y, s.z), [s] {
        Geometry g;
        const Vec3 h = s * 0.5f;
        const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {1.0f, -1.0f}) {
                const Vec3 n = axes[axis] * sign;
                // The two axes after the normal's, wrapping round, span the face: for Y they are Z
                // and X.
                const Vec3 u = axes[(axis + 1) % 3];
                const Vec3 v = axes[(axis + 2) % 3];
                const std::uint32_t first = static_cast<std::uint32_t>(g.data.positions.size());
                const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (const auto& c : corners) {
                    // The corner of a cube from -1 to 1 is scaled by the half size per axis. For
                    // size (2, 4, 6), the first corner of the +X face is (1, -1, -1) times (1, 2,
                    // 3), which is (1, -2, -3).
                    g.Vertex((n + u * c[0] + v * c[1]) * h, n, Vec2(0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]));
                }
                g.Quad(first, first + 1, first + 2, first + 3);
            }
        }
        return std::shared_ptr<const Mesh>(new Mesh("Box", std::move(g.data)));
    });
}

// The profile runs from the top pole to the bottom one in equal angles. The defaults give 13 rows
// of 17 vertices, 221 in all. The lower limits of 3 segments and 2 rings are the least that still
// enclose a volume.
std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    const float r = Dim(radius, 0.5f);
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 128);
    return Cached(fmt::format("sphere {} {} {}", r, segments, rings), [=] {
        Geometry g;
        std::vector<Row> rows;
        for (int i = 0; i <= rings; ++i) {
            const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
            rows.push_back({r * std::cos(theta), r * std::sin(theta), std::cos(theta), std::sin(theta)});
        }
        Revolve(g, rows, segments);
        return std::shared_ptr<const Mesh>(new Mesh("Sphere", std::move(g.data)));
    });
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float r = Dim(radius, 0.5f);
    const float h = Dim(height, 2.0f);
    segments = std::clamp(segments, 3, 256);
    return Cached(fmt::format("cylinder {} {} {}", r, h, segments), [=] {
        Geometry g;
        // The wall needs just two rows with level normals, top first as Revolve expects. The caps
        // come separately, with their own vertical normals.
        Revolve(g, {{h * 0.5f, r, 0.0f, 1.0f}, {-h * 0.5f, r, 0.0f, 1.0f}}, segments);
        Disc(g, h * 0.5f, r, 1.0f, segments);
        Disc(g, -h * 0.5f, r, -1.0f, segments);
        return std::shared_ptr<const Mesh>(new Mesh("Cylinder", std::move(g.data)));
    });
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    const float r = Dim(radius, 0.5f);
    // Raising the height to at least two radii keeps the straight part from going negative. Radius
    // 1 with height 1 becomes height 2, a plain sphere.
    const float h = std::max(Dim(height, 2.0f), 2.0f * r);
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 1, 64);
    return Cached(fmt::format("capsule {} {} {} {}", r, h, segments, rings), [=] {
        Geometry g;
        // Half the length of the straight part, which is also the height of each half sphere's
        // centre. By default it is 1 - 0.5 = 0.5, so the tips lie at 0.5 + 0.5 = 1 and -1.
        const float half = h * 0.5f - r;
        std::vector<Row> rows;
        for (int i = 0; i <= rings; ++i) {
            const float theta = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
            rows.push_back({half + r * std::cos(theta), r * std::sin(theta), std::cos(theta), std::sin(theta)});
        }
        // The angle goes on from the equator to the bottom pole. The equator appears in both
        // loops, once at each end of the straight part, and the quads between those two rows form
        // the cylindrical wall.
        for (int i = 0; i <= rings; ++i) {
            const float theta = 0.5f * Mathf::PI * (1.0f + static_cast<float>(i) / static_cast<float>(rings));
            rows.push_back({-half + r * std::cos(theta), r * std::sin(theta), std::cos(theta), std::sin(theta)});
        }
        Revolve(g, rows, segments);
        return std::shared_ptr<const Mesh>(new Mesh("Capsule", std::move(g.data)));
    });
}

// Vertices run row by row along X, then Z, the layout Grid expects. With 10 subdivisions there are
// 11 x 11 = 121 vertices and 200 triangles.
std::shared_ptr<const Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    const float w = Dim(width, 10.0f);
    const float d = Dim(depth, 10.0f);
    subdivisions = std::clamp(subdivisions, 1, 256);
    return Cached(fmt::format("plane {} {} {}", w, d, subdivisions), [=] {
        Geometry g;
        for (int z = 0; z <= subdivisions; ++z) {
            for (int x = 0; x <= subdivisions; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
                const float v = static_cast<float>(z) / static_cast<float>(subdivisions);
                g.Vertex(Vec3((u - 0.5f) * w, 0.0f, (v - 0.5f) * d), Vec3(0, 1, 0), Vec2(u, v));
            }
        }
        g.Grid(0, subdivisions + 1, subdivisions + 1);
        return std::shared_ptr<const Mesh>(new Mesh("Plane", std::move(g.data)));
    });
}

std::shared_ptr<const Mesh> Mesh::Quad(float width, float height) {
    const float w = Dim(width, 1.0f);
    const float h = Dim(height, 1.0f);
    return Cached(fmt::format("quad {} {}", w, h), [=] {
        Geometry g;
        const Vec3 n(0, 0, -1);
        g.Vertex(Vec3(-w * 0.5f, -h * 0.5f, 0), n, Vec2(0, 0));
        g.Vertex(Vec3(w * 0.5f, -h * 0.5f, 0), n, Vec2(1, 0));
        g.Vertex(Vec3(w * 0.5f, h * 0.5f, 0), n, Vec2(1, 1));
        g.Vertex(Vec3(-w * 0.5f, h * 0.5f, 0), n, Vec2(0, 1));
        // In this order the corners would face +Z; the normals point to -Z, so Triangle reverses
        // both halves.
        g.Quad(0, 1, 2, 3);
        return std::shared_ptr<const Mesh>(new Mesh("Quad", std::move(g.data)));
    });
}

std::shared_ptr<const Mesh> Mesh::Cone(float radius, float height, int segments) {
    const float r = Dim(radius, 0.5f);
    const float h = Dim(height, 1.0f);
    segments = std::clamp(segments, 3, 256);
    return Cached(fmt::format("cone {} {} {}", r, h, segments), [=] {
        Geometry g;
        // The side leans back by the slope: outward (h, r) in the (radial, up) plane.
        const float slope = std::sqrt(h * h + r * r);
        // Radius 3 and height 4 give a slope of 5 and a normal of 0.8 outward and 0.6 up. When
        // both are 0 the division is avoided with a level normal.
        const float nr = slope > 0.0f ? h / slope : 1.0f;
        const float ny = slope > 0.0f ? r / slope : 0.0f;
        for (int s = 0; s < segments; ++s) {
            const float a0 = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 = kTwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            // The tip takes its normal from the middle of the face, while the base corners use
            // their own angles. Neighbouring faces therefore agree along the base and the side
            // looks round there.
            const float am = 0.5f * (a0 + a1);
            const auto normal = [&](float a) { return Vec3(nr * std::cos(a), ny, nr * std::sin(a)); };
            const float u0 = static_cast<float>(s) / static_cast<float>(segments);
            const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            const std::uint32_t b0 = g.Vertex(Vec3(r * std::cos(a0), -h * 0.5f, r * std::sin(a0)), normal(a0),
                                              Vec2(u0, 0));
            const std::uint32_t b1 = g.Vertex(Vec3(r * std::cos(a1), -h * 0.5f, r * std::sin(a1)), normal(a1),
                                              Vec2(u1, 0));
            // One tip vertex per face, so each face's tip has that face's normal.
            const std::uint32_t tip = g.Vertex(Vec3(0, h * 0.5f, 0), normal(am), Vec2(0.5f * (u0 + u1), 1));
            g.Triangle(b0, b1, tip);
        }
        Disc(g, -h * 0.5f, r, -1.0f, segments);
        return std::shared_ptr<const Mesh>(new Mesh("Cone", std::move(g.data)));
    });
}

// Theta goes around the ring and phi around the tube, and both repeat their first vertex at the
// end for the uv seam: 25 x 9 = 225 vertices by default. Phi 0 is the outermost line, at radius
// 0.5 + 0.15 = 0.65, and half a turn on is the innermost, at 0.35.
std::shared_ptr<const Mesh> Mesh::Torus(float radius, float tubeRadius, int segments, int sides) {
    const float big = Dim(radius, 0.5f);
    const float small = Dim(tubeRadius, 0.15f);
    segments = std::clamp(segments, 3, 256);
    sides = std::clamp(sides, 3, 128);
    return Cached(fmt::format("torus {} {} {} {}", big, small, segments, sides), [=] {
        Geometry g;
        for (int s = 0; s <= segments; ++s) {
            const float theta = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            for (int t = 0; t <= sides; ++t) {
                const float phi = kTwoPi * static_cast<float>(t) / static_cast<float>(sides);
                const Vec3 n(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
                const Vec3 centre(big * std::cos(theta), 0.0f, big * std::sin(theta));
                // The normal is a unit vector from the tube's centre line, so scaling it by the
                // tube radius gives the surface point directly.
                g.Vertex(centre + n * small, n,
                         Vec2(static_cast<float>(s) / static_cast<float>(segments),
                              static_cast<float>(t) / static_cast<float>(sides)));
            }
        }
        g.Grid(0, segments + 1, sides + 1);
        return std::shared_ptr<const Mesh>(new Mesh("Torus", std::move(g.data)));
    });
}

}  // namespace kestrel

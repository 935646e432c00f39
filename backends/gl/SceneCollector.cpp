/*
 * Turns the render world, as one camera sees it, into a SceneFrame of instanced mesh batches and a
 * list of quads. Collect culls the renderers, writes one instance per submesh to a scratch list
 * and sorts light index items into opaque, transparent and caster lists. Group then copies the
 * instances into the frame so that each batch is one contiguous range. Shared swaps boxes, spheres
 * and cylinders for unit shapes, which lets differently sized ones join a batch. Blob shadows,
 * sprites and particles are appended to the quads in that order.
 */
#include "backends/gl/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/AtlasCache.h"
#include "backends/gl/FigurePose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrel {

namespace {

const Color kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};
const Color kBlobShadow{0.05f, 0.04f, 0.1f, 0.38f};
constexpr float kCoinTurnsPerSecond = 0.55f;
constexpr float kCoinBob = 0.08f;
// Figure parts thinner than this on screen are drawn with fewer facets.
constexpr float kCoarseBelowPixels = 24.0f;

// A coin's spin and bob, drawn about its own origin; the game's transform stays as it is.
Mat4 SpinAndBob(const Mat4& model) {
    const Vec3 at(model[3]);
    // Neighbours turn out of step, so a row of coins ripples.
    const float phase = at.x * 0.7f + at.z * 0.37f;
    const float t = Time::time();
    // The phase is an offset in turns like the time term, and the last factor makes radians: at t
    // = 2 and phase 0 the coin has made 1.1 turns.
    const float angle = (t * kCoinTurnsPerSecond + phase * 0.16f) * 6.2831853f;
    const float bob = std::sin(t * 3.0f + phase) * kCoinBob;
    Mat4 spin = glm::rotate(Mat4(1.0f), angle, Vec3(0.0f, 1.0f, 0.0f));
    // The translation is left out here and put back below; otherwise the coin would orbit the
    // world's origin. With the spin on the left, a tilted coin still turns about the world's
    // vertical axis.
    Mat4 out = spin * Mat4(glm::mat3(model));
    out[3] = Vec4(at + Vec3(0.0f, bob, 0.0f), 1.0f);
    return out;
}

// The six clip planes of a view-projection matrix, each facing inwards. They are not normalised,
// which is fine as long as just the sign of a distance is used.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& m) {
        // glm stores columns, so a row is gathered across them. Clip space keeps -w <= x <= w,
        // hence row 3 plus or minus each other row is non-negative inside.
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Rejects a box that lies wholly behind one plane. A box near a corner of the frustum can pass
    // without being in view, which costs a draw but loses nothing.
    bool Visible(const Vec3& center, const Vec3& extents) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            // How far the box reaches along the normal. With normal (1, 0, 0), w = 10 and an
            // extent of 2, a centre at x = -11 gives 1 and stays, while -13 gives -1 and is
            // dropped.
            const float r = glm::dot(extents, glm::abs(n));
            if (glm::dot(n, center) + p.w + r < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace

// Batches hold offsets into `instances`, so they have to be emptied together with it.
void SceneFrame::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    quads.Clear();
    drawnRenderers = 0;
    culledRenderers = 0;
    particles = 0;
}

namespace {

// The shader features an instance's look needs: ground-like surfaces are patterned, figures,
// coins and shiny things highlighted, sprites on a mesh textured.
enum Feature : unsigned { kPatterned = 1u, kHighlighted = 2u, kTextured = 4u };

unsigned FeaturesOf(const MeshInstance& instance) {
    // Undoes the packing in Collect, where the alpha is 4 times the look plus two flag bits. An
    // alpha of 15 becomes 15.5, then 15, and 15 / 4 is look 3; the half guards against a float
    // just under the whole number.
    const int look = static_cast<int>(instance.emission.a + 0.5f) / 4;
    const auto is = [look](SurfaceLook l) { return look == static_cast<int>(l); };
    unsigned features = 0;
    if (is(SurfaceLook::Ground) || is(SurfaceLook::Curb) || is(SurfaceLook::Hazard) || is(SurfaceLook::Water))
        features |= kPatterned;
    if (is(SurfaceLook::Figure) || is(SurfaceLook::Coin) || is(SurfaceLook::Shiny)) features |= kHighlighted;
    if (instance.uvRect.z > instance.uvRect.x) features |= kTextured;
    return features;
}

// Facets enough for a round part a few pixels across: a sphere's outline and its toon bands
// stay round at that size with about half the vertices.
constexpr int kCoarseSegments = 8;
constexpr int kCoarseSphereRings = 6;
constexpr int kCoarseCapsuleRings = 2;

// Null when the mesh has no coarser form or the coarse one would not save vertices. A sphere
// qualifies only if it has a unit shape, because the caller's scale must bring the result back to
// size.
std::shared_ptr<const Mesh> CoarseShape(const Mesh& mesh, bool unit) {
    std::shared_ptr<const Mesh> coarse;
    const Vec3 e = mesh.bounds().extents;
    if (mesh.name() == "Sphere" && unit) {
        // The unit sphere the shape is drawn as: a diameter of one.
        coarse = Mesh::Sphere(0.5f, kCoarseSegments, kCoarseSphereRings);
    } else if (mesh.name() == "Capsule" && glm::length(mesh.bounds().center) < 1e-4f) {
        // A capsule has no unit shape and is drawn at scale one, so the coarse one is built at the
        // real radius and full height.
        coarse = Mesh::Capsule(e.x, e.y * 2.0f, kCoarseSegments, kCoarseCapsuleRings);
    }
    if (coarse && coarse->vertexCount() >= mesh.vertexCount()) coarse.reset();
    return coarse;
}

}  // namespace
// Sorting brings items with equal keys together, and one pass then opens a batch wherever the key
// changes. With `keepOrder` the items stay as given, so meshes in the order A, B, A make three
// batches. `instances` may already hold other lists' entries; new ones go on its end.
void SceneCollector::Group(std::vector<Item>& items, std::vector<MeshBatch>& out, std::vector<MeshInstance>& instances,
                           const std::vector<MeshInstance>& source, bool keepOrder, bool byFeatures) {
    // Drawn with the features they need, instances of one mesh that look different go into
    // batches of their own: a software rasteriser runs every feature of a batch's program on
    // each of its pixels, whichever the pixel uses.
    for (Item& item : items) item.features = byFeatures ? FeaturesOf(source[item.instance]) : 0u;
    if (!keepOrder) {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.meshId != b.meshId) return a.meshId < b.meshId;
            if (a.submesh != b.submesh) return a.submesh < b.submesh;
            if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
            if (a.features != b.features) return a.features < b.features;
            // Near first, so the depth test rejects hidden surfaces before they are shaded.
            return a.depth < b.depth;
        });
    }
    for (const Item& item : items) {
        // Only the last batch can be joined, since its instances must stay contiguous. An item
        // points to a shared_ptr, so that pointer has to stay valid until grouping is done.
        const bool joins = !out.empty() && out.back().mesh.get() == item.mesh->get() &&
                           out.back().submesh == item.submesh && out.back().mirrored == item.mirrored &&
                           (!byFeatures || out.back().features == item.features);
        if (!joins) {
            MeshBatch b;
            b.mesh = *item.mesh;
            b.outlined = false;
            b.submesh = item.submesh;
            b.mirrored = item.mirrored;
            b.features = item.features;
            b.firstInstance = instances.size();
            // Items sorted above come near first within a key, so the first one has the batch's
            // smallest depth.
            b.nearestDepth = item.depth;
            out.push_back(std::move(b));
        }
        instances.push_back(source[item.instance]);
        ++out.back().instanceCount;
        out.back().outlined = out.back().outlined || item.outlined;
        // Worked out again because item.features is 0 when grouping ignores features; such a batch
        // can mix looks and gets the union of their flags.
        const unsigned features = FeaturesOf(source[item.instance]);
        if ((features & kPatterned) != 0u) out.back().patterned = true;
        if ((features & kHighlighted) != 0u) out.back().highlighted = true;
        if ((features & kTextured) != 0u) out.back().textured = true;
    }
}

// Returns the mesh to draw in place of `mesh` and the scale that restores its size, caching the
// answer by mesh id. The reference is either into the cache or `mesh` itself, and Collect tells
// the two apart by address.
const std::shared_ptr<const Mesh>& SceneCollector::Shared(const std::shared_ptr<const Mesh>& mesh, Vec3& scale,
                                                          bool coarse) {
    scale = Vec3(1.0f);
    auto it = shapes_.find(mesh->id());
    if (it == shapes_.end() || it->second.source.expired()) {
        // Dead shapes go first, as they hold references to their units; a unit with a count of one
        // is then held by nothing but this map. Entries of living meshes stay, so the cache can
        // grow past the limit.
        if (shapes_.size() > 4096) {
            std::erase_if(shapes_, [](const auto& e) { return e.second.source.expired(); });
            std::erase_if(units_, [](const auto& e) { return e.second.use_count() == 1; });
        }
        UnitShape shape;
        shape.source = mesh;
        const std::string& name = mesh->name();
        const Bounds& b = mesh->bounds();
        // The shape must be centred, as a scale alone cannot restore an offset, and no extent may
        // be near zero because positions are divided by it.
        const bool scalable = (name == "Box" || name == "Sphere" || name == "Cylinder") &&
                              glm::length(b.center) < 1e-4f && b.extents.x > 1e-5f && b.extents.y > 1e-5f &&
                              b.extents.z > 1e-5f;
        if (scalable) {
            // A box with extents (1, 0.5, 2) gets scale (2, 1, 4), and its corner (1, 0.5, 2)
            // becomes (0.5, 0.5, 0.5).
            shape.scale = b.extents * 2.0f;
            // The counts keep shapes of different tessellation apart: a sphere with more segments
            // must not be replaced by one with fewer.
            const std::string key = name + " " + std::to_string(mesh->vertexCount()) + " " +
                                    std::to_string(mesh->indices().size());
            std::shared_ptr<const Mesh>& unit = units_[key];
            if (!unit) {
                MeshData data;
                data.positions.reserve(mesh->vertexCount());
                for (const Vec3& p : mesh->positions()) data.positions.push_back(p / shape.scale);
                // Box faces and cylinder sides keep their normals under an axis scale; a sphere
                // scales alike on every axis.
                data.normals = mesh->normals();
                data.uvs = mesh->uvs();
                data.indices = mesh->indices();
                data.submeshes = mesh->submeshes();
                unit = Mesh::Create("Unit " + name, std::move(data));
            }
            shape.unit = unit;
        }
        shape.coarse = CoarseShape(*mesh, shape.unit != nullptr);
        it = shapes_.insert_or_assign(mesh->id(), std::move(shape)).first;
    }
    const UnitShape& shape = it->second;
    // Set before the coarse choice, since a coarse sphere is a unit shape too and needs the same
    // scale.
    if (shape.unit) scale = shape.scale;
    if (coarse && shape.coarse) return shape.coarse;
    return shape.unit ? shape.unit : mesh;
}

void SceneCollector::AddBlob(SceneFrame& out, const Vec3& floor, float radius) {
    // A hair above the floor, so the depth test keeps it on top of the ground it lies on.
    const Vec3 c = floor + Vec3(0.0f, 0.025f, 0.0f);
    const float r = radius;
    out.quads.AddQuad({c + Vec3(-r, 0, -r), c + Vec3(-r, 0, r), c + Vec3(r, 0, r), c + Vec3(r, 0, -r)},
                      Vec4(0.0f, 0.0f, 1.0f, 1.0f), kBlobShadow, QuadMode::SoftDot);
}

// Tests the box's bounding sphere against a cylinder about `direction`, which must have unit
// length. The cylinder extends `reach` further backwards, so a distant box whose shadow falls into
// the region counts. With radius 10, reach 20 and a box radius of 1, it accepts -31 to 11 along
// the axis and up to 11 sideways.
bool ShadowRegion::Touches(const Vec3& boundsCenter, const Vec3& boundsExtents) const {
    const float e = glm::length(boundsExtents);
    const Vec3 d = boundsCenter - center;
    const float along = glm::dot(d, direction);
    if (along > radius + e || along < -(radius + reach + e)) return false;
    return glm::length(d - direction * along) <= radius + e;
}

// Fills `out` afresh for one camera; it stays empty when there is no render world. A null `shadow`
// means no casters are collected.
void SceneCollector::Collect(const Camera& camera, SceneFrame& out, const ShadowRegion* shadow) {
    out.Clear();
    RenderWorld* world = RenderWorld::Find();
    if (world == nullptr) return;
    const Mat4 view = camera.viewMatrix();
    const Mat4 viewProj = camera.projectionMatrix() * view;
    const Frustum frustum(viewProj);
    // The view looks down -z, so the sign is flipped to make depth grow away from the camera.
    auto depthOf = [&](const Vec3& p) { return -(view * Vec4(p, 1.0f)).z; };
    // Screen pixels per metre at a point (the same everywhere in an orthographic view).
    const float viewPixels = static_cast<float>(camera.pixelHeight());
    const float halfHeightPerDepth = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    auto pixelsPerMetreAt = [&](const Vec3& p) {
        if (camera.orthographic()) return viewPixels / std::max(2.0f * camera.orthographicSize(), 1e-4f);
        // At 1080 pixels, a 60 degree field of view and depth 10 this is about 94. Behind the
        // camera the floor of 1e-4 takes over, so the result is huge and no part there counts as
        // thin.
        return viewPixels / std::max(2.0f * halfHeightPerDepth * depthOf(p), 1e-4f);
    };

    scratch_.clear();
    opaque_.clear();
    transparent_.clear();
    casters_.clear();

    auto addRenderer = [&](Renderer& renderer, const std::shared_ptr<const Mesh>& mesh) {
        if (!mesh || mesh->indices().empty() || !renderer.gameObject()->activeInHierarchy()) return;
        const Bounds b = renderer.bounds();
        // The box is widened because drawing can leave the bounds; a coin's bob, for one, is added
        // after this test. An extent of 1 becomes 1.4.
        const bool visible = frustum.Visible(b.center, b.extents * 1.15f + Vec3(0.25f));
        // Figures stand on their blob shadows; the shadow map is for the set (walls, blocks,
        // traps), which keeps the figures' many parts out of the shadow pass.
        const bool figure = posed_.InFigure(renderer.transform());
        const bool caster = shadow != nullptr && renderer.castShadows() && !figure &&
                            shadow->Touches(b.center, b.extents);
        // An off-screen caster goes on, as its shadow may still fall into view. It is counted as
        // culled all the same.
        if (!visible && !caster) {
            ++out.culledRenderers;
            return;
        }
        if (visible) ++out.drawnRenderers;
        else ++out.culledRenderers;
        Mat4 model = posed_.World(renderer.transform());
        // The first slot alone decides the coin motion and the blob shadow of the whole renderer.
        const auto& firstSlot = renderer.sharedMaterials();
        const Material* first = firstSlot.empty() ? nullptr : firstSlot.front().get();
        if (first != nullptr && first->look() == SurfaceLook::Coin) model = SpinAndBob(model);
        if (first != nullptr && first->blobShadowRadius() > 0.0f && visible) {
            const Vec3 at(model[3]);
            // The height comes from the transform, not from the bobbing model, so a coin's shadow
            // stays still on the floor.
            AddBlob(out, Vec3(at.x, renderer.transform()->position().y - first->blobShadowDrop(), at.z),
                    first->blobShadowRadius());
        }
        Vec3 unitScale(1.0f);
        // A figure's part this thin on screen shows no facets either way.
        const float across = 2.0f * std::min(b.extents.x, std::min(b.extents.y, b.extents.z)) *
                             pixelsPerMetreAt(b.center);
        // At 100 pixels per metre a part with a smallest extent of 0.1 is 20 pixels across and
        // goes coarse; at 150 it is 30 and keeps its facets.
        const bool coarse = figure && across < kCoarseBelowPixels;
        const std::shared_ptr<const Mesh>& drawn = Shared(mesh, unitScale, coarse);
        // The scale goes on the right, so it sizes the unit shape before the model places it. The
        // normal matrix and the determinant below must see the finished product.
        if (&drawn != &mesh) model = model * glm::scale(Mat4(1.0f), unitScale);
        // The inverse transpose keeps normals perpendicular under uneven scale, but not their
        // length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        // A negative determinant reverses the winding of the triangles, so mirrored instances
        // cannot share a batch with the others.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const float depth = depthOf(b.center);
        const auto& slots = renderer.sharedMaterials();
        // A mesh without a submesh list still makes one pass.
        const std::size_t submeshes = std::max<std::size_t>(mesh->submeshes().size(), 1);
        for (std::size_t s = 0; s < submeshes; ++s) {
            const Material* material = nullptr;
            // The last material serves the remaining submeshes: three submeshes with two materials
            // use slots 0, 1 and 1.
            if (!slots.empty()) material = slots[std::min(s, slots.size() - 1)].get();
            MeshInstance inst;
            inst.model = model;
            inst.normal = normal;
            // Packed into the emission's alpha: 1 for unlit, 2 for receiving shadows, and 4 times
            // the look. FeaturesOf relies on this layout.
            float flags = renderer.receiveShadows() ? 2.0f : 0.0f;
            bool transparent = false;
            SurfaceLook look = SurfaceLook::Plain;
            if (material != nullptr) {
                look = material->look();
                inst.color = material->color();
                const Color e = material->emissionColor();
                if (material->unlit()) flags += 1.0f;
                inst.emission = Vec4(e.r, e.g, e.b, 0.0f);
                transparent = material->transparent();
                if (!material->texture().empty()) {
                    if (const AtlasCache::SpriteEntry* sprite = cache_.Sprite(material->texture()))
                        inst.uvRect = sprite->uv;
                }
            } else {
                inst.color = kNoMaterial;
            }
            if (renderer.flash() > 0.0f) {
                const float f = std::min(renderer.flash(), 1.0f);
                inst.emission += Vec4(0.85f * f, 0.8f * f, 0.75f * f, 0.0f);
            }
            // An opaque figure part loses its material's look and is outlined through the item
            // below. A transparent part keeps its own look.
            if (figure && !transparent) look = SurfaceLook::Figure;
            flags += 4.0f * static_cast<float>(look);
            inst.emission.a = flags;
            // Items carry this index rather than the instance, so the visible list and the caster
            // list can share one entry.
            const std::size_t index = scratch_.size();
            scratch_.push_back(inst);
            Item item{drawn->id(), static_cast<std::uint32_t>(s), mirrored, depth, index,
                      &drawn,      look == SurfaceLook::Figure};
            if (visible) (transparent ? transparent_ : opaque_).push_back(item);
            if (caster && !transparent) casters_.push_back(item);
        }
    };
    // Blob shadows first, under everything else the quads draw.
    for (const PosedTransforms::Footprint& f : posed_.footprints()) {
        if (frustum.Visible(f.feet, Vec3(f.radius, 0.1f, f.radius))) AddBlob(out, f.feet, f.radius);
    }
    // Renderers add their blob shadows during these loops, which puts them after the footprints
    // and before the sprites.
    for (MeshRenderer* r : world->meshRenderers()) addRenderer(*r, r->mesh());
    for (SkinnedMeshRenderer* r : world->skinnedMeshRenderers()) addRenderer(*r, r->mesh());

    // The three Group calls append to the same instance list. Reordering the batches afterwards is
    // harmless, because each keeps its own offset.
    Group(opaque_, out.opaque, out.instances, scratch_, false, true);
    // Batches whose nearest instance is nearer go first, so more hidden pixels fail the depth test.
    std::stable_sort(out.opaque.begin(), out.opaque.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.nearestDepth < b.nearestDepth; });
    // Blending needs the farthest surface first, so Group is told to keep this order and merges
    // only neighbours.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    Group(transparent_, out.transparent, out.instances, scratch_, true, true);
    Group(casters_, out.shadowCasters, out.instances, scratch_, false, false);

    // Sprites: sorting order first, then back to front.
    struct SpriteItem {
        SpriteRenderer* sprite;
        float depth;
    };
    std::vector<SpriteItem> sprites;
    for (SpriteRenderer* s : world->spriteRenderers()) {
        if (!s->gameObject()->activeInHierarchy()) continue;
        const Bounds b = s->bounds();
        if (!frustum.Visible(b.center, b.extents + Vec3(0.1f))) continue;
        sprites.push_back({s, depthOf(b.center)});
    }
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.sprite->sortingOrder() != b.sprite->sortingOrder())
            return a.sprite->sortingOrder() < b.sprite->sortingOrder();
        return a.depth > b.depth;
    });
    // A sprite with no picture, or one the cache does not return, samples this single white texel
    // and shows its plain colour.
    const Vec2 white = cache_.atlas().whiteUv();
    for (const SpriteItem& item : sprites) {
        const SpriteRenderer& s = *item.sprite;
        Vec4 uv(white, white);
        if (!s.sprite().empty()) {
            if (const AtlasCache::SpriteEntry* e = cache_.Sprite(s.sprite())) uv = e->uv;
        }
        // Swapping the rectangle's edges mirrors the picture while the corners stay in place.
        if (s.flipX()) std::swap(uv.x, uv.z);
        if (s.flipY()) std::swap(uv.y, uv.w);
        Color color = s.color();
        if (const auto m = s.sharedMaterial(0)) color *= m->color();
        const Mat4 m = posed_.World(s.transform());
        const Vec2 h = s.size() * 0.5f;
        auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
        out.quads.AddQuad({at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)}, uv, color, QuadMode::Texture);
    }

    // Particles: camera-facing quads, all systems together back to front.
    struct ParticleItem {
        Vec3 position;
        float half;
        Color color;
        Vec4 uv;
        QuadMode mode;
        float depth;
    };
    std::vector<ParticleItem> particles;
    for (ParticleSystem* system : world->particleSystems()) {
        if (!system->gameObject()->activeInHierarchy() || system->particles().empty()) continue;
        const bool local = system->main().simulationSpace == ParticleSimulationSpace::Local;
        // World-space particles already have their final positions, so the identity leaves them
        // alone.
        const Mat4 m = local ? posed_.World(system->transform()) : Mat4(1.0f);
        Color tint = Colors::White;
        // SoftDot needs uv running 0 to 1 across the quad; the sprite's rectangle and the Texture
        // mode therefore replace these defaults together.
        Vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
        QuadMode mode = QuadMode::SoftDot;
        if (const auto& material = system->material()) {
            tint = material->color();
            if (!material->texture().empty()) {
                if (const AtlasCache::SpriteEntry* e = cache_.Sprite(material->texture())) {
                    uv = e->uv;
                    mode = QuadMode::Texture;
                }
            }
        }
        // The cube root of the volume change is one scale for a square particle: (1, 2, 4) gives 8
        // and then 2. The absolute value covers mirrored transforms.
        const float scale = local ? std::cbrt(std::fabs(glm::determinant(glm::mat3(m)))) : 1.0f;
        for (const Particle& p : system->particles()) {
            const Vec3 pos = Vec3(m * Vec4(p.position, 1.0f));
            const float half = p.size * scale * 0.5f;
            if (half <= 0.0f || !frustum.Visible(pos, Vec3(half))) continue;
            particles.push_back({pos, half, p.color * tint, uv, mode, depthOf(pos)});
        }
    }
    // Particles of equal depth may come out in either order, as this sort is not stable.
    std::sort(particles.begin(), particles.end(),
              [](const ParticleItem& a, const ParticleItem& b) { return a.depth > b.depth; });
    // Offsets along the camera's own axes turn each quad to face the view, whatever the system's
    // rotation.
    const Vec3 right = camera.transform()->right();
    const Vec3 up = camera.transform()->up();
    for (const ParticleItem& p : particles) {
        const Vec3 r = right * p.half;
        const Vec3 u = up * p.half;
        out.quads.AddQuad({p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u}, p.uv,
                          p.color, p.mode);
    }
    out.particles = static_cast<int>(particles.size());
}

}  // namespace kestrel

/*
 * Draws a frame with OpenGL: shadow maps, the cameras' 3D scenes, world-space quads, then
 * screen-space UI. Render drives it. BuildFrame collects the batches and quads on the CPU and
 * fills the shared atlas, UploadAtlas sends the changed atlas rows to the GPU, and RenderCamera
 * issues the draws through DrawBatches, DrawSky and DrawQuads. Mesh buffers, shader variants and
 * offscreen targets are made when first needed and kept between frames. The methods share GL
 * state, such as the bound program and the depth mask, so their order matters, and a GL context
 * must be current throughout.
 */
#include "backends/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/GlApi.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {

namespace {

// 16 floats for the model matrix, 9 for the normal matrix and 4 each for colour, emission and
// uvRect make 37. DrawBatches computes its attribute offsets from this layout.
static_assert(sizeof(MeshInstance) == 37 * sizeof(float), "the instance layout is read by the mesh shader");
// Position 12 bytes, uv 8, packed colour 4, clip rectangle 16 and mode 4 add up to 44; padding
// would break the match with the attributes set up in Initialize.
static_assert(sizeof(QuadVertex) == 44, "the quad layout is read by the quad shader");

// Caps how much of a camera's view the shadow map covers. A larger value spreads the same texels
// over more ground and makes shadows coarser.
constexpr float kShadowDistance = 30.0f;
// Figure outlines, in pixels of a 1920-pixel-high view (they scale with the view).
constexpr float kOutlinePixels = 2.6f;
constexpr float kReferenceHeight = 1920.0f;
// Casters up to this far towards the light beyond the shadowed region still throw into it.
constexpr float kShadowReach = 60.0f;

// The interleaved vertex that Upload writes; its fields feed attribute locations 0, 1 and 2.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Depth is always cleared with the stencil beside it (which nothing uses): a depth-only clear
// of a packed depth-stencil buffer has to keep the stencil bits, and a software rasteriser
// then rewrites every pixel one by one instead of filling the buffer.
constexpr unsigned kDepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// GL takes a byte offset into the bound buffer through a pointer parameter, so the number is
// passed as a pointer and not dereferenced here.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

}  // namespace

GlRenderer::GlRenderer() : collector_(cache_, posed_), ui_(cache_) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(ShaderDialect dialect, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // On failure the half-built renderer is destroyed on return, and its destructor releases
    // whatever had been created; GL ignores deletes of name 0.
    if (!renderer->Initialize(dialect, error)) return nullptr;
    return renderer;
}

bool GlRenderer::Initialize(ShaderDialect dialect, std::string& error) {
    dialect_ = dialect;
    // glGetString can return null, for example without a current context, and a string_view must
    // not be built from that.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view rendererName = name != nullptr ? name : "";
    // These are Mesa's software rasterisers. Render drops multisampling on them unless
    // multisampleOnSoftware_ is set.
    software_ = rendererName.find("llvmpipe") != std::string_view::npos ||
                rendererName.find("softpipe") != std::string_view::npos;
    // Every variant is a cut of the full one: building that one checks the whole source now.
    const unsigned all = Shaders::kMeshVariants - 1;
    meshVariants_[all].program = std::make_unique<GlProgram>();
    // This variant also stays as the fallback in UseMeshVariant, so start-up fails if it does not
    // build.
    if (!meshVariants_[all].program->Build(Shaders::Mesh(), dialect, error, Shaders::MeshDefines(all))) return false;
    if (!shadowProgram_.Build(Shaders::ShadowDepth(), dialect, error)) return false;
    if (!skyProgram_.Build(Shaders::Sky(), dialect, error)) return false;
    if (!quadProgram_.Build(Shaders::Quad(), dialect, error)) return false;

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // The element buffer binding is recorded in the vertex array, so DrawQuads gets it back by
    // binding quadVao_ alone. It must therefore be bound after the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, mode)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    const int size = cache_.atlas().size();
    // Only reserves storage; UploadAtlas fills in rows as the cache changes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and the default minifying filter needs them, so leaving it would make
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, and the
    // linear filter then blends neighbouring results into a softer shadow edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth and no colour attachment, so colour output and reads are switched
    // off for it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = fmt::format("the shadow map framebuffer is incomplete (0x{:x})", status);
        return false;
    }
    // GL keeps an error flag until it is read, so one check at the end covers the setup calls
    // above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = fmt::format("GL error 0x{:x} while setting up the renderer", e);
        return false;
    }
    return true;
}

// Frees the GL objects this class owns, so the context they were made in must still be current.
// The shader programs free themselves.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    DestroyTarget(sceneTarget_);
    DestroyTarget(resolveTarget_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the GPU copy of a mesh, making it on first use. The lookup goes by mesh id and a hit
// uploads nothing, so changed vertex data needs a new id to show up. Both paths stamp lastUsed,
// which keeps the entry from being collected.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    GpuMesh g;
    // Held weakly: the cache does not keep a mesh alive, and CollectGarbage sees when its owner
    // has let go.
    g.source = mesh;
    g.lastUsed = frame_;
    std::vector<MeshVertex> vertices(mesh->vertexCount());
    const auto& positions = mesh->positions();
    const auto& normals = mesh->normals();
    const auto& uvs = mesh->uvs();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = positions[i];
        // Meshes may carry fewer normals or uvs than positions; the gaps get an upward normal and
        // a zero uv, so the vertex layout is the same for every mesh.
        vertices[i].normal = i < normals.size() ? normals[i] : Vec3(0, 1, 0);
        vertices[i].uv = i < uvs.size() ? uvs[i] : Vec2(0.0f);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    // Instance attributes: pointers are set per draw, at the batch's first instance.
    for (GLuint a = 3; a <= 12; ++a) {
        // Locations 3 to 6 take the model matrix, 7 to 9 the normal matrix, and 10 to 12 colour,
        // emission and uvRect. A divisor of 1 advances them once per instance instead of once per
        // vertex.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &meshes_.emplace(mesh->id(), g).first->second;
}

// Drops buffers whose mesh is gone or has not been drawn for more than 600 frames. Render calls it
// every 120 frames, so a mesh last drawn in frame 100 survives the check at frame 600 (500 frames
// idle) and goes at frame 720 (620 idle).
void GlRenderer::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::DestroyTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    // The colour name belongs to a texture or to a renderbuffer depending on the texture flag, and
    // the two have separate delete calls.
    if (t.texture && t.color) glDeleteTextures(1, &t.color);
    if (!t.texture && t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Clearing the record makes fbo 0, which EnsureTarget reads as not yet created, and keeps a
    // second call from deleting the names again.
    t = Target{};
}

// Makes the target match the size and sample count, rebuilding it only on a change. withDepth is
// not part of the comparison, so a given target has to be requested with the same value each time.
// A rebuild leaves the new framebuffer bound and a match binds nothing, so callers bind it
// themselves afterwards.
void GlRenderer::EnsureTarget(Target& t, int width, int height, int samples, bool withDepth) {
    if (t.fbo != 0 && t.width == width && t.height == height && t.samples == samples) return;
    DestroyTarget(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Sends the changed band of atlas rows to the GPU. It runs after BuildFrame, which is what puts
// new images and glyphs into the atlas, and before the draws that sample them.
void GlRenderer::UploadAtlas() {
    Atlas& atlas = cache_.atlas();
    const Atlas::Region& dirty = atlas.dirty();
    if (dirty.height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::size_t rowBytes = static_cast<std::size_t>(atlas.size()) * 4;
    // Full-width rows are contiguous in memory, so a start pointer is enough. With an atlas 2048
    // wide and dirty rows 100 to 119, the source starts 100 * 8192 bytes in and 20 rows are
    // copied.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty.y, atlas.size(), dirty.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + rowBytes * static_cast<std::size_t>(dirty.y));
    atlas.ClearDirty();
}

void GlRenderer::UploadInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity_) {
        // Growing to at least double keeps reallocations rare: with room for 1000 bytes, a need of
        // 1500 allocates 2000, and a need of 5000 allocates 5000.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Draws each batch as one instanced call. Colour passes also choose a shader variant per batch and
// may add outline hulls; the shadow pass expects its depth program to be in use already. The other
// state, such as blending, culling and depth writes, is the caller's.
void GlRenderer::DrawBatches(const std::vector<MeshBatch>& batches, bool shadowPass) {
    const GLsizei stride = sizeof(MeshInstance);
    for (const MeshBatch& b : batches) {
        if (b.instanceCount == 0 || !b.mesh) continue;

        GpuMesh* g = Upload(b.mesh);
        glBindVertexArray(g->vao);
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Neither GL 3.3 nor ES 3.0 has a base-instance draw, so the pointers are moved instead.
        // An instance is 148 bytes; a batch starting at instance 10 reads from byte 1480, and its
        // third matrix column from 32 bytes further.
        const std::size_t base = b.firstInstance * sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
        }
        if (!shadowPass) {
            for (GLuint c = 0; c < 3; ++c) {
                glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + offsetof(MeshInstance, normal) + c * 3 * sizeof(float)));
            }
            glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
            glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, emission)));
            glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, uvRect)));
        } else {
            // The depth program reads only the matrix; keep the other attributes pointing at
            // valid memory.
            for (GLuint a = 7; a <= 12; ++a) {
                glVertexAttribPointer(a, a <= 9 ? 3 : 4, GL_FLOAT, GL_FALSE, stride, Offset(base));
            }
            glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        }
        // Front faces are clockwise here. A mirroring transform reverses the winding on screen,
        // and without this switch back-face culling would remove the visible side.
        if (!shadowPass) glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        // A batch with figures draws each instance twice, the second time as its hull: the
        // instance data then steps every other instance.
        const bool hulls = !shadowPass && b.outlined && hullsPerMetre_ > 0.0f;
        if (!shadowPass) {
            // The variant is a bit set: shadows and fog are fixed for the pass, the rest comes
            // from the batch. Hulls also need the highlighted bit, even in a batch with no
            // highlight of its own.
            const unsigned variant = passVariant_ | (b.textured ? Shaders::kMeshTextured : 0u) |
                                     (b.patterned ? Shaders::kMeshPatterned : 0u) |
                                     (b.highlighted || hulls ? Shaders::kMeshHighlighted : 0u);
            // Has to be worked out before UseMeshVariant, which updates meshVariant_.
            const bool switched = static_cast<int>(variant) != meshVariant_;
            GlProgram* program = UseMeshVariant(variant);
            if (program == nullptr) continue;
            // Uniform values live in each program, so a newly selected program may hold an old
            // uHullPairs even when hullPairs_ itself has not changed.
            if (switched || hulls != hullPairs_) {
                hullPairs_ = hulls;
                glUniform1f(program->Uniform("uHullPairs"), hulls ? 1.0f : 0.0f);
            }
        }
        if (hulls) {
            // With a divisor of 2, two drawn instances in a row read the same entry: 5 instances
            // become 10 drawn, and numbers 6 and 7 both read entry 3.
            for (GLuint a = 3; a <= 12; ++a) glVertexAttribDivisor(a, 2);
        }
        std::uint32_t start = 0;
        std::uint32_t count = static_cast<std::uint32_t>(b.mesh->indices().size());
        const auto& subs = b.mesh->submeshes();
        // A submesh number beyond the list, or a mesh without submeshes, draws the whole index
        // buffer.
        if (b.submesh < subs.size()) {
            start = subs[b.submesh].indexStart;
            count = subs[b.submesh].indexCount;
        }
        if (count == 0) continue;
        const GLsizei drawn = static_cast<GLsizei>(b.instanceCount * (hulls ? 2 : 1));
        // The offset is in bytes: a submesh starting at index 300 begins at byte 1200.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                Offset(start * sizeof(std::uint32_t)), drawn);
        if (hulls) {
            for (GLuint a = 3; a <= 12; ++a) glVertexAttribDivisor(a, 1);
        }
        ++stats_.drawCalls;
        if (shadowPass) ++stats_.shadowDrawCalls;
        if (hulls) ++stats_.outlinedDrawCalls;
        // Hull copies are left out of this figure: 12 triangles in 5 instances count as 60 with or
        // without outlines.
        stats_.triangles += static_cast<int>(count / 3 * b.instanceCount);
    }
    glBindVertexArray(0);
}

// Draws a quad batch from the atlas in one call. Blending, depth and culling are set by the
// caller, which is how world quads get hidden by surfaces while screen UI is not.
void GlRenderer::DrawQuads(const QuadBatch& batch, const Mat4& transform) {
    if (batch.empty()) return;
    quadProgram_.Use();
    glUniformMatrix4fv(quadProgram_.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    // Zero while cameras draw; Render sets it to the corner of the game's rectangle for the screen
    // UI.
    glUniform2f(quadProgram_.Uniform("uOrigin"), quadOrigin_.x, quadOrigin_.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(quadProgram_.Uniform("uAtlas"), 0);
    // This also brings back quadIbo_. The element buffer writes below go to whichever vertex array
    // is bound, so it has to come before them.
    glBindVertexArray(quadVao_);
    const std::size_t vbytes = batch.vertices().size() * sizeof(QuadVertex);
    const std::size_t ibytes = batch.indices().size() * sizeof(std::uint32_t);
    // Unlike the element buffer, the array buffer binding is not part of the vertex array and must
    // be set by hand.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    if (vbytes > quadVboCapacity_) {
        quadVboCapacity_ = std::max(vbytes, quadVboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    // Batches drawn one after another overwrite the start of the same buffer. GL keeps command
    // order, so earlier draws still see their own data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), batch.vertices().data());
    if (ibytes > quadIboCapacity_) {
        quadIboCapacity_ = std::max(ibytes, quadIboCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), batch.indices().data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch.indices().size() / 3);
    glBindVertexArray(0);
}

// Finds a sphere around the eight corners of the view, cut off at kShadowDistance. BuildFrame uses
// the result both to collect casters and to fit the light's matrix, so the two agree on the
// covered space.
ShadowRegion GlRenderer::ShadowRegionOf(const Camera& camera, const Vec3& lightDirection) const {
    // A sphere around the part of the view that shadows matter in.
    const Transform* t = camera.transform();
    const float nearD = camera.nearClipPlane();
    const float farD = std::min(camera.farClipPlane(), kShadowDistance);
    const Vec3 pos = t->position(), fwd = t->forward(), right = t->right(), up = t->up();
    Vec3 corners[8];
    int n = 0;
    for (float d : {nearD, farD}) {
        // Half the view's height at depth d. A perspective camera with a 60 degree field of view
        // has about 17.3 at d = 30; an orthographic one has the same height at both planes.
        float hh = camera.orthographic() ? camera.orthographicSize()
                                         : d * std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
        float hw = hh * camera.aspect();
        for (int sy = -1; sy <= 1; sy += 2) {
            for (int sx = -1; sx <= 1; sx += 2) corners[n++] = pos + fwd * d + right * (hw * sx) + up * (hh * sy);
        }
    }
    ShadowRegion region;
    for (const Vec3& c : corners) region.center += c;
    region.center /= 8.0f;
    for (const Vec3& c : corners) region.radius = std::max(region.radius, glm::length(c - region.center));
    // Rounding up, say 34.2 to 35, absorbs small float differences as the camera turns. The radius
    // sets the texel size in FitShadow, so a wavering radius would undo the snapping there. The
    // minimum of 1 avoids an empty projection.
    region.radius = std::max(std::ceil(region.radius), 1.0f);
    region.direction = glm::normalize(lightDirection);
    region.reach = kShadowReach;
    return region;
}

Mat4 GlRenderer::FitShadow(const ShadowRegion& region) const {
    // The sphere seen from the light.
    const Vec3 dir = region.direction;
    const float radius = region.radius;
    // lookAt breaks down when the up vector is parallel to the view direction, so a light within
    // about 8 degrees of vertical uses z as up.
    const Vec3 upHint = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The eye sits at the origin, so this is a pure rotation that depends on the light alone, and
    // the texel grid below stays put when the camera moves.
    const Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, upHint);
    Vec3 c = Vec3(lightView * Vec4(region.center, 1.0f));
    // Whole texels only, so the shadows do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Light space looks down -z, so the centre's depth is -c.z. The near plane moves towards the
    // light by the radius plus the reach: for c.z = -10, radius 32 and reach 60, near is -82 and
    // far is 42. A negative near plane is valid in an orthographic projection.
    const Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - region.reach,
                                 -c.z + radius);
    return proj * lightView;
}

void GlRenderer::RenderShadowMap(CameraPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides of a surface go into the map, so open or single-sided meshes throw shadows from
    // either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep slopes, so lit surfaces do
    // not shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(pass.lightViewProj));
    DrawBatches(pass.scene.shadowCasters, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the pixels that the opaque meshes left open. It runs after them so that covered pixels are
// not shaded twice, and it puts the depth state back at the end but leaves culling off.
void GlRenderer::DrawSky(const CameraPass& pass) {
    const RenderSettings::SkyGradient sky = RenderSettings::sky();
    skyProgram_.Use();
    const Mat4 inverse = glm::inverse(pass.projection * pass.view);
    glUniformMatrix4fv(skyProgram_.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyProgram_.Uniform("uTop"), 1, glm::value_ptr(Rgb(sky.top)));
    glUniform3fv(skyProgram_.Uniform("uHorizon"), 1, glm::value_ptr(Rgb(sky.horizon)));
    glUniform3fv(skyProgram_.Uniform("uBottom"), 1, glm::value_ptr(Rgb(sky.bottom)));
    // Cleared depth is 1.0, and a triangle drawn at exactly that depth would fail a strict GL_LESS
    // test.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The core profile requires a bound vertex array even for a draw that reads no attributes; the
    // shader has to derive the three corners from the vertex index.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Draws one camera into the framebuffer and viewport that Render has bound: clear, opaque meshes,
// sky, transparent meshes, then quads. The order lets the depth of opaque surfaces hide what is
// drawn behind them later.
void GlRenderer::RenderCamera(CameraPass& pass, bool firstCamera) {
    const Camera& camera = *pass.camera;
    const CameraClearFlags flags = camera.clearFlags();
    // An earlier pass may have left depth writes off, and the clears below would then skip the
    // depth buffer.
    glDepthMask(GL_TRUE);
    // A skybox camera paints every pixel that no surface covers, so only its depth is cleared.
    if (flags == CameraClearFlags::SolidColor ||
        (firstCamera && flags != CameraClearFlags::Depth && flags != CameraClearFlags::Nothing &&
         flags != CameraClearFlags::Skybox)) {
        const Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
    } else if (flags != CameraClearFlags::Nothing) {
        // Keeps the colours already drawn, so a later camera with these flags paints over the
        // earlier ones without being hidden by their depth.
        glClear(kDepthAndStencil);
    }

    UploadInstances(pass.scene.instances);
    const Mat4 viewProj = pass.projection * pass.view;
    // Scales by a half, then shifts by a half, taking clip space to texture space: -1 becomes 0, 0
    // becomes 0.5 and 1 becomes 1, for the depth as well as for x and y.
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    hullsPerMetre_ = HullsPerMetre(camera);
    const bool fog = RenderSettings::fog();
    meshFrame_.viewProj = viewProj;
    meshFrame_.view = pass.view;
    meshFrame_.shadowMatrix = bias * pass.lightViewProj;
    meshFrame_.perspective = camera.orthographic() ? 0.0f : 1.0f;
    meshFrame_.cameraPosition = camera.transform()->position();
    meshFrame_.fog = Vec3(RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(), fog ? 1.0f : 0.0f);
    meshFrame_.fogColor = Rgb(RenderSettings::fogColor());
    // A new pass: each variant takes the values above at its first draw in it.
    ++meshPass_;
    // Other programs have been in use since the last mesh draw, so no variant may be taken as
    // bound.
    meshVariant_ = -1;
    hullPairs_ = false;
    passVariant_ = (pass.shadows ? Shaders::kMeshShadows : 0u) | (fog ? Shaders::kMeshFog : 0u);
    // Unit 0 holds the atlas and unit 1 the shadow map, matching uAtlas and uShadowMap in
    // UseMeshVariant. Unit 0 is made active again so that later texture binds do not replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawBatches(pass.scene.opaque, false);

    if (flags == CameraClearFlags::Skybox) DrawSky(pass);

    if (!pass.scene.transparent.empty()) {
        // The sky's program came in between.
        meshVariant_ = -1;
        glEnable(GL_BLEND);
        // Colour blends by source alpha, while alpha itself adds up as coverage: 0.5 drawn over
        // 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth, but do not write their own,
        // which would cut out others drawn behind them afterwards.
        glDepthMask(GL_FALSE);
        // DrawSky leaves culling off.
        glEnable(GL_CULL_FACE);
        // Turns hulls off in DrawBatches for transparent meshes; the next camera computes the
        // value afresh.
        hullsPerMetre_ = 0.0f;
        DrawBatches(pass.scene.transparent, false);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    // The quads use premultiplied alpha: the source colour is added as it is. Depth testing is
    // still on, so surfaces in front hide them.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    DrawQuads(pass.scene.quads, viewProj);
    DrawQuads(worldUiQuads_, viewProj);
    glDepthMask(GL_TRUE);
    // The last batch may have been mirrored and left the opposite winding set.
    glFrontFace(GL_CW);
}

// Binds the program for a set of feature bits, building it on first use, and gives it the pass's
// uniforms once. It relies on Render having set the light values and RenderCamera having filled
// meshFrame_.
GlProgram* GlRenderer::UseMeshVariant(unsigned variant) {
    MeshVariant& v = meshVariants_[variant];
    if (v.program == nullptr) {
        auto program = std::make_unique<GlProgram>();
        std::string error;
        if (!program->Build(Shaders::Mesh(), dialect_, error, Shaders::MeshDefines(variant))) {
            // The full variant compiled at start-up, so this is not expected; draw with that one.
            Log::Error("renderer: mesh variant {} does not build: {}", variant, error);
            // Stops the recursion: the full variant has nothing further to fall back on, and
            // DrawBatches skips the batch on null.
            if (variant == Shaders::kMeshVariants - 1) return nullptr;
            return UseMeshVariant(Shaders::kMeshVariants - 1);
        }
        v.program = std::move(program);
    }
    GlProgram& p = *v.program;
    if (static_cast<int>(variant) != meshVariant_) {
        p.Use();
        meshVariant_ = static_cast<int>(variant);
    }
    // Uniforms stay in a program between uses, so switching back to a variant within the same pass
    // needs only the bind above.
    if (v.pass == meshPass_) return &p;
    v.pass = meshPass_;
    const MeshFrame& f = meshFrame_;
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(f.view));
    glUniform1f(p.Uniform("uPerspective"), f.perspective);
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    glUniform3fv(p.Uniform("uToLight"), 1, glm::value_ptr(toLight_));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(f.cameraPosition));
    glUniform1f(p.Uniform("uOutline"), hullsPerMetre_);
    glUniform1f(p.Uniform("uHullPairs"), hullPairs_ ? 1.0f : 0.0f);
    glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor_));
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(ambient_));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glUniform3fv(p.Uniform("uFog"), 1, glm::value_ptr(f.fog));
    glUniform1i(p.Uniform("uAtlas"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    return &p;
}

float GlRenderer::HullsPerMetre(const Camera& camera) {
    // A hull a few pixels wide at any distance: the view's height per metre of depth, times
    // the width wanted as a fraction of the view.
    if (camera.orthographic()) return 0.0f;
    // For a 60 degree field of view this is about 1.155, so the result is near 0.00156: a hull
    // roughly 1.6 centimetres thick at 10 metres and twice that at 20.
    const float viewHeight = 2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    return viewHeight * kOutlinePixels / kReferenceHeight;
}

// Gathers what the frame will draw, without issuing the draws. False means the atlas overflowed on
// the way, so atlas positions already written into batches may be stale; Render then calls it
// again, which is why it begins by emptying the lists.
bool GlRenderer::BuildFrame(int width, int height) {
    // Rounded to quarter steps, so small changes of width keep the same sprite scale: 1440 wide
    // gives 5.33 quarters, rounded to 5, or 1.25. The result stays between 0.5 and 2.
    const float spriteScale = Mathf::Clamp(std::round(static_cast<float>(width) / 1080.0f * 4.0f) / 4.0f, 0.5f, 2.0f);
    cache_.BeginFrame(spriteScale);
    screenQuads_.Clear();
    worldUiQuads_.Clear();
    overlayQuads_.Clear();
    passes_.clear();

    // Poses are brought up to date before the collector runs, since it was constructed with posed_
    // as a source.
    if (AnimatorSystem* animators = Engine::Current()->FindModule<AnimatorSystem>()) {
        posed_.Update(animators->animators());
    } else {
        posed_.Update({});
    }

    RenderWorld* world = RenderWorld::Find();
    if (world != nullptr) {
        std::vector<Camera*> cameras;
        for (Camera* c : world->cameras()) {
            if (c->isActiveAndEnabled()) cameras.push_back(c);
        }
        // Lower depths draw first and end up underneath. The stable sort keeps cameras of equal
        // depth in the world's order, so they do not swap between frames.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
        const Light* light = Light::main();
        // The global setting can switch shadows off for everything; a main light can also decline
        // them, and with no light the setting alone decides.
        const bool shadows = RenderSettings::mainLightShadows() && (light == nullptr || light->shadows());
        const Vec3 lightDir = light ? light->direction() : RenderSettings::mainLightDirection();
        // Sized once before the loop, because growing the vector inside it would invalidate the
        // pass reference.
        passes_.resize(cameras.size());
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            CameraPass& pass = passes_[i];
            pass.camera = cameras[i];
            pass.view = cameras[i]->viewMatrix();
            pass.projection = cameras[i]->projectionMatrix();
            const ShadowRegion region = ShadowRegionOf(*cameras[i], lightDir);
            collector_.Collect(*cameras[i], pass.scene, shadows ? &region : nullptr);
            // With no casters the pass skips its shadow map and also uses mesh variants without
            // shadow sampling.
            pass.shadows = shadows && !pass.scene.shadowCasters.empty();
            if (pass.shadows) pass.lightViewProj = FitShadow(region);
            stats_.meshRenderers += pass.scene.drawnRenderers;
            stats_.particles += pass.scene.particles;
            // Going on would only add more batches to a frame that has to be rebuilt.
            if (cache_.overflowed()) return false;
        }
    }
    if (!ui_.Build(screenQuads_, worldUiQuads_)) return false;
    if (overlay_) {
        // One 36th of the width, so 30 pixels at 1080, with a floor of 14 that takes over below
        // 504.
        const float size = std::max(14.0f, static_cast<float>(width) / 36.0f);
        const std::string text = fmt::format(
            "{:.2f} ms  {:.0f} fps\n{} draw calls  {} triangles\n{} renderers  {} particles  {}x{}", frameMilliseconds_,
            frameMilliseconds_ > 0.0 ? 1000.0 / frameMilliseconds_ : 0.0, shownStats_.drawCalls, shownStats_.triangles,
            shownStats_.meshRenderers, shownStats_.particles, width, height);
        ui_.AddOverlayText(text, Vec2(size * 0.6f, static_cast<float>(height) - size * 0.6f), size, overlayQuads_);
    }
    return !cache_.overflowed();
}

// Draws the game into a rectangle of the surface and blacks out the rest. A 608 by 1080 game
// centred on a 1920 by 1080 surface starts at x = 656 and gets a 656 pixel bar on each side. If
// the viewport fills the surface, the extra clear is skipped.
void GlRenderer::RenderLetterboxed(const Screen::Viewport& viewport, int surfaceWidth, int surfaceHeight,
                                   unsigned framebuffer) {
    if (viewport.width < surfaceWidth || viewport.height < surfaceHeight) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        // The scissor box and colour mask both limit glClear, so settings left by other code could
        // leave parts of the bars uncleared.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Render(viewport.width, viewport.height, framebuffer, viewport.x, viewport.y);
}

// Renders a whole frame into the rectangle at (originX, originY) of the given framebuffer. The CPU
// build comes first, because the atlas must be complete before its upload and the draws.
void GlRenderer::Render(int width, int height, unsigned framebuffer, int originX, int originY) {
    const auto started = std::chrono::steady_clock::now();
    ++frame_;
    // A minimised window can report zero, which would give empty targets and a division by zero in
    // the projections below.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (Engine::Current() == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(originX, originY, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
        return;
    }

    // The overlay shows the previous frame's figures; this frame's are known at its end.
    shownStats_ = stats_;
    stats_ = RenderStats{};
    if (!BuildFrame(width, height)) {
        // The atlas was refilled part way through: build again with everything in place.
        stats_ = RenderStats{};
        BuildFrame(width, height);
    }
    stats_.uiQuads = static_cast<int>(screenQuads_.indices().size() / 6);

    const Light* light = Light::main();
    const Vec3 travel = light ? light->direction() : RenderSettings::mainLightDirection();
    // Shading wants the direction towards the light, the reverse of its travel. A zero direction
    // cannot be normalised, so the light is then taken to come from straight above.
    toLight_ = glm::length(travel) > 0.0f ? -glm::normalize(travel) : Vec3(0, 1, 0);
    const Color lc = light ? light->color() : RenderSettings::mainLightColor();
    const float li = light ? light->intensity() : RenderSettings::mainLightIntensity();
    lightColor_ = Rgb(lc) * li;
    ambient_ = Rgb(RenderSettings::ambientColor());

    UploadAtlas();

    const float scale = RenderSettings::renderScale();
    // Settings of 0 and 1 both mean no multisampling, which EnsureTarget expects as 0.
    const int requested = RenderSettings::antiAliasing() > 1 ? RenderSettings::antiAliasing() : 0;
    const int samples = software_ && !multisampleOnSoftware_ ? 0 : requested;
    // The scene's own resolution: a width of 1080 at a render scale of 0.75 becomes 810. The UI
    // further down still uses the full size.
    const int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    // A game drawn into part of the surface goes through a target of its own, so clears and the
    // sky stay inside its rectangle.
    const bool offscreen = sw != width || sh != height || samples > 0 || originX != 0 || originY != 0;

    quadOrigin_ = Vec2(0.0f);
    for (CameraPass& pass : passes_) {
        if (pass.shadows) RenderShadowMap(pass);
    }
    if (offscreen) {
        EnsureTarget(sceneTarget_, sw, sh, samples, true);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    // The corner is (0, 0) in both cases, since a non-zero origin forces the offscreen path.
    glViewport(0, 0, offscreen ? sw : width, offscreen ? sh : height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // The first camera paints the whole picture when it clears to a colour or draws the sky.
    const bool firstPaintsAll = !passes_.empty() && (passes_[0].camera->clearFlags() == CameraClearFlags::Skybox ||
                                                     passes_[0].camera->clearFlags() == CameraClearFlags::SolidColor);
    // Covers a frame without cameras and a first camera that keeps old contents, which would
    // otherwise show whatever was left in the buffer.
    if (!firstPaintsAll) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
    }
    for (std::size_t i = 0; i < passes_.size(); ++i) RenderCamera(passes_[i], i == 0);

    if (offscreen) {
        unsigned source = sceneTarget_.fbo;
        if (samples > 0 && (sw != width || sh != height)) {
            // A multisampled image resolves at its own size before it is scaled.
            EnsureTarget(resolveTarget_, sw, sh, 0, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget_.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolveTarget_.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Equal sizes copy pixel for pixel; a scaled copy is filtered to avoid blocky edges. Only
        // colour is copied, as the UI needs no depth.
        glBlitFramebuffer(0, 0, sw, sh, originX, originY, originX + width, originY + height, GL_COLOR_BUFFER_BIT,
                          (sw == width && sh == height) ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(originX, originY, width, height);
    }

    // Screen-space UI over everything, at full resolution.
    quadOrigin_ = Vec2(static_cast<float>(originX), static_cast<float>(originY));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin at the bottom left and y up, which is why BuildFrame
    // places the overlay text near y = height to put it at the top.
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f,
                                   1000.0f);
    DrawQuads(screenQuads_, pixels);
    DrawQuads(overlayQuads_, pixels);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    if (frame_ % 120 == 0) CollectGarbage();
    // Time spent on the CPU building and issuing the frame; the GPU may still be working on it.
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Returns the framebuffer as RGBA bytes, top row first. For the window's own framebuffer, call it
// before the buffers are swapped, because the back buffer's contents are undefined after that.
std::vector<std::uint8_t> GlRenderer::ReadPixels(unsigned framebuffer, int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The default framebuffer has a back buffer, while framebuffer objects have numbered
    // attachments; naming the wrong kind is a GL error.
    glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> out(rows.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Copies rows in reverse: with a height of 4, output row 0 comes from GL row 3 and output
        // row 3 from GL row 0.
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(stride * (height - 1 - y)), stride,
                    out.begin() + static_cast<std::ptrdiff_t>(stride * y));
    }
    // Blending leaves varying alpha behind, which would make a saved image partly see-through;
    // byte 3 of each pixel is set to opaque.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace kestrel

/*
 * Holds the GLSL for four programs (lit meshes, shadow depth, sky and 2D or billboard quads) and
 * turns it into text a driver can compile. The bodies carry no version line, so one body serves
 * both desktop GLSL and GLSL ES; an accessor hands out a vertex and fragment pair, and Compose
 * puts the header and defines in front of each stage. The mesh body also tests feature macros,
 * which MeshDefines writes from a bit mask. Both stages of a program must be composed with the
 * same defines, because the macros decide which varyings exist on either side.
 */
#include "backends/gl/Shaders.h"

#include <utility>

namespace kestrel {

namespace {

// The mesh program comes in variants: TEXTURED, PATTERNED and HIGHLIGHTED (bands, rim, glint,
// hulls) follow the draw, SHADOWS and FOG the pass, each defined to 0 or 1 before the body. A
// software rasteriser pays for every varying it interpolates and for both sides of a branch, so
// each variant carries only what its draws use.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aEmission;
layout(location = 12) in vec4 aUvRect;

uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uShadowMatrix;
uniform float uPerspective;
uniform vec3 uToLight;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
// Figure outlines (inverted hulls): the hull's thickness per metre of view depth, and 1 when
// this draw's instances come in pairs, the second of each pair the first's hull.
uniform float uOutline;
uniform float uHullPairs;

// Light is worked out per vertex (a directional light is constant over a flat face, and the
// curved primitives are fine enough); the fragment stage adds shadows, bands and patterns.
out vec4 vLight;     // rgb: ambient; a: the half-Lambert wrap, 0 facing away .. 1 facing the light
#if HIGHLIGHTED
out vec2 vGlow;      // x: rim, y: specular
#endif
#if PATTERNED
out vec3 vWorld;
#endif
#if TEXTURED
out vec2 vUv;
flat out vec4 vUvRect;
#endif
// Constant over an instance: not interpolated.
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec3 vKind;  // x: look, y: 1 unlit + 2 receives shadows, z: 1 for a hull
#if SHADOWS
// The light's projection is orthographic, so its w is 1 and nothing is divided per pixel.
out vec3 vShadowPos;
#endif
#if FOG
out float vDepth;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 normalMatrix = mat3(aNormal0, aNormal1, aNormal2);
    vec4 world = model * vec4(aPosition, 1.0);
    float flags = floor(aEmission.a + 0.5);
    float look = floor(flags / 4.0);
    vKind = vec3(look, flags - look * 4.0, 0.0);
    vColor = aColor;
    vEmission = aEmission;
#if TEXTURED
    vUvRect = aUvRect;
    vUv = aUv;
#endif
#if PATTERNED
    vWorld = world.xyz;
#endif
#if SHADOWS
    vShadowPos = vec3(0.0);
#endif
#if FOG
    vDepth = 0.0;
#endif
#if HIGHLIGHTED
    vGlow = vec2(0.0);
    if (uHullPairs > 0.5 && (gl_InstanceID - (gl_InstanceID / 2) * 2) == 1) {
        vKind.z = 1.0;
        // Only figures have a hull; the rest of the batch is moved out of the view.
        if (abs(look - 1.0) > 0.25) {
            gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
            vLight = vec4(0.0);
            return;
        }
        // Out from the shape's centre, so the faces of a box stay closed at its corners; then
        // back from the camera by more than that, so the hull shows only round the figure's
        // edge and never over its own surface.
        vec3 out3 = dot(aPosition, aPosition) > 1e-8 ? normalize(aPosition) : aNormal;
        vec3 dir = normalize(normalMatrix * out3);
        float w = (uViewProj * world).w;
        float width = clamp(w * uOutline, 0.004, 0.06);
        world.xyz += dir * width;
        world.xyz += normalize(world.xyz - uCameraPosition) * (width * 2.5 + 0.02);
        // The hull's pixels take only its colour: none of the lighting below is needed.
        gl_Position = uViewProj * world;
        vLight = vec4(0.0);
#if PATTERNED
        vWorld = world.xyz;
#endif
        return;
    }
#endif
    vec3 n = normalize(normalMatrix * aNormal);
    float ndl = dot(n, uToLight);
    // Cool from the sky above, a warmer bounce from below.
    vec3 ambient = uAmbient * mix(vec3(0.95, 0.88, 0.85), vec3(0.92, 0.98, 1.1), n.y * 0.5 + 0.5) * 0.8;
    vLight = vec4(ambient, ndl * 0.5 + 0.5);
#if HIGHLIGHTED
    if (look == 1.0 || look == 5.0 || look == 7.0) {
        vec3 v = normalize(uCameraPosition - world.xyz);
        float facing = 1.0 - max(dot(n, v), 0.0);
        vGlow.x = facing * facing * facing;
        vGlow.y = pow(max(dot(n, normalize(uToLight + v)), 0.0), 40.0);
    }
#endif
    gl_Position = uViewProj * world;
#if PATTERNED
    vWorld = world.xyz;
#endif
#if SHADOWS
    vec4 shadowPos = uShadowMatrix * world;
    vShadowPos = shadowPos.xyz / shadowPos.w;
#endif
#if FOG
    // A perspective clip w is the distance along the view axis; orthographic views ask the view.
    vDepth = uPerspective > 0.5 ? gl_Position.w : -(uView * world).z;
#endif
}
)";

const char* const kMeshFragment = R"(
in vec4 vLight;
#if HIGHLIGHTED
in vec2 vGlow;
#endif
#if PATTERNED
in vec3 vWorld;
#endif
#if TEXTURED
in vec2 vUv;
flat in vec4 vUvRect;
#endif
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec3 vKind;
#if SHADOWS
in vec3 vShadowPos;
#endif
#if FOG
in float vDepth;
#endif

uniform sampler2D uAtlas;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightColor;
uniform vec3 uFogColor;
uniform vec3 uFog;

layout(location = 0) out vec4 fragColor;

#if SHADOWS
float ShadowFactor(float ndl) {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.004, 0.0012, ndl);
    float z = p.z - bias;
    // One linearly filtered compare blends the four nearest texels: soft enough at the map's
    // resolution. Each further tap costs a software rasteriser about a twentieth of the frame.
    return texture(uShadowMap, vec3(p.xy, z));
}
#endif

#if PATTERNED
// Patterns drawn on a surface by its look, from the world position.
vec3 Dress(vec3 base, float look) {
    if (look == 2.0) {
        // Ground: large tiles, a faint grid at their joints and a little variation per tile.
        vec2 t = vWorld.xz * 0.5;
        vec2 cell = floor(t);
        vec2 f = abs(t - cell - 0.5);
        float line = smoothstep(0.47, 0.5, max(f.x, f.y));
        float checker = mod(cell.x + cell.y, 2.0);
        float noise = fract(cell.x * 0.7548777 + cell.y * 0.5698403) - 0.5;
        return base * (1.0 - 0.05 * checker - 0.16 * line + 0.06 * noise);
    }
    if (look == 3.0) {
        float stripe = step(0.5, fract(vWorld.z * 0.5));
        return mix(base, vec3(0.96, 0.95, 0.92), stripe);
    }
    if (look == 4.0) {
        float stripe = step(0.5, fract((vWorld.x + vWorld.y + vWorld.z) * 1.6));
        return mix(vec3(0.09, 0.08, 0.1), vec3(1.0, 0.78, 0.08), stripe);
    }
    if (look == 6.0) {
        float wave = abs(fract(vWorld.x * 0.06 + vWorld.z * 0.1) - 0.5) * abs(fract(vWorld.z * 0.04 - vWorld.x * 0.07) - 0.5);
        return base * (0.95 + 0.5 * wave);
    }
    return base;
}
#endif

void main() {
    vec4 base = vColor;
#if TEXTURED
    if (vUvRect.z > vUvRect.x) {
        vec4 texel = texture(uAtlas, mix(vUvRect.xy, vUvRect.zw, clamp(vUv, 0.0, 1.0)));
        if (texel.a > 0.0) texel.rgb /= texel.a;
        base *= texel;
    }
#endif
    float look = vKind.x;
#if HIGHLIGHTED
    if (vKind.z > 0.5) {
        // The hull: a dark line in the figure's own hue.
        fragColor = vec4(base.rgb * 0.22 + vec3(0.03, 0.02, 0.05), 1.0);
        return;
    }
#endif
    vec3 color = base.rgb;
#if PATTERNED
    if (look > 1.5) color = Dress(color, look);
#endif
    if (vKind.y != 1.0 && vKind.y != 3.0) {
        // Half-Lambert, with toon bands on figures.
        float wrap = vLight.a;
        float diffuse = wrap * wrap;
        float shadow = 1.0;
#if SHADOWS
        // The wrap is the cosine to the light moved into 0..1.
        float ndl = wrap * 2.0 - 1.0;
        if (vKind.y >= 1.5 && ndl > 0.0) shadow = ShadowFactor(ndl);
#endif
#if HIGHLIGHTED
        if (look == 1.0) {
            float bands = 0.28 + 0.42 * smoothstep(0.42, 0.48, wrap) + 0.3 * smoothstep(0.76, 0.8, wrap);
            diffuse = mix(diffuse, bands, 0.75);
        }
#endif
        diffuse *= mix(0.45, 1.0, shadow);
        vec3 lit = color * (vLight.rgb + uLightColor * diffuse * 0.78);
#if HIGHLIGHTED
        if (look == 1.0 || look == 5.0 || look == 7.0) {
            lit += (look == 1.0 ? vec3(0.55, 0.6, 0.7) : vec3(0.6, 0.5, 0.25)) * vGlow.x * (0.35 + 0.65 * wrap);
            if (look != 1.0) lit += uLightColor * vGlow.y * 0.9 * shadow;
        }
#endif
        color = lit;
    }
    color += vEmission.rgb;
#if FOG
    float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    color = mix(uFogColor, color, f * f * (3.0 - 2.0 * f));
#endif
    fragColor = vec4(color, base.a);
}
)";

// Reads the position and model matrix from the same locations as the mesh program (0 and 3 to 6),
// so one vertex layout can feed both; change them together. uLightViewProj gives clip coordinates,
// while the mesh program's uShadowMatrix must land in 0..1, the range ShadowFactor tests and
// samples.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uLightViewProj;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Depth only: nothing to write.
const char* const kShadowFragment = R"(
void main() {
}
)";

// The far and near points of each corner are unprojected here; both are linear in screen
// space as homogeneous vectors, so the fragment stage only divides and normalises.
// The far and near points of each corner are unprojected here. Across the screen both are
// linear (the inverse projection's w does not depend on the screen position), so the ray
// between them is too: each corner's ray is worked out once and the fragment stage only
// normalises what the triangle interpolates.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray has to be normalised per pixel, since interpolating between corners changes its length.
// Its height picks the colour: 1 is uTop, 0 is uHorizon, -1 is uBottom. The 0.6 power makes the
// colour leave the horizon quickly: at a height of 0.1 the mix is already about 0.25. Below the
// horizon y is negated first, because pow is undefined for a negative base.
const char* const kSkyFragment = R"(
in vec3 vRay;

uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = normalize(vRay);
    float y = clamp(dir.y, -1.0, 1.0);
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.6));
    fragColor = vec4(c, 1.0);
}
)";

// aMode picks how the fragment stage fills the quad: 0 an atlas image, 1 a distance-field glyph
// with its edge at 0.5, 2 a round spot that fades to nothing at the quad's sides, 3 and up a glyph
// grown by the fraction, so 3.2 moves the edge to 0.3. The flat outputs come from one vertex of
// each triangle, so every corner must carry the same values. aClip is (min x, min y, max x, max y)
// in pixels from uOrigin, counted upwards as gl_FragCoord does; it applies to world-space quads
// too, which therefore need a rectangle that covers their view.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aMode;

uniform mat4 uTransform;

out vec2 vUv;
// The same at every corner of a quad (QuadBatch gives each its one colour, clip and mode): not
// interpolated.
flat out vec4 vColor;
flat out vec4 vClip;
flat out float vMode;

void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vMode = aMode;
}
)";

// Output is premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.
const char* const kQuadFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vClip;
flat in float vMode;

uniform sampler2D uAtlas;
// Where the drawing's pixel (0, 0) is in the framebuffer.
uniform vec2 uOrigin;

layout(location = 0) out vec4 fragColor;

void main() {
    vec2 p = gl_FragCoord.xy - uOrigin;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec4 c = vColor;
    if (vMode < 0.5) {
        fragColor = texture(uAtlas, vUv) * vec4(c.rgb * c.a, c.a);
    } else if (vMode < 1.5) {
        float d = texture(uAtlas, vUv).a;
        float w = max(fwidth(d) * 0.7, 0.001);
        float a = smoothstep(0.5 - w, 0.5 + w, d) * c.a;
        fragColor = vec4(c.rgb * a, a);
    } else if (vMode < 2.5) {
        vec2 q = vUv * 2.0 - 1.0;
        float a = clamp(1.0 - dot(q, q), 0.0, 1.0);
        a = a * a * c.a;
        fragColor = vec4(c.rgb * a, a);
    } else {
        // A glyph grown outwards: its edge moved from 0.5 towards the field's outer end.
        float edge = 0.5 - (vMode - 3.0);
        float d = texture(uAtlas, vUv).a;
        float w = max(fwidth(d) * 0.7, 0.001);
        float a = smoothstep(edge - w, edge + w, d) * c.a;
        fragColor = vec4(c.rgb * a, a);
    }
    if (fragColor.a <= 0.0) discard;
}
)";

}  // namespace

// The pair is built on the first call and lives until the program ends, so callers may keep the
// reference. Neither stage compiles without the defines from MeshDefines, as GLSL rejects an
// undefined macro in an #if.
const ShaderSource& Shaders::Mesh() {
    static const ShaderSource s{"mesh", kMeshVertex, kMeshFragment};
    return s;
}
// Needs no defines. The fragment stage is empty because the depth test writes the depth by itself.
const ShaderSource& Shaders::ShadowDepth() {
    static const ShaderSource s{"shadow", kShadowVertex, kShadowFragment};
    return s;
}
// Draw it as three vertices without attributes: the ids 0, 1 and 2 become the corners (-1, -1),
// (3, -1) and (-1, 3), one triangle that covers the whole screen. Its depth is 1.0, the far plane,
// so a strict less-than test against a depth buffer cleared to 1.0 would reject it.
const ShaderSource& Shaders::Sky() {
    static const ShaderSource s{"sky", kSkyVertex, kSkyFragment};
    return s;
}
// Images, glyphs and soft spots share this program, with the choice made per quad, so they can be
// mixed in one draw call and keep their order. uTransform alone decides whether positions are in
// pixels or in the world.
const ShaderSource& Shaders::Quad() {
    static const ShaderSource s{"quad", kQuadVertex, kQuadFragment};
    return s;
}

// Order matters here: only comments and white space may stand before the version line, and the
// macros must be defined before the body tests them. The body is used as it stands, so it may use
// only what both dialects understand.
std::string Shaders::Compose(ShaderDialect dialect, const char* body, bool fragment, std::string_view defines) {
    std::string out;
    if (dialect == ShaderDialect::Glsl330) {
        out = "#version 330 core\n";
    } else {
        out = "#version 300 es\n";
        // GLSL ES has no default precision for floats in a fragment shader, nor for shadow
        // samplers in either stage. Only the mesh fragment body declares a shadow sampler, so
        // vertex stages go without that line.
        out += fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n" : "precision highp float;\n";
    }
    // Bodies open with a line break, so the last define can't run into their first line. For
    // programs without macros this text may be empty.
    out += defines;
    out += body;
    return out;
}

// Writes one line for each feature, set or not. With only kMeshTextured and kMeshFog in the mask,
// TEXTURED and FOG become 1 and the other three 0. Bits outside the table are ignored.
std::string Shaders::MeshDefines(unsigned variant) {
    std::string out;
    // The names must match the #if tests in the mesh bodies letter for letter; a feature added
    // there needs a row here, or no variant that tests it will compile.
    const std::pair<const char*, unsigned> flags[] = {{"TEXTURED", kMeshTextured},
                                                      {"PATTERNED", kMeshPatterned},
                                                      {"HIGHLIGHTED", kMeshHighlighted},
                                                      {"SHADOWS", kMeshShadows},
                                                      {"FOG", kMeshFog}};
    for (const auto& [name, bit] : flags) {
        out += "#define ";
        out += name;
        // A cleared bit still gets its define, as 0, because the bodies test the value with #if
        // and not whether the name exists.
        out += (variant & bit) != 0 ? " 1\n" : " 0\n";
    }
    return out;
}

}  // namespace kestrel

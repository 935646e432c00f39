/*
 * Holds the GLSL bodies of the renderer's four programs and hands them out as named vertex and
 * fragment pairs. The bodies carry no version line, so a caller takes a pair and passes each stage
 * through Compose before compiling it. Attribute locations, uniform names and the flag values
 * packed into the emission alpha form a contract with the C++ side: SceneCollector writes the
 * flags and atlas rectangles that the mesh fragment stage decodes.
 */
#include "backends/gl/Shaders.h"

namespace kestrel {

namespace {

// Locations 3 to 12 follow the member order of MeshInstance: four model columns, three normal
// columns, colour, emission and atlas rectangle. Changing one side means changing the other. The
// normal leaves this stage at whatever length the matrix gives it, and the fragment stage
// normalises it after interpolation.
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

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vUvRect;
out vec4 vShadowPos;
out float vDepth;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission;
    vUvRect = aUvRect;
    vShadowPos = uShadowMatrix * world;
    // A perspective clip w is the distance along the view axis; orthographic views ask the view.
    vDepth = uPerspective > 0.5 ? gl_Position.w : -(uView * world).z;
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vUvRect;
in vec4 vShadowPos;
in float vDepth;

uniform sampler2D uAtlas;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowsOn;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec3 uFog;

layout(location = 0) out vec4 fragColor;

float ShadowFactor(float ndl) {
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.005, 0.0012, ndl);
    float z = p.z - bias;
    // One linearly filtered compare already blends the four nearest texels.
    return texture(uShadowMap, vec3(p.xy, z));
}

void main() {
    vec4 base = vColor;
    if (vUvRect.z > vUvRect.x) {
        vec4 texel = texture(uAtlas, mix(vUvRect.xy, vUvRect.zw, clamp(vUv, 0.0, 1.0)));
        if (texel.a > 0.0) texel.rgb /= texel.a;
        base *= texel;
    }
    // Interpolation can leave a constant a hair off its value; the flags are whole numbers.
    float flags = floor(vEmission.a + 0.5);
    vec3 color = base.rgb;
    if (mod(flags, 2.0) < 0.5) {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, uToLight), 0.0);
        float shadow = 1.0;
        if (flags >= 1.5 && uShadowsOn > 0.5 && ndl > 0.0) shadow = ShadowFactor(ndl);
        color = base.rgb * (uAmbient + uLightColor * (ndl * shadow));
    }
    color += vEmission.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Uses the same locations as the mesh shader for position and model columns, so one instance
// layout can feed both passes.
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
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec4 vFar;
out vec4 vNear;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
    vNear = uInverseViewProj * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Subtracting the near point from the far one gives the view ray for perspective and orthographic
// cameras alike. The exponent 0.6 speeds up the blend close to the horizon: y = 0.25 is already
// about 0.44 of the way to the top colour. The two branches keep the base of pow from going
// negative, where GLSL leaves it undefined.
const char* const kSkyFragment = R"(
in vec4 vFar;
in vec4 vNear;

uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float y = clamp(dir.y, -1.0, 1.0);
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.6));
    fragColor = vec4(c, 1.0);
}
)";

// Clip rectangle and mode travel as vertex attributes, so quads with different clips and modes can
// share a draw call. All four corners of a quad must carry the same values, as both are
// interpolated.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aMode;

uniform mat4 uTransform;

out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out float vMode;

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
in vec4 vColor;
in vec4 vClip;
in float vMode;

uniform sampler2D uAtlas;

layout(location = 0) out vec4 fragColor;

void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec4 c = vColor;
    if (vMode < 0.5) {
        fragColor = texture(uAtlas, vUv) * vec4(c.rgb * c.a, c.a);
    } else if (vMode < 1.5) {
        float d = texture(uAtlas, vUv).a;
        float w = max(fwidth(d) * 0.7, 0.001);
        float a = smoothstep(0.5 - w, 0.5 + w, d) * c.a;
        fragColor = vec4(c.rgb * a, a);
    } else {
        vec2 q = vUv * 2.0 - 1.0;
        float a = clamp(1.0 - dot(q, q), 0.0, 1.0);
        a = a * a * c.a;
        fragColor = vec4(c.rgb * a, a);
    }
    if (fragColor.a <= 0.0) discard;
}
)";

}  // namespace

// The pair is built on the first call and lives until the program ends; it points at string
// literals, so callers may keep the reference.
const ShaderSource& Shaders::Mesh() {
    static const ShaderSource s{"mesh", kMeshVertex, kMeshFragment};
    return s;
}
const ShaderSource& Shaders::ShadowDepth() {
    static const ShaderSource s{"shadow", kShadowVertex, kShadowFragment};
    return s;
}
// Takes no vertex attributes. Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a
// triangle that covers the whole screen, with z equal to w so that it sits on the far plane.
const ShaderSource& Shaders::Sky() {
    static const ShaderSource s{"sky", kSkyVertex, kSkyFragment};
    return s;
}
// The mode picks one of three branches: below 0.5 a tinted premultiplied texel, below 1.5 an edge
// cut at 0.5 from a distance stored in alpha, otherwise a round dot fading as (1 - r²)², which is
// 0.5625 at half radius. Clip rectangles are in window pixels, since they are compared with
// gl_FragCoord.
const ShaderSource& Shaders::Quad() {
    static const ShaderSource s{"quad", kQuadVertex, kQuadFragment};
    return s;
}

// Puts the dialect's header in front of the body. The fragment argument makes a difference for
// GLSL ES alone.
std::string Shaders::Compose(ShaderDialect dialect, const char* body, bool fragment) {
    std::string out;
    if (dialect == ShaderDialect::Glsl330) {
        out = "#version 330 core\n";
    } else {
        out = "#version 300 es\n";
        // GLSL ES gives fragment shaders no default float precision and shadow samplers none at
        // all, so the mesh fragment body would not compile without these lines.
        out += fragment ? "precision highp float;\nprecision highp sampler2DShadow;\n" : "precision highp float;\n";
    }
    // The version directive has to come before everything else in the source, which is why the
    // body is appended last.
    out += body;
    return out;
}

}  // namespace kestrel

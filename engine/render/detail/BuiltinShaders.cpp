#include "BuiltinShaders.h"

#include "../Shader.h"

namespace qm::detail {
namespace {

// Every program sees the inputs, uniforms and helpers of the backend's prelude
// (gl/GLProgram.cpp): aPos, aNormal, aUV, aColor; uModel, uViewProj, uView, uProj,
// uNormalMatrix, uCameraPos, uLightDir, uLightColor, uAmbient; ApplyFog(colour, worldPos);
// InflatedWorld(metres, normal) in vertex stages; in fragment stages MainTex(uv), the
// material's "_MainTex" (white when it has none), Shadow(worldPos, normal), the share of
// sunlight reaching a surface point (1 when nothing casts a shadow there), and
// SunLit(colour, normal, worldPos).

const char* kLitVertex = R"(
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 base = _Color * MainTex(vUV) * vColor;
    fragColor = vec4(ApplyFog(SunLit(base.rgb, normalize(vNormal), vWorld), vWorld), base.a);
}
)";

const char* kUnlitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 base = _Color * MainTex(vUV) * vColor;
    fragColor = vec4(ApplyFog(base.rgb, vWorld), base.a);
}
)";

const char* kOutlineVertex = R"(
uniform float _OutlineWidth;
out vec3 vWorld;
void main() {
    vec3 n;
    vec4 w = InflatedWorld(_OutlineWidth, n);
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

const char* kOutlineFragment = R"(
in vec3 vWorld;
uniform vec4 _OutlineColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(ApplyFog(_OutlineColor.rgb, vWorld), _OutlineColor.a);
}
)";

// Particles: aPos is the particle centre, aNormal.x its size in metres, aUV the corner
// (0..1); the quad faces whichever camera draws it.
const char* kParticleVertex = R"(
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vec4 v = uView * w;
    v.xy += (aUV - 0.5) * aNormal.x;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * v;
}
)";

const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 c = _Color * MainTex(vUV) * vColor;
    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
)";

} // namespace

std::vector<std::shared_ptr<Shader>> MakeBuiltinShaders() {
    std::vector<std::shared_ptr<Shader>> out;
    auto standard = std::make_shared<Shader>("Standard", kLitVertex, kLitFragment);
    out.push_back(standard);

    auto unlit = std::make_shared<Shader>("Unlit", kLitVertex, kUnlitFragment);
    unlit->lit = false;
    out.push_back(unlit);

    auto transparent = std::make_shared<Shader>("Transparent", kLitVertex, kLitFragment);
    transparent->blend = BlendMode::Alpha;
    transparent->depthWrite = false;
    transparent->queue = Shader::kQueueTransparent;
    out.push_back(transparent);

    auto outline = std::make_shared<Shader>("Outline", kOutlineVertex, kOutlineFragment);
    outline->cull = CullMode::Front;
    outline->lit = false;
    out.push_back(outline);

    auto particles = std::make_shared<Shader>("Particles", kParticleVertex, kParticleFragment);
    particles->blend = BlendMode::Alpha;
    particles->depthWrite = false;
    particles->cull = CullMode::Off;
    particles->lit = false;
    particles->queue = Shader::kQueueTransparent + 100;
    out.push_back(particles);
    return out;
}

} // namespace qm::detail

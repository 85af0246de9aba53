/*
 * Turns shader bodies into a linked GL program and records what a caller needs to feed it. Build
 * glues the version line, the optional scene prelude and the body into one source per stage,
 * compiles both, links them, then walks the active uniforms once to fill a name-to-location table,
 * the list of material properties and the scene locations. Texture units are fixed during that
 * walk, so drawing code only has to bind textures to the recorded units. Build and the destructor
 * call GL directly, so a context must be current for both.
 */
#include "GLProgram.h"

#include "GLApi.h"

#include <engine/core/Log.h>

namespace qm::gl {
namespace {

// Shared by every scene program; OpenGL 3.3 core and ES 3.0 both accept it.
const char* kScenePrelude = R"(
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog; // linear scale, linear offset, exponential density (off: 0, 1, 0)
// One branch-free formula for every fog mode, so a pixel pays one exp2 whatever is chosen.
vec3 ApplyFog(vec3 c, vec3 worldPos) {
    float d = length(worldPos - uCameraPos);
    float e = uFog.z * d;
    float f = clamp(d * uFog.x + uFog.y, 0.0, 1.0) * exp2(-1.442695 * e * e);
    return mix(uFogColor, c, f);
}
)";

// The material's main texture, tiled and moved by _MainTex_ST (scale xy, offset zw, in mesh
// UVs whose v = 0 is the bottom). Materials without one get the variant that samples nothing.
const char* kFragmentHelpers = R"(
#ifdef QM_MAIN_TEXTURE
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
vec4 MainTex(vec2 uv) {
    return texture(_MainTex, vec2(uv.x * _MainTex_ST.x + _MainTex_ST.z, 1.0 - ((1.0 - uv.y) * _MainTex_ST.y + _MainTex_ST.w)));
}
#else
vec4 MainTex(vec2 uv) { return vec4(1.0); }
#endif

// The share of sunlight reaching a surface point with unit normal n: 1 lit, down to
// 1 - strength in full shadow. The point is looked up a little off its surface, so the
// surface never shadows itself; four filtered taps soften the edge; shadows fade out toward
// the shadow distance.
#ifdef QM_SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams; // strength, tap offset (map units), fade start, fade end (metres)
uniform float uShadowNormalOffset; // metres
float Shadow(vec3 worldPos, vec3 n) {
    // Past the fade the taps cannot change the answer: most of a wide view never samples.
    float fade = clamp((length(worldPos - uCameraPos) - uShadowParams.z) / max(uShadowParams.w - uShadowParams.z, 0.001), 0.0, 1.0);
    if (fade >= 1.0) return 1.0;
    vec3 p = (uShadowMatrix * vec4(worldPos + n * uShadowNormalOffset, 1.0)).xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float o = uShadowParams.y;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z)));
    return 1.0 - uShadowParams.x * (1.0 - lit) * (1.0 - fade);
}
#else
float Shadow(vec3 worldPos, vec3 n) { return 1.0; }
#endif

// A colour lit by the ambient light and the sun (with its shadows) at a point with unit normal n.
vec3 SunLit(vec3 base, vec3 n, vec3 worldPos) {
    float diffuse = max(dot(n, -uLightDir), 0.0) * Shadow(worldPos, n);
    return base * (uAmbient + uLightColor * diffuse);
}
)";

// Vertex stage only. A mat4 input takes four attribute locations and a mat3 three, so aModel fills
// 4 to 7 and aNormalMatrix 8 to 10; the render device sets up its vertex arrays with these same
// numbers, so both must change together. The two defines let a body write uModel and uNormalMatrix
// while the values come from the instance.
const char* kVertexInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;        // per instance: local to world
layout(location = 8) in mat3 aNormalMatrix; // per instance: inverse transpose of its 3x3
#define uModel aModel
#define uNormalMatrix aNormalMatrix
// The vertex pushed out along its unit world normal n by `by` metres: outlines, heat shells.
vec4 InflatedWorld(float by, out vec3 n) {
    n = normalize(uNormalMatrix * aNormal);
    vec4 w = uModel * vec4(aPos, 1.0);
    w.xyz += n * by;
    return w;
}
)";

// Returns a shader object the caller must delete, or 0 after logging the compiler's message; the
// failed object is already deleted by then.
GLuint Compile(GLenum kind, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

// The id stays 0 when nothing was ever linked, and then there is nothing to delete.
GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GLProgram::Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody, bool gles,
                      bool scene, const std::string& defines) {
    // GLSL wants the version directive before anything else, so this string starts both sources.
    // ES fragment shaders have no default float precision, hence the precision lines there.
    const std::string version = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const std::string common = scene ? kScenePrelude : "";
    const std::string vs = version + (scene ? kVertexInputs : "") + common + vertexBody;
    // The defines come before the helpers because the #ifdef blocks in those helpers test them.
    // They reach the fragment stage only: a vertex body cannot see which variant is being built.
    const std::string fs = version + defines + (scene ? common + kFragmentHelpers : "") + fragmentBody;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name);
    // The fragment stage is tried only once the vertex stage has compiled, so on failure the
    // vertex shader is the only object that can be left to delete.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, name) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL keeps an attached shader alive until its program goes, so deleting here only gives up our
    // own hold on it, whether or not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("Shader '" + name + "' does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    // Set only after a successful link, so a program whose first build fails keeps id 0.
    id_ = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the current program, so the sampler units below need this one in use.
    // It stays in use afterwards, which callers that remember the bound program must allow for.
    glUseProgram(p);
    int unit = 1; // unit 0 is _MainTex
    for (GLint i = 0; i < count; ++i) {
        char buf[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
        std::string uname(buf, static_cast<std::size_t>(len));
        const GLint loc = glGetUniformLocation(p, uname.c_str());
        locations_[uname] = loc;
        int texUnit = -1;
        if (type == GL_SAMPLER_2D) {
            texUnit = uname == "_MainTex" ? 0 : unit++;
            glUniform1i(loc, texUnit);
        } else if (type == GL_SAMPLER_2D_SHADOW) {
            texUnit = kShadowUnit;
            glUniform1i(loc, texUnit);
        }
        // The length test keeps the start position from wrapping below zero and asks for at least
        // one character before the suffix: "_MainTex_ST" counts as tiling, a bare "_ST" does not.
        const bool tiling = uname.size() > 3 && uname.compare(uname.size() - 3, 3, "_ST") == 0;
        if (!uname.empty() && uname[0] == '_') material_.push_back({uname, loc, type, texUnit, tiling});
    }
    // Filled by position, so this order must match the field order of SceneUniforms. A name the
    // linker dropped gives -1, which the glUniform calls silently ignore.
    scene_ = {Location("uViewProj"), Location("uView"), Location("uProj"), Location("uCameraPos"),
              Location("uLightDir"), Location("uLightColor"), Location("uAmbient"), Location("uFogColor"),
              Location("uFog"), Location("uShadowMatrix"), Location("uShadowParams"), Location("uShadowNormalOffset")};
    return true;
}

int GLProgram::Location(const std::string& name) const {
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : it->second;
}

} // namespace qm::gl

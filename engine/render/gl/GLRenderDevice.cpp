/*
 * Draws a frame with OpenGL from engine meshes, materials, textures and sprite batches, building
 * GPU copies on first use and again when a source's version changes. A frame runs from BeginFrame
 * through an optional shadow pass, then for each camera BeginCamera, its meshes and the sky, then
 * EndScene, the sprites and EndFrame. The shadow pass overwrites the current view and lighting, so
 * BeginCamera has to follow it before meshes are drawn. Mesh and caster draws share Prepare and
 * Submit, which skip GL calls by remembering the bound program, vertex array and shader state;
 * code that changes those directly must reset the remembered values.
 */
#include "GLRenderDevice.h"

#include "GLApi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <engine/core/Log.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/Shader.h>
#include <engine/render/SpriteBatch.h>
#include <engine/render/Texture.h>
#include <engine/render/Window.h>

#include "GLProgram.h"

namespace qm::gl {
namespace {

// The view ray through a point of the screen is affine in the point's screen position, so
// it is worked out at the three corners and interpolated, leaving each pixel a normalise.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both mixes give uHorizon at y = 0, so sky and ground meet without a seam. Powers below 1 move
// the colour away from the horizon quickly: at y = 0.1 the sky is already 25% uTop (0.1 to the
// 0.6), and at y = -0.1 the ground is 40% uGround.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    float y = normalize(vRay).y;
    vec3 c = y > 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uGround, pow(-y, 0.4));
    fragColor = vec4(c, 1.0);
}
)";

// Sprite positions are pixels counted from the lower left corner. With uScreen at 800 by 600, (0,
// 0) lands on (-1, -1) and (400, 300) on the centre (0, 0).
const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

// The GPU copy of a mesh. The cache key is a bare address, which a new mesh may reuse after the
// old one dies; the expired life token tells the two apart even when their versions are equal.
struct GpuMesh {
    std::weak_ptr<const void> life;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    GLenum indexType = GL_UNSIGNED_INT;
};

// The GPU copy of a texture, guarded against address reuse by its life token in the same way as
// GpuMesh.
struct GpuTexture {
    std::weak_ptr<const void> life;
    std::uint64_t version = 0;
    GLuint id = 0;
};

// One shader variant. A failed build keeps its sources too, so the same broken text is not
// compiled and logged again at each draw; editing either source triggers a new try.
struct ProgramEntry {
    std::unique_ptr<GLProgram> program;
    std::string vertex, fragment; // sources it was built from
    bool failed = false;
};

// One interleaved vertex: 12 floats, 48 bytes, uploaded as raw memory. The attribute pointers 0 to
// 3 in MeshFor follow this layout.
struct Vertex {
    float pos[3], normal[3], uv[2], color[4];
};

// Per-instance data, also uploaded as raw memory: 16 floats for the model matrix, then 9 for the
// normal matrix, with no padding in between. InstancePointers relies on this layout.
struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
};

} // namespace

// Holds the GL objects, the caches and the remembered GL state, which keeps GL types out of the
// device's own members.
struct GLRenderDevice::Impl {
    Window& window;
    bool gles = false;
    bool ok = false;
    GLProgram sky, sprite;
    GLuint emptyVao = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    // Two buffers, so that a call bringing its own matrices does not overwrite the list uploaded
    // for the whole pass.
    GLuint instanceVbo = 0, passVbo = 0;
    std::vector<Instance> instances;
    int passCount = 0;
    // A software rasteriser starts shading only when work is flushed to it; handing the frame
    // over in parts lets its raster threads run while we are still submitting. GPUs (tilers
    // above all) want one submission per frame, so only a software renderer gets this.
    bool software = false;
    long flushEvery = 0; // triangles between flushes (0: never)
    // Triangles submitted since the last flush; stays 0 while flushEvery is 0.
    long sinceFlush = 0;

    // Points the per-instance attributes of the bound mesh at `first` in a buffer.
    void InstancePointers(GLuint buffer, int first) {
        // glVertexAttribPointer stores the buffer bound at that moment in the bound vertex array.
        // This must therefore run with the mesh's vertex array bound, and again for each draw,
        // since the same mesh may have been drawn last with other instances.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
        // A matrix attribute is set one column at a time, each with its own location: 4 to 7 here,
        // 8 to 10 for the normal matrix below.
        for (int c = 0; c < 4; ++c) {
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + sizeof(glm::vec4) * c));
        }
        for (int c = 0; c < 3; ++c) {
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, normal) + sizeof(glm::vec3) * c));
        }
    }
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    // Program variants of a shader, by index: bit 1 samples _MainTex, bit 2 reads the shadow
    // map; kCasterVariant writes depth only, for the shadow map.
    static constexpr int kTextured = 1, kShadowed = 2, kCasterVariant = 4;
    // Indices 0 to 3 are the combinations of the two bits and 4 is the caster, which makes five. A
    // variant is built when a draw first asks for it.
    std::unordered_map<const Shader*, ProgramEntry> programs[5];
    // The sun's shadow map.
    GLuint shadowFbo = 0, shadowDepth = 0;
    // Side of the shadow map in texels, 0 until it is first allocated.
    int shadowSize = 0;
    GLuint sceneFbo = 0; // where cameras draw this frame (the scaled scene image or the window)
    // Scene image for resolution scaling.
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    // Size the scene image was last allocated at, compared in EnsureFbo to avoid reallocating.
    glm::ivec2 fboSize{0};
    bool scaled = false;
    glm::ivec2 frameSize{1};
    // Current camera.
    CameraView view;
    // BeginCamera's own copy: its shadows flag is cleared there when no shadow map exists, so
    // draws test this copy and not the caller's.
    FrameLighting lighting;
    // Goes up with each camera and each shadow pass. A program holding another stamp has outdated
    // camera uniforms. New programs start at 0, so a camera must have begun before they are drawn
    // with.
    unsigned long long cameraStamp = 0;
    // Bound state, to skip redundant calls.
    GLuint boundProgram = 0, boundVao = 0;
    // The shader whose blend, cull and depth settings are in force, or nullptr when they are
    // unknown.
    const Shader* boundState = nullptr;
    std::vector<Vertex> scratch;

    explicit Impl(Window& w) : window(w), gles(w.isGLES()) {}

    // Finds or uploads the texture and returns its GL name; null stands for plain white. A texture
    // that is up to date is returned without being bound, so callers bind the result themselves.
    GLuint TextureId(const Texture* t) {
        if (!t) t = Texture::White().get();
        GpuTexture& g = textures[t];
        if (g.id && g.version == t->version() && !g.life.expired()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        g.life = t->LifeToken();
        g.version = t->version();
        glBindTexture(GL_TEXTURE_2D, g.id);
        const GLint filter = t->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = t->wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // No mipmaps are uploaded, and GL's default minifying filter needs them: without this
        // setting the texture would count as incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Respecifies the whole image, so a texture that changed size needs no special case.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels32().data());
        return g.id;
    }

    // Finds or uploads the mesh. The pointer stays valid while other meshes are added, since
    // unordered_map does not move its elements, but not past a Sweep that removes this mesh.
    GpuMesh* MeshFor(const Mesh* m) {
        GpuMesh& g = meshes[m];
        if (g.vao && g.version == m->version() && !g.life.expired()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.life = m->LifeToken();
        g.version = m->version();
        const std::size_t n = m->vertices.size();
        scratch.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            Vertex& v = scratch[i];
            std::memcpy(v.pos, &m->vertices[i], sizeof v.pos);
            // Attribute arrays may be shorter than the vertex list: the vertices left over get an
            // upward normal, a zero UV and white.
            const glm::vec3 nn = i < m->normals.size() ? m->normals[i] : glm::vec3(0, 1, 0);
            std::memcpy(v.normal, &nn, sizeof v.normal);
            const glm::vec2 uv = i < m->uv.size() ? m->uv[i] : glm::vec2(0.f);
            // Mesh UVs have v = 0 at the bottom of the image; texture rows start at the top.
            v.uv[0] = uv.x;
            v.uv[1] = 1.f - uv.y;
            const Color c = i < m->colors.size() ? m->colors[i] : Color::white();
            v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        }
        // Indices out of range would read past the vertex buffer: drop such triangles.
        std::vector<std::uint32_t> idx;
        idx.reserve(m->triangles.size());
        // Writing the test as i + 2 < size leaves out an incomplete last triangle and copes with
        // an empty list: 7 indices give two triangles and the seventh is ignored.
        for (std::size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
            if (m->triangles[i] < n && m->triangles[i + 1] < n && m->triangles[i + 2] < n)
                idx.insert(idx.end(), {m->triangles[i], m->triangles[i + 1], m->triangles[i + 2]});
        }
        // The element buffer binding belongs to the bound vertex array, so the array is bound
        // first; otherwise the index buffer would be attached to whichever mesh was bound before.
        glBindVertexArray(g.vao);
        boundVao = g.vao;
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), scratch.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // Small meshes (nearly all) get 16-bit indices: half the index traffic.
        if (n <= 0xFFFF) {
            // With 65535 vertices the highest index is 65534, so 0xFFFF never appears as an index.
            // WebGL 2 always reads that value as a primitive restart.
            std::vector<std::uint16_t> small(idx.begin(), idx.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(), GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_SHORT;
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_INT;
        }
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Locations 4 to 10 advance once per instance instead of once per vertex. Their pointers
        // are left to InstancePointers, which runs before each draw.
        for (int c = 0; c < 7; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribDivisor(4 + c, 1);
        }
        // Counts the indices kept above, so a mesh whose triangles were all dropped ends at 0 and
        // Prepare skips it.
        g.count = static_cast<GLsizei>(idx.size());
        return &g;
    }

    // Returns the program for a variant, building it when it is new or when the shader's sources
    // differ from those it was built from; nullptr when the build failed.
    GLProgram* ProgramFor(const Shader* s, int variant) {
        ProgramEntry& e = programs[variant][s];
        if (e.program && e.vertex == s->vertexSource() && e.fragment == s->fragmentSource()) return e.program.get();
        if (e.failed && e.vertex == s->vertexSource() && e.fragment == s->fragmentSource()) return nullptr;
        // Resolved values are keyed by program address. They go before the old program is freed,
        // since the new one could get the same address and would inherit uniform values in the
        // wrong order.
        if (e.program) resolved.erase(e.program.get());
        e.program = std::make_unique<GLProgram>();
        e.vertex = s->vertexSource();
        e.fragment = s->fragmentSource();
        std::string defines;
        if (variant & kTextured) defines += "#define QM_MAIN_TEXTURE\n";
        if (variant & kShadowed) defines += "#define QM_SHADOWS\n";
        // A caster keeps the shader's vertex stage (its shape) and writes nothing but depth.
        static const std::string kDepthOnly = "void main() {}\n";
        const std::string& fragment = variant == kCasterVariant ? kDepthOnly : e.fragment;
        e.failed = !e.program->Build(s->name(), e.vertex, fragment, gles, true, defines);
        if (e.failed) e.program.reset();
        // Build makes its own program current on success, and a freed GL name can be handed out
        // again. Forgetting the bound program makes Prepare bind for certain.
        boundProgram = 0;
        return e.program.get();
    }

    // Sets blending, culling and depth from the shader, unless it is the one applied last. The
    // comparison is by address, so code that changes this state elsewhere sets boundState to
    // nullptr.
    void ApplyState(const Shader& s) {
        if (boundState == &s) return;
        boundState = &s;
        if (s.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would stay at 0.5.
            if (s.blend == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        if (s.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
    }

    // Sends camera, light, fog and shadow values to a program once per stamp. The program must
    // already be in use, because glUniform calls write to the current one.
    void UploadCamera(GLProgram& p) {
        if (p.cameraStamp == cameraStamp) return;
        p.cameraStamp = cameraStamp;
        const GLProgram::SceneUniforms& u = p.sceneUniforms();
        const glm::mat4 vp = view.projection * view.view;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view.view));
        glUniformMatrix4fv(u.proj, 1, GL_FALSE, glm::value_ptr(view.projection));
        glUniform3fv(u.cameraPos, 1, glm::value_ptr(view.position));
        glUniform3fv(u.lightDir, 1, glm::value_ptr(lighting.lightDirection));
        glUniform3f(u.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
        glUniform3f(u.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        glUniform3f(u.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
        glm::vec3 fog(0.f, 1.f, 0.f); // off: factor 1 at every distance
        if (lighting.fog && lighting.fogMode == 0) {
            // Linear fog as a slope and an offset. With start 10 and end 60 the span is 50, giving
            // x = -0.02 and y = 1.2: the factor is 1 at 10 metres, 0.5 at 35 and 0 at 60. The
            // minimum span prevents a division by zero when start and end coincide.
            const float span = std::max(lighting.fogEnd - lighting.fogStart, 0.001f);
            fog = {-1.f / span, lighting.fogEnd / span, 0.f};
        } else if (lighting.fog) {
            // The linear part stays at factor 1 and only the density acts. A density of 0.01 at
            // 100 metres gives e = 1, which leaves about 37% of the surface colour.
            fog.z = lighting.fogDensity;
        }
        glUniform3fv(u.fog, 1, glm::value_ptr(fog));
        if (lighting.shadows) {
            glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
            // Softness is counted in texels and the shader wants map units: softness 1 on a 2048
            // map moves each tap by 1/2048.
            const float tap = lighting.shadowSoftness / float(std::max(1, shadowSize));
            glUniform4f(u.shadowParams, lighting.shadowStrength, tap, lighting.shadowFadeStart, lighting.shadowFadeEnd);
            // Past the filter's reach (its taps and their bilinear neighbours) on a sloped surface.
            glUniform1f(u.shadowNormalOffset, lighting.shadowTexel * (1.5f + 2.f * lighting.shadowSoftness));
        }
    }

    // A material's values for one program's uniforms, looked up by name once per change of
    // the material (its stamp), so a draw binds them without a string compare.
    struct Resolved {
        // The material version these values were read at.
        std::uint64_t version = 0;
        std::vector<glm::vec4> values;       // colours, vectors and floats (x), by uniform
        std::vector<const Texture*> textures; // by uniform (nullptr: white)
    };
    std::unordered_map<const GLProgram*, std::unordered_map<const Material*, Resolved>> resolved;

    // Returns the material's values in the order of the program's material uniforms, reading them
    // again when the material's version has changed.
    const Resolved& Resolve(const GLProgram& p, const Material& m) {
        auto& perProgram = resolved[&p];
        if (perProgram.size() > 4096) perProgram.clear(); // materials come and go: never grows without end
        Resolved& r = perProgram[&m];
        // The size test catches a new entry, whose version 0 could happen to equal the material's.
        // A program without material uniforms passes with empty lists, which is right for it.
        if (r.version == m.version() && r.values.size() == p.materialUniforms().size()) return r;
        r.version = m.version();
        r.values.assign(p.materialUniforms().size(), glm::vec4(0.f));
        r.textures.assign(p.materialUniforms().size(), nullptr);
        for (std::size_t i = 0; i < p.materialUniforms().size(); ++i) {
            const auto& u = p.materialUniforms()[i];
            switch (u.type) {
            case GL_FLOAT_VEC4: {
                // Colours and vectors are both vec4 in GLSL. A name present in both maps takes the
                // colour.
                auto ci = m.colors().find(u.name);
                if (ci != m.colors().end()) {
                    r.values[i] = {ci->second.r, ci->second.g, ci->second.b, ci->second.a};
                } else {
                    auto vi = m.vectors().find(u.name);
                    // Tiling and offset ("_ST") default to no change; other vectors to ones.
                    const glm::vec4 fallback = u.tiling ? glm::vec4(1, 1, 0, 0) : glm::vec4(1.f);
                    r.values[i] = vi != m.vectors().end() ? vi->second : fallback;
                }
                break;
            }
            case GL_FLOAT: r.values[i].x = m.GetFloat(u.name); break;
            case GL_SAMPLER_2D: {
                auto ti = m.textures().find(u.name);
                r.textures[i] = ti != m.textures().end() ? ti->second.get() : nullptr;
                break;
            }
            default: break;
            }
        }
        return r;
    }

    // Every material uniform gets the material's value or the default, so one material's
    // values never leak into the next draw with the same program.
    void BindMaterial(GLProgram& p, const Material& m) {
        const Resolved& r = Resolve(p, m);
        const auto& uniforms = p.materialUniforms();
        for (std::size_t i = 0; i < uniforms.size(); ++i) {
            const auto& u = uniforms[i];
            switch (u.type) {
            case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, glm::value_ptr(r.values[i])); break;
            case GL_FLOAT: glUniform1f(u.location, r.values[i].x); break;
            case GL_SAMPLER_2D: {
                const GLuint id = TextureId(r.textures[i]);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(std::max(0, u.unit)));
                glBindTexture(GL_TEXTURE_2D, id);
                break;
            }
            default: break;
            }
        }
        // Unit 0 is left active, as BeginCamera leaves it, so an upload in a later call does not
        // replace the shadow map on its unit.
        glActiveTexture(GL_TEXTURE0);
    }

    // Binds the program, the camera's uniforms, the shader's state, the mesh, the call's
    // instances and the material; returns the mesh to draw, or nullptr when there is nothing
    // to draw (no program, an empty mesh).
    GpuMesh* Prepare(const DrawCall& call, int variant) {
        // DrawMesh and DrawShadowCaster have already checked that mesh, material, shader and
        // matrices are there.
        const Shader& shader = *call.material->shader();
        GLProgram* p = ProgramFor(&shader, variant);
        if (!p) return nullptr;
        // The program and mesh are fetched before anything is bound, because building either one
        // changes the GL bindings; the comparisons below then see the true state.
        GpuMesh* g = MeshFor(call.mesh);
        if (g->count == 0) return nullptr;
        if (boundProgram != p->id()) {
            glUseProgram(p->id());
            boundProgram = p->id();
        }
        UploadCamera(*p);
        ApplyState(shader);
        if (boundVao != g->vao) {
            glBindVertexArray(g->vao);
            boundVao = g->vao;
        }
        // A call with a valid range in the pass list only moves the pointers. With 100 matrices
        // uploaded, first 90 and count 10 fit; count 11 or a negative first takes the other path
        // and uploads the call's own matrices.
        if (call.first >= 0 && call.first + call.count <= passCount) {
            InstancePointers(passVbo, call.first); // already uploaded with the pass
        } else {
            instances.resize(static_cast<std::size_t>(call.count));
            for (int i = 0; i < call.count; ++i) {
                instances[i].model = call.models[i];
                // The inverse transpose keeps normals perpendicular under uneven scaling: a scale
                // of (2, 1, 1) gives (0.5, 1, 1) for normals. The shader normalises the result.
                instances[i].normal = glm::transpose(glm::inverse(glm::mat3(call.models[i])));
            }
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                         GL_STREAM_DRAW);
            InstancePointers(instanceVbo, 0);
        }
        BindMaterial(*p, *call.material);
        return g;
    }

    // Draws what Prepare has just bound, so nothing may be bound in between.
    void Submit(const GpuMesh& g, int count) {
        glDrawElementsInstanced(GL_TRIANGLES, g.count, g.indexType, nullptr, count);
        if (flushEvery > 0) {
            // A mesh of 300 indices drawn 200 times counts as 100 * 200 = 20000 triangles, enough
            // for a flush at the setting used for software renderers.
            sinceFlush += static_cast<long>(g.count / 3) * count;
            if (sinceFlush >= flushEvery) {
                glFlush();
                sinceFlush = 0;
            }
        }
    }

    // Creates the scene image on first use and reallocates its storage when the size changes.
    // Renderbuffers are enough, since the image is only blitted and never sampled.
    void EnsureFbo(glm::ivec2 size) {
        if (fbo && fboSize == size) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &fboColor);
            glGenRenderbuffers(1, &fboDepth);
        }
        fboSize = size;
        glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: scene framebuffer incomplete");
    }

    // Frees the GPU copies of meshes and textures whose owners are gone. GL objects cannot be
    // freed from the owner's destructor here, so the expired tokens are looked for once a frame.
    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.life.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                // Deleting the bound vertex array makes GL fall back to 0, and the remembered
                // value follows.
                if (boundVao == it->second.vao) boundVao = 0;
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.life.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Builds the two built-in programs and the fixed buffers. The window's GL context must be current.
GLRenderDevice::GLRenderDevice(Window& window) : impl_(std::make_unique<Impl>(window)) {
    Impl& d = *impl_;
    // The sprite program is not tried if the sky fails. With ok false, the sky and sprite draws
    // return early.
    d.ok = d.sky.Build("Sky", kSkyVertex, kSkyFragment, d.gles, false) &&
           d.sprite.Build("Sprite", kSpriteVertex, kSpriteFragment, d.gles, false);
    glGenVertexArrays(1, &d.emptyVao);
    glGenVertexArrays(1, &d.spriteVao);
    glGenBuffers(1, &d.spriteVbo);
    glGenBuffers(1, &d.spriteIbo);
    glGenBuffers(1, &d.instanceVbo);
    glGenBuffers(1, &d.passVbo);
    // The vertex array remembers these buffers and pointers. DrawSprites refills the same buffer
    // names, so the layout is set only once.
    glBindVertexArray(d.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.spriteIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours arrive as four bytes and are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    glUseProgram(d.sprite.id());
    // Build gave this sampler unit 1, because it is not called _MainTex; DrawSprites binds its
    // textures on unit 0.
    glUniform1i(d.sprite.Location("uTex"), 0);
    // Front faces wind clockwise on screen (left-handed world, see Mesh.h).
    glFrontFace(GL_CW);
    if (!d.ok) Log::Error("GL: built-in programs failed; nothing will be drawn");
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a std::string must not be built from.
    const std::string name = renderer ? renderer : "";
    d.software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("Software") != std::string::npos;
    // Measured on llvmpipe: smaller parts cost more in per-part setup than they win back.
    if (d.software) d.flushEvery = 20000;
}

// Needs the context still current. The sky and sprite programs are members of Impl and are deleted
// with it, after this body has run.
GLRenderDevice::~GLRenderDevice() {
    Impl& d = *impl_;
    for (auto& [m, g] : d.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [t, g] : d.textures) glDeleteTextures(1, &g.id);
    // Destroys the GLProgram objects, and each of those deletes its GL program.
    for (auto& variant : d.programs) variant.clear();
    glDeleteVertexArrays(1, &d.emptyVao);
    glDeleteVertexArrays(1, &d.spriteVao);
    glDeleteBuffers(1, &d.spriteVbo);
    glDeleteBuffers(1, &d.spriteIbo);
    glDeleteBuffers(1, &d.instanceVbo);
    glDeleteBuffers(1, &d.passVbo);
    if (d.shadowFbo) {
        glDeleteFramebuffers(1, &d.shadowFbo);
        glDeleteTextures(1, &d.shadowDepth);
    }
    if (d.fbo) {
        glDeleteFramebuffers(1, &d.fbo);
        glDeleteRenderbuffers(1, &d.fboColor);
        glDeleteRenderbuffers(1, &d.fboDepth);
    }
}

bool GLRenderDevice::ok() const { return impl_->ok; }

bool GLRenderDevice::isSoftware() const { return impl_->software; }

glm::ivec2 GLRenderDevice::drawableSize() const { return impl_->window.drawableSize(); }

// Chooses where the scene is drawn: straight into the window, or into a smaller image that
// EndScene stretches over it. It comes before the shadow pass, because EndShadows returns to the
// target chosen here.
void GLRenderDevice::BeginFrame(float resolutionScale) {
    Impl& d = *impl_;
    d.frameSize = drawableSize();
    const float s = std::clamp(resolutionScale, 0.25f, 1.f);
    // A scale within a thousandth of 1 counts as full size and saves the extra image and the blit.
    d.scaled = s < 0.999f;
    // A 1920 by 1080 window at scale 0.5 gets a 960 by 540 image. The minimum of 1 keeps the
    // storage valid when the window has no area.
    if (d.scaled) d.EnsureFbo({std::max(1, int(d.frameSize.x * s)), std::max(1, int(d.frameSize.y * s))});
    d.sceneFbo = d.scaled ? d.fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
    // GL state may have been changed between frames, so nothing is taken as bound.
    d.boundState = nullptr;
    d.boundProgram = 0;
    d.boundVao = 0;
}

// Starts a camera: keeps its view and lighting for the draws that follow, then sets the viewport
// and clears as the camera asks.
void GLRenderDevice::BeginCamera(const CameraView& view, const FrameLighting& lighting) {
    Impl& d = *impl_;
    d.view = view;
    d.lighting = lighting;
    // Without a shadow pass so far there is no map to read, so draws must not pick the shadowed
    // variant.
    if (!d.shadowFbo) d.lighting.shadows = false;
    ++d.cameraStamp;
    // BeginShadows took the map off its unit while drawing into it; it goes back here, before
    // meshes sample it.
    if (d.lighting.shadows) {
        glActiveTexture(GL_TEXTURE0 + GLProgram::kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, d.shadowDepth);
        glActiveTexture(GL_TEXTURE0);
    }
    const GLint x = GLint(view.viewport.x), y = GLint(view.viewport.y);
    // Adding a half rounds to the nearest pixel: a width of 799.6 becomes 800, where a plain cast
    // gives 799.
    const GLsizei w = GLsizei(view.viewport.width + 0.5f), h = GLsizei(view.viewport.height + 0.5f);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor. Without it, a camera covering part of
    // the screen would wipe out the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear leaves the depth buffer alone while depth writes are off, and the last shader
    // applied may have turned them off.
    glDepthMask(GL_TRUE);
    d.boundState = nullptr;
    switch (view.clear) {
    case CameraClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Skybox: // the sky itself comes after opaque geometry
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Uploads the matrices of a whole pass at once; draw calls then refer to them by DrawCall::first.
// A count of zero or less empties the list, and calls upload their own matrices again.
void GLRenderDevice::SetInstances(const glm::mat4* models, int count) {
    Impl& d = *impl_;
    d.passCount = std::max(0, count);
    d.instances.resize(static_cast<std::size_t>(d.passCount));
    for (int i = 0; i < d.passCount; ++i) {
        d.instances[i].model = models[i];
        d.instances[i].normal = glm::transpose(glm::inverse(glm::mat3(models[i])));
    }
    glBindBuffer(GL_ARRAY_BUFFER, d.passVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.instances.size() * sizeof(Instance)), d.instances.data(),
                 GL_STREAM_DRAW);
}

// Draws the sky for cameras that clear to it. Called after opaque meshes, it shades only the
// pixels they left uncovered.
void GLRenderDevice::DrawSky() {
    Impl& d = *impl_;
    if (!d.ok || d.view.clear != CameraClearFlags::Skybox) return;
    // At the far plane, drawn only where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the same as a cleared buffer, so the usual GL_LESS would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    d.boundState = nullptr;
    glUseProgram(d.sky.id());
    d.boundProgram = d.sky.id();
    // Takes points on the near and far planes back to world space, where the vertex shader
    // subtracts them to get the view ray.
    const glm::mat4 inv = glm::inverse(d.view.projection * d.view.view);
    const FrameLighting& l = d.lighting;
    glUniformMatrix4fv(d.sky.Location("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(d.sky.Location("uTop"), l.skyTop.r, l.skyTop.g, l.skyTop.b);
    glUniform3f(d.sky.Location("uHorizon"), l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    glUniform3f(d.sky.Location("uGround"), l.skyGround.r, l.skyGround.g, l.skyGround.b);
    // A core profile refuses to draw without a vertex array, though no attribute is read. The
    // corners come from gl_VertexID: (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
    // screen.
    glBindVertexArray(d.emptyVao);
    d.boundVao = d.emptyVao;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // ApplyState never sets the depth function, so the value other draws rely on is put back here.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Draws a mesh for the current camera, ignoring incomplete or empty calls.
void GLRenderDevice::DrawMesh(const DrawCall& call) {
    Impl& d = *impl_;
    if (!call.mesh || !call.material || !call.material->shader() || !call.models || call.count <= 0) return;
    // The variant is put together from what the draw needs: a lit, textured material with shadows
    // on gets 1 + 2 = 3, an unlit one without a texture gets 0.
    int variant = call.material->hasMainTexture() ? Impl::kTextured : 0;
    if (d.lighting.shadows && call.material->shader()->lit) variant |= Impl::kShadowed;
    if (GpuMesh* g = d.Prepare(call, variant)) d.Submit(*g, call.count);
}

// Starts drawing the shadow map from the light's view. It replaces the current view and lighting,
// which the next BeginCamera sets again.
void GLRenderDevice::BeginShadows(const ShadowView& view) {
    Impl& d = *impl_;
    const int size = std::clamp(view.resolution, 16, 4096);
    if (!d.shadowFbo) {
        glGenFramebuffers(1, &d.shadowFbo);
        glGenTextures(1, &d.shadowDepth);
    }
    // Storage is allocated only when the size changes. shadowSize starts at 0 and the clamped size
    // is at least 16, so the first pass gets here too.
    if (d.shadowSize != size) {
        d.shadowSize = size;
        glBindTexture(GL_TEXTURE_2D, d.shadowDepth);
        // 16 bits resolve the light's depth range to millimetres and take half the memory of
        // 24 (stored in 32): 8 MB instead of 16 at 2048 texels, in a software renderer's RAM too.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        // Compared in the sampler, filtered over neighbouring texels where the hardware can.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes each lookup return the result of a comparison instead of a depth: with GL_LEQUAL,
        // a point no farther from the light than the stored depth reads as 1, lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.shadowDepth, 0);
        // The framebuffer has depth only, so drawing and reading colour are both switched off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: shadow framebuffer incomplete");
    }
    // Not sampled while it is drawn into.
    glActiveTexture(GL_TEXTURE0 + GLProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    d.view = CameraView{};
    d.view.view = view.view;
    d.view.projection = view.projection;
    // The last column of the inverse view matrix is the eye's position in world space.
    d.view.position = glm::vec3(glm::inverse(view.view)[3]);
    d.lighting = FrameLighting{};
    // A new stamp makes programs take the light's matrices in place of the last camera's.
    ++d.cameraStamp;
    d.boundState = nullptr;
}

// Draws a mesh into the shadow map. The caster variant has an empty fragment stage, so the shadow
// follows the triangles alone and a texture's transparent parts still cast.
void GLRenderDevice::DrawShadowCaster(const DrawCall& call) {
    Impl& d = *impl_;
    if (!call.mesh || !call.material || !call.material->shader() || !call.models || call.count <= 0 || !d.shadowFbo) return;
    if (GpuMesh* g = d.Prepare(call, Impl::kCasterVariant)) d.Submit(*g, call.count);
}

// Returns to the scene target. The viewport keeps the map's size until BeginCamera sets it.
void GLRenderDevice::EndShadows() {
    Impl& d = *impl_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneFbo);
    d.boundState = nullptr;
}

// Ends the 3D part of the frame. When the scene was scaled, its image is stretched over the window
// here, so sprites must come later or they would be covered.
void GLRenderDevice::EndScene() {
    Impl& d = *impl_;
    if (d.software && d.sinceFlush > 0) {
        glFlush(); // the scene's tail rasterises while the interface is drawn
        d.sinceFlush = 0;
    }
    if (d.scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only colour is copied, since nothing after this tests depth. The scissor would cut the
        // blit too, and BeginCamera leaves it off.
        glBlitFramebuffer(0, 0, d.fboSize.x, d.fboSize.y, 0, 0, d.frameSize.x, d.frameSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Draws the batch straight into the window at full resolution, whatever the scene's scale, in the
// order of its commands.
void GLRenderDevice::DrawSprites(const SpriteBatch& batch) {
    Impl& d = *impl_;
    if (!d.ok || batch.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.frameSize.x, d.frameSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    d.boundState = nullptr;
    glUseProgram(d.sprite.id());
    d.boundProgram = d.sprite.id();
    glUniform2f(d.sprite.Location("uScreen"), float(d.frameSize.x), float(d.frameSize.y));
    glBindVertexArray(d.spriteVao);
    d.boundVao = d.spriteVao;
    glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
    // The whole batch is uploaded once, and each command then draws a range of its indices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(SpriteVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.spriteIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * 4), batch.indices().data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& c : batch.commands()) {
        if (c.indexCount == 0) continue;
        if (c.clip) {
            const Rect& r = *c.clip;
            // An empty clip hides the command. Skipping it also keeps negative sizes away from
            // glScissor, which rejects them.
            if (r.width <= 0 || r.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(r.x), GLint(r.y), GLsizei(r.width + 0.5f), GLsizei(r.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Unit 0 is active here, so an upload inside TextureId and this binding use the same unit.
        // A command without a texture gets white and shows its plain vertex colours.
        glBindTexture(GL_TEXTURE_2D, d.TextureId(c.texture.get()));
        // GL wants a byte offset into the index buffer: firstIndex 6 with 4-byte indices starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * 4));
    }
    // Left on, the last clip would also cut later blits and clears.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Frees dead GPU copies once the frame's draws are submitted, then unbinds the vertex array so
// that later index buffer bindings cannot alter a mesh's own.
void GLRenderDevice::EndFrame() {
    impl_->Sweep();
    glBindVertexArray(0);
    impl_->boundVao = 0;
}

// Copies the window's image into a new texture. The contents of a back buffer are undefined after
// a swap, so it has to be read before that.
std::shared_ptr<Texture> GLRenderDevice::ReadPixels() {
    const glm::ivec2 s = drawableSize();
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(s.x) * s.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows of 4-byte pixels are always multiples of 4, so they arrive without padding and fit the
    // vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto tex = Texture::Create(s.x, s.y);
    std::vector<std::uint32_t> flipped(rows.size());
    for (int y = 0; y < s.y; ++y) {
        // GL returns the bottom row first and textures start at the top: at height 600, row 0 of
        // the result comes from row 599.
        std::memcpy(&flipped[static_cast<std::size_t>(y) * s.x], &rows[static_cast<std::size_t>(s.y - 1 - y) * s.x], s.x * 4u);
    }
    for (auto& p : flipped) p |= 0xFF000000u; // the frame is opaque
    tex->SetPixels32(flipped);
    tex->SetName("Frame");
    return tex;
}

} // namespace qm::gl

#pragma once
// One linked GL program built from engine shader bodies: adds the version line and the
// shared prelude, compiles, links and lists the active uniforms for material binding.

#include <string>
#include <unordered_map>
#include <vector>

namespace qm::gl {

class GLProgram {
public:
    /// A uniform the program uses: its location and GL type.
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        int unit = -1;       ///< texture unit of a sampler
        bool tiling = false; ///< a "_ST" tiling and offset vector (defaults to no change)
    };
    /// Locations of the camera, light, fog and shadow uniforms (-1 when unused), looked up once.
    struct SceneUniforms {
        int viewProj = -1, view = -1, proj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1;
        int fogColor = -1, fog = -1, shadowMatrix = -1, shadowParams = -1, shadowNormalOffset = -1;
    };

    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    /// Builds from bodies; with scene, the scene prelude (inputs, camera, light, fog, MainTex,
    /// Shadow) is added. `defines` (lines of #define) pick the variant: QM_MAIN_TEXTURE makes
    /// MainTex sample "_MainTex" (else white), QM_SHADOWS makes Shadow read the shadow map
    /// (else 1). False with a logged compile or link error.
    bool Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody, bool gles,
               bool scene, const std::string& defines = {});

    /// The texture unit the shadow map is read from.
    static constexpr int kShadowUnit = 7;
    /// The GL name (0 until built).
    unsigned id() const { return id_; }
    /// Location of a uniform, -1 when unused.
    int Location(const std::string& name) const;
    /// Uniforms whose names start with '_' (material properties).
    const std::vector<Uniform>& materialUniforms() const { return material_; }
    /// The scene uniforms' locations.
    const SceneUniforms& sceneUniforms() const { return scene_; }

    /// Frame stamp of the camera uniforms last uploaded to this program.
    unsigned long long cameraStamp = 0;

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
    std::vector<Uniform> material_;
    SceneUniforms scene_;
};

} // namespace qm::gl

#pragma once
// A GPU program and its fixed state. Sources are written once in the GLSL subset that both
// OpenGL 3.3 core and OpenGL ES 3.0 run; the backend adds the version line. Built-in shaders:
//   "Standard"     lit by the directional and ambient light, fogged: _Color, _MainTex
//   "Unlit"        _Color * _MainTex * vertex colour, fogged
//   "Transparent"  as Standard, alpha blended, drawn after opaque geometry
//   "Outline"      back faces pushed out along normals: _OutlineColor, _OutlineWidth (metres)
//   "Particles"    unlit, alpha blended, no depth writes
// Every program gets the uniforms listed at the top of gl/GLProgram.cpp.

#include <memory>
#include <string>
#include <string_view>

namespace qm {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

class Shader {
public:
    /// Render queue values: opaque geometry first, then transparent, then overlays.
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;

    /// A shader from vertex and fragment bodies (no version line).
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    /// A built-in shader by name, or nullptr (with a logged error) for an unknown one.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Adds (or replaces) a shader that Find returns by its name.
    static void Register(std::shared_ptr<Shader> shader);

    const std::string& name() const { return name_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    BlendMode blend = BlendMode::Opaque;   ///< how results mix with the frame
    CullMode cull = CullMode::Back;        ///< which faces are skipped
    bool depthWrite = true;                ///< writes depth (off for blended effects)
    bool depthTest = true;                 ///< tests depth
    bool lit = true;                       ///< receives the directional and ambient light
    int queue = kQueueOpaque;              ///< draw order of materials using it

private:
    std::string name_, vertex_, fragment_;
};

} // namespace qm

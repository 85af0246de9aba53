#pragma once
// A shader and its named properties: colours, textures and floats ("_Color", "_MainTex",
// "_OutlineWidth", ...). Unset properties read as the shader's defaults: colours white,
// textures white, floats 0. Materials are shared between renderers; copy one to vary it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "Color.h"
#include "Shader.h"
#include "Texture.h"

namespace qm {

class Material {
public:
    /// A material of a shader (nullptr: "Standard").
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    /// A shared material of a built-in shader by name, coloured.
    static std::shared_ptr<Material> Create(std::string_view shaderName = "Standard", const Color& color = Color::white());
    /// A copy with the same shader and properties.
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> s);
    /// Name for logs and debugging.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    /// "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, const glm::vec4& v);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    /// The texture, or nullptr when unset.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// True when a property of that name was set (of any kind).
    bool HasProperty(std::string_view name) const;

    /// Draw order among materials; defaults to the shader's queue.
    int renderQueue() const { return queue_ >= 0 ? queue_ : (shader_ ? shader_->queue : Shader::kQueueOpaque); }
    void SetRenderQueue(int q) { queue_ = q; }

    /// Grows with every change of shader or property; unique across all materials, so a
    /// backend may keep what it resolved for a material while the stamp holds.
    std::uint64_t version() const { return version_; }
    /// True when "_MainTex" is set to a texture (kept as properties change, read every draw).
    bool hasMainTexture() const { return hasMainTexture_; }

    /// Every property, for the backend to bind.
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

private:
    std::shared_ptr<Shader> shader_;
    std::string name_;
    int queue_ = -1;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::uint64_t version_ = 0;
    bool hasMainTexture_ = false;
    void Changed();
};

} // namespace qm

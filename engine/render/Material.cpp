/*
 * Holds a shader with one property map per kind and stamps every change to them. Setters store
 * through Put and then call Changed; getters read through Get, which returns a default for an
 * unset name. The stamp counter is shared by all materials, so an equal stamp means the same
 * material in the same state of shader and properties.
 */
#include "Material.h"

#include <atomic>

namespace qm {

Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::Find("Standard")) {
    Changed();
}

void Material::Changed() {
    // Atomic, so materials changed on different threads still get distinct stamps. The first stamp
    // is 1: if A takes 1 and B takes 2, the next change to A gives 3.
    static std::atomic<std::uint64_t> stamps{0};
    version_ = ++stamps;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, const Color& color) {
    auto m = std::make_shared<Material>(Shader::Find(shaderName));
    m->SetColor(color);
    return m;
}

// The maps are copied but the shader and textures are shared pointers, so both materials use the
// same Texture objects. The copy gets its own stamp.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->name_ = name_;
    m->queue_ = queue_;
    m->colors_ = colors_;
    m->floats_ = floats_;
    m->vectors_ = vectors_;
    m->textures_ = textures_;
    m->hasMainTexture_ = hasMainTexture_;
    m->Changed();
    return m;
}

void Material::SetShader(std::shared_ptr<Shader> s) {
    if (!s) return;
    shader_ = std::move(s);
    Changed();
}

namespace {
// The maps compare with std::less<>, so find takes the string_view as it is and a std::string is
// built only for a new name.
template <typename Map, typename V> void Put(Map& m, std::string_view name, V v) {
    auto it = m.find(name);
    if (it == m.end()) m.emplace(std::string(name), std::move(v));
    else it->second = std::move(v);
}
template <typename Map, typename V> V Get(const Map& m, std::string_view name, V def) {
    auto it = m.find(name);
    return it == m.end() ? def : it->second;
}
} // namespace

void Material::SetColor(std::string_view name, const Color& c) {
    Put(colors_, name, c);
    Changed();
}
Color Material::GetColor(std::string_view name) const { return Get(colors_, name, Color::white()); }
void Material::SetFloat(std::string_view name, float v) {
    Put(floats_, name, v);
    Changed();
}
float Material::GetFloat(std::string_view name) const { return Get(floats_, name, 0.f); }
void Material::SetVector(std::string_view name, const glm::vec4& v) {
    Put(vectors_, name, v);
    Changed();
}
glm::vec4 Material::GetVector(std::string_view name) const { return Get(vectors_, name, glm::vec4(0.f)); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    // Must be read before t is moved away below. A null texture still leaves an entry, so
    // HasProperty is true while hasMainTexture is false.
    if (name == "_MainTex") hasMainTexture_ = t != nullptr;
    Put(textures_, name, std::move(t));
    Changed();
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Get(textures_, name, std::shared_ptr<Texture>());
}
bool Material::HasProperty(std::string_view name) const {
    return colors_.contains(name) || floats_.contains(name) || vectors_.contains(name) || textures_.contains(name);
}

} // namespace qm

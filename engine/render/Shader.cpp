/*
 * Keeps shaders in one table by name, filled with the built-ins on first use; Find and Register
 * both go through it.
 */
#include "Shader.h"

#include <map>
#include <mutex>

#include <engine/core/Log.h>

#include "detail/BuiltinShaders.h"

namespace qm {
namespace {

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Table() {
    // The initialiser runs once, so a registered shader is never overwritten by a built-in later.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> table = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> t;
        for (auto& s : detail::MakeBuiltinShaders()) t[s->name()] = s;
        return t;
    }();
    return table;
}

} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    if (it == t.end()) {
        Log::Error("Shader::Find: no shader named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // Holders of a replaced shader keep the old one alive; only later Find calls return the new
    // one.
    Table()[shader->name()] = std::move(shader);
}

} // namespace qm

#pragma once
// The engine's built-in shaders (see Shader.h for what each one does).

#include <memory>
#include <vector>

namespace qm {
class Shader;
namespace detail {

/// Builds one instance of every built-in shader.
std::vector<std::shared_ptr<Shader>> MakeBuiltinShaders();

} // namespace detail
} // namespace qm

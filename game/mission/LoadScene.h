#pragma once
// A scene utility a scene's controls can bind: loads a named scene at once in single mode.

#include <string>

#include <engine/core/Component.h>

namespace qm {

class LoadScene : public Component {
public:
    /// Starts the single-mode load of sceneName and logs "Scene (" name ") Loaded"; a name that
    /// is not a scene is logged and the loaded scenes stay. Returns false then.
    bool LoadMyScene(const std::string& sceneName);
};

} // namespace qm

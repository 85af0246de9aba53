#pragma once
// A scene utility: on its first frame it loads "MainMenu" in single mode.

#include <engine/core/Component.h>

namespace qm {

class TestScene : public Component {
public:
    /// Loads "MainMenu" (logged and skipped when there is no such scene).
    void Start() override;
};

} // namespace qm

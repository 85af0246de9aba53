#pragma once
// Sizes its object's rect to the preferred size of the text on it, each frame before the
// interface is drawn or hit (a label that grows with its words).

#include <vector>

#include <engine/core/Component.h>

namespace qm {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now.
    void Fit();
    /// Enabled fitters on active objects.
    static const std::vector<ContentSizeFitter*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace qm

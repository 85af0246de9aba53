#pragma once
// A dark rim round a label whose colour is chosen for its meaning (the settings' red OFF or
// green LOW) rather than for the panel behind it: copies of the label, drawn under it and
// nudged a few units each way, that follow its words and size.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Text;

class TextOutline : public Component {
public:
    Ref<Text> source;           ///< the label outlined
    std::vector<Ref<Text>> rim; ///< the copies, drawn before the label

    /// Follows the label's words, size, style and alignment.
    void LateUpdate() override;
};

} // namespace qm

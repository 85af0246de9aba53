#pragma once
// A reveal on every enable: each image of the object and its children in turn drops to clear
// and comes back over one second of real time (the game's time scale does not slow it).

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class Image;

class CardAnimation : public Component {
public:
    std::vector<Ref<Image>> _images; ///< every image on the object and its children, gathered on enable

    /// Gathers the images and starts the reveal.
    void OnEnable() override;

private:
    Sequence Reveal();
};

} // namespace qm

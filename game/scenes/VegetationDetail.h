#pragma once
// Thins a ground's low cover (grass tufts, ferns) to the graphics quality's vegetation share.
// Every plant keeps a fixed rank in 0..1 and shows while its rank is below the share, so a
// lower level hides the same plants each time and a higher one brings them back. Cover has
// no colliders: thinning it changes the look, never what a bullet or an animal meets.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class GameObject;

class VegetationDetail : public Component {
public:
    /// Adds a plant with its rank (0..1; lower ranks stay longest).
    void Add(GameObject& plant, float rank);
    /// Plants shown now.
    int shown() const { return shown_; }
    /// Plants held.
    int count() const { return static_cast<int>(plants_.size()); }

    /// Applies the quality level's share when it changed.
    void Update() override;

private:
    struct Plant {
        Ref<GameObject> object;
        float rank = 0;
    };
    std::vector<Plant> plants_;
    float applied_ = -1.f;
    int shown_ = 0;
};

} // namespace qm

#pragma once
// A coin of the coin flight: remembers where it sits each time it is shown, so the flight
// can put it back there after it lands.

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

namespace qm {

class SaveCoinStartingPos : public Component {
public:
    glm::vec3 StaringPos{0.f}; ///< the coin's local position when last shown (an interface coin: its anchored position)

    /// The coin's local position now (an interface coin's anchored position).
    glm::vec3 LocalPosition() const;
    /// Puts the coin at a local position (an interface coin's anchored position).
    void SetLocalPosition(const glm::vec3& p);

    /// Records StaringPos.
    void OnEnable() override;
};

} // namespace qm

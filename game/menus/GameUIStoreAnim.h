#pragma once
// A showcase of guns: one is featured at the top place at full size while the others line
// up in the places below at half size; or all go back to where they started. Each move
// advances by the fixed physics step times animationSpeed every frame, so it lasts
// 1 / (fixed step x animationSpeed) frames whatever the frame rate. A gun's "position" is
// its anchored position when it is an interface object, else its local position.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class Transform;

class GameUIStoreAnim : public Component {
public:
    /// One gun of the showcase.
    struct Gun {
        std::string name;           ///< a label for people reading the scene
        bool animPlay = false;      ///< moving now
        glm::vec3 startPos{0.f};    ///< local position the move started from
        glm::vec3 endPos{0.f};      ///< local position it goes to
        glm::vec3 firstPos{0.f};    ///< local position at start
        glm::vec3 startScale{1.f};  ///< local scale the move started from
        glm::vec3 endScale{1.f};    ///< local scale it goes to
        Ref<GameObject> animObj;     ///< the moved object
        float animTime = 0.f;       ///< progress of the move, 0..1
    };

    std::vector<Gun> guns;          ///< the guns, in order
    float animationSpeed = 2.f;     ///< moves per second of fixed steps
    Ref<GameObject> topPos;          ///< the featured gun's place
    std::vector<Ref<GameObject>> DownPos; ///< the other guns' places, in order

    /// Features gun id at the top at full size; the others take the places below, in order, at
    /// half size. An id outside the list sends every gun below.
    void PlayAnimation(int id);
    /// Every gun goes back to where it started, at full size.
    void GunsBackAnimation();

    /// Notes where each gun starts.
    void Start() override;
    /// Moves the guns that are moving.
    void Update() override;

private:
    void Begin(Gun& g, const glm::vec3& to, const glm::vec3& scale);
};

} // namespace qm

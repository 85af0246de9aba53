#pragma once
// Slides the entries of a menu list: the one chosen goes up to the top slot and the others
// down into a column of lower slots, and back to where they started. Each step of the slide
// adds one fixed step, so it takes the same number of frames at any frame rate.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class MissionAnimation : public Component {
public:
    /// One animated entry of the list.
    struct Mission {
        std::string name;          ///< label of the entry
        bool animPlay = false;     ///< sliding now
        glm::vec3 startPos{0.f};   ///< where this slide began
        glm::vec3 endPos{0.f};     ///< where it ends
        glm::vec3 firstPos{0.f};   ///< where the entry sat when the list was made
        glm::vec3 startScale{1.f}; ///< scale when this slide began
        glm::vec3 endScale{1.f};   ///< scale it ends at
        Ref<GameObject> animObj;   ///< the entry's object
        float animTime = 0.f;      ///< fixed steps accumulated in this slide, seconds
    };

    std::vector<Mission> mission;      ///< the entries
    float animationSpeed = 3.f;        ///< 1 / the slide's length in accumulated fixed steps, per second
    Ref<GameObject> topPos;            ///< the top slot's place and scale
    std::vector<Ref<GameObject>> DownPos; ///< the lower slots, in order

    /// Entry id (from 1) to the top slot, every other entry to the next lower slot in order.
    void MissionClickAnimation(int id);
    /// Every entry back to where it started, at scale 1.
    void MisionBackAnimation();

    /// Records where each entry starts.
    void Awake() override;
    /// Moves the sliding entries.
    void Update() override;
};

} // namespace qm

#pragma once
// The shared animal skeletons: a quadruped and a biped builder with hit zones and thermal
// markers, and the clip set every animal carries. Species builders dress them up.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/models/ModelDesc.h"

namespace qm {

/// Proportions and colours of a four-legged animal, metres.
struct QuadSpec {
    std::string name;
    float shoulder = 1.0f;                 ///< height of the back at the shoulders
    float bodyLen = 1.4f, bodyW = 0.45f, bodyH = 0.5f;
    float legR = 0.06f;                    ///< upper leg radius
    float neckLen = 0.5f, neckR = 0.12f;
    float neckPitch = -45.0f;              ///< degrees; negative raises the neck
    float headTilt = 15.0f;                ///< degrees the head points down from level
    glm::vec3 head{0.18f, 0.2f, 0.26f};    ///< skull extents (w, h, l)
    float snoutLen = 0.2f;
    glm::vec2 snout{0.1f, 0.1f};           ///< snout width and height at its root
    bool jaw = false;                      ///< a separate lower jaw part "Jaw" (predators), so the mouth opens
    float earLen = 0.12f;
    bool pointyEars = true;
    float tailLen = 0.2f, tailR = 0.04f;
    bool bushyTail = false;
    float tailPitch = -30.0f;              ///< degrees; negative droops
    glm::vec4 coat{0.5f, 0.35f, 0.2f, 1.0f}, belly{0.8f, 0.7f, 0.55f, 1.0f}, leg{0.4f, 0.3f, 0.2f, 1.0f};
    glm::vec4 foot{0.15f, 0.12f, 0.1f, 1.0f}, nose{0.1f, 0.08f, 0.08f, 1.0f}, ear{0.5f, 0.35f, 0.2f, 1.0f};
    float stride = 1.0f;                   ///< seconds per walk cycle
};

/// Proportions and colours of a two-legged (theropod) animal, metres.
struct BipedSpec {
    std::string name;
    float hipH = 2.6f;
    float bodyLen = 3.2f, bodyW = 1.3f, bodyH = 1.6f;
    float legR = 0.35f;
    float neckLen = 1.0f, neckR = 0.45f;
    glm::vec3 head{0.8f, 0.9f, 1.4f};
    float tailLen = 4.0f, tailR = 0.5f;
    glm::vec4 coat{0.3f, 0.4f, 0.2f, 1.0f}, belly{0.7f, 0.65f, 0.45f, 1.0f}, stripe{0.2f, 0.25f, 0.12f, 1.0f};
    glm::vec4 mouth{0.6f, 0.15f, 0.15f, 1.0f}, teeth{0.95f, 0.92f, 0.85f, 1.0f};
    float stride = 1.6f;
};

class AnimalRig {
public:
    /// Root, Body, Neck, Head, four two-segment legs and a tail, with zones and the Brain and Lung markers.
    static ModelDesc Quadruped(const QuadSpec& spec);
    /// Root, Body, Neck, Head with Jaw, two arms, two two-segment legs and a two-segment tail.
    static ModelDesc Biped(const BipedSpec& spec);
    /// Adds a part under `parent` (by name) and returns its index; -1 when the parent is missing.
    static int AddPart(ModelDesc& model, const std::string& name, const std::string& parent, const glm::vec3& position,
                       const glm::vec3& eulerDeg = glm::vec3(0.0f));
    /// Adds the HealthBar marker above the highest point and the clips Idle, Walk, Run, Death, Lunge and Attack.
    static void Finish(ModelDesc& model, float stride);
    /// Repaints the faces of a piece whose centre lies below `y` (a lighter belly).
    static void PaintBelow(MeshPiece& piece, float y, const glm::vec4& color);
};

}  // namespace qm

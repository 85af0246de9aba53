#pragma once
// One animal marker of a level file: its pose, its reactions and its paths.

#include <vector>

#include <glm/vec3.hpp>

namespace qm {

struct AnimalRecord {
    int type = 0;                   ///< CardType value
    int AlertType = 3;              ///< EnemyAlert value it reacts to
    int HitCondition = 0;           ///< BodyPart value of its quota
    int MoveOnTarget = 0;           ///< OnTraget value: when it starts walking
    bool IsTarget = true;           ///< a target of the mission
    bool IsRandomMove = false;      ///< patrols back and forth
    bool IsAttackPlayer = false;    ///< charges instead of fleeing
    bool IsExtraEnemy = false;      ///< an extra target
    glm::vec3 position{0.f};        ///< start pose, metres
    float yaw = 0;                  ///< start heading, degrees
    glm::vec3 start{0.f};           ///< first walk destination, metres
    std::vector<glm::vec3> escape;  ///< flight path, metres, in order
};

} // namespace qm

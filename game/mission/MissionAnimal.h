#pragma once
// The part of an animal the mission controller sets when it places it. The animal behaviour
// derives from this; until a species has one, the animal is a plain object carrying this data.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/data/CardType.h>

#include "BodyPart.h"
#include "EnemyAlert.h"
#include "OnTraget.h"

namespace qm {

class MissionAnimal : public Component {
public:
    CardType type = CardType::Deer;             ///< species
    bool IsTarget = true;                       ///< a target of the mission
    bool IsExtraEnemy = false;                  ///< an extra target
    BodyPart HitCondition = BodyPart::Main;     ///< the quota its kill was marked for
    Ref<GameObject> startTarget;                ///< first walk destination
    std::vector<Ref<GameObject>> escapeTraget;  ///< flight path, in order
    Ref<GameObject> nextTraget;                 ///< where it walks back to: its start marker
    bool IsRandomMove = false;                  ///< keeps walking back and forth
    bool IsAttackPlayer = false;                ///< charges the player instead of fleeing
    EnemyAlert onAlert = EnemyAlert::OnDeath;   ///< the alert kind it reacts to
    OnTraget OnMove = OnTraget::GamePlay;       ///< when it starts walking
};

} // namespace qm

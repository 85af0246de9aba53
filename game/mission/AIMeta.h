#pragma once
// A level's placement marker for one animal: its start pose (this object's transform), its
// species, how it reacts and where it walks and flees.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/data/CardType.h>

#include "BodyPart.h"
#include "EnemyAlert.h"
#include "OnTraget.h"

namespace qm {

class AIMeta : public Component {
public:
    CardType type = CardType::Deer;                ///< species; selects the model
    EnemyAlert AlertType = EnemyAlert::OnDeath;    ///< the alert kind this animal reacts to
    BodyPart HitCondition = BodyPart::Main;        ///< Head or Lungs adds one to that kill quota
    OnTraget MoveOnTarget = OnTraget::GamePlay;    ///< when it starts walking to startTraget
    bool IsTarget = true;                          ///< a target of the mission
    bool IsRandomMove = false;                     ///< keeps walking back and forth
    bool IsAttackPlayer = false;                   ///< charges the player instead of fleeing
    bool IsExtraEnemy = false;                     ///< an extra target (killed but not required)
    Ref<GameObject> startTraget;                   ///< first walk destination
    std::vector<Ref<GameObject>> escapeTarget;     ///< flight path, in order
};

} // namespace qm

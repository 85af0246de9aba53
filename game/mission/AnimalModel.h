#pragma once
// One entry of the mission's animal models: a pre-placed model used once, or a template
// built anew for every animal of its species.

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/CardType.h>

namespace qm {

struct AnimalModel {
    std::string Name;              ///< label of the entry
    CardType Type = CardType::Deer; ///< the species
    Ref<GameObject> model;         ///< the pre-placed model object (optional for a template)
    bool IsCreate = false;         ///< a template: every read builds a new animal
    Prefab prefab;                 ///< how a template builds its animal

    /// The model itself, or for a template a new animal under parent at the model's pose.
    GameObject* Mesh(Transform* parent) const;
};

} // namespace qm

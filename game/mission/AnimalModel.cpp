/*
 * Hands out an entry's animal: a pre-placed entry ignores parent, and a template without a prefab
 * gives null.
 */
#include "AnimalModel.h"

namespace qm {

GameObject* AnimalModel::Mesh(Transform* parent) const {
    if (!IsCreate) return model.get();
    if (!prefab) return nullptr;
    GameObject* made = GameObject::Instantiate(prefab, parent);
    if (made && model) {
        made->transform().SetPosition(model->transform().position());
        made->transform().SetRotation(model->transform().rotation());
    }
    return made;
}

} // namespace qm

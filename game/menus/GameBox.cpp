/*
 * Keeps the scene's GameBox in one shared Ref and links boxes with listeners: Show routes a
 * message to a box by kind, and answers come back as static events.
 */
#include "GameBox.h"

#include <engine/core/GameObject.h>

#include "DailogBox.h"

namespace qm {

namespace {
Ref<GameBox>& Cached() {
    static Ref<GameBox> instance;
    return instance;
}
} // namespace

GameBox* GameBox::Instance() {
    if (GameBox* g = Cached().get()) return g;
    GameBox* found = GameObject::FindObjectOfType<GameBox>(true);
    if (found) Cached() = Ref<GameBox>(found);
    return found;
}

void GameBox::OnYesEvent() {
    if (Yes.Count() > 0) Yes.Raise();
}

void GameBox::OnNOEvent() {
    if (No.Count() > 0) No.Raise();
}

DailogBox* GameBox::Show(Type type, const Message& message) {
    for (const Boxes& b : dailogBoxes) {
        if (b.type != type) continue;
        // An entry whose box is gone does not end the search; a later one of the same kind can
        // still serve.
        if (DailogBox* box = b.dailogBox.get()) {
            box->Show(message);
            return box;
        }
    }
    return nullptr;
}

void GameBox::OnDestroy() {
    if (Cached().get() == this) Cached().reset();
}

} // namespace qm

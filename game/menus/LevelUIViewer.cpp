/*
 * Counts the selected level from 1, or takes level 1 without a Controller, and compares it with
 * levelNumber once, in Start.
 */
#include "LevelUIViewer.h"

#include <game/data/Controller.h>

namespace qm {

void LevelUIViewer::Start() {
    const Controller* c = Controller::Instance();
    const int current = (c ? c->SelectedLevel() : 0) + 1;
    if (GameObject* s = Selected.get()) s->SetActive(current == levelNumber);
    if (GameObject* l = Locked.get()) l->SetActive(current < levelNumber);
}

} // namespace qm

/*
 * Reads the selected mode and level from the controller and writes them into whichever labels are
 * set. Without a controller or catalogue the labels keep what they showed.
 */
#include "SelectionLabels.h"

#include <algorithm>
#include <cctype>

#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>

#include "MenuIcons.h"
#include "MenuText.h"

namespace qm {

void SelectionLabels::OnEnable() { Refresh(); }

void SelectionLabels::Refresh() {
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return;
    const Level& lv = c->getCurrentLevel();
    const Card& card = c->GetCard(static_cast<CardType>(lv.Card));
    const auto& grounds = c->Environments();
    // The empty list is tested first, as there is then no entry to index; the name stays blank.
    const std::string where = grounds.empty() ? std::string() : grounds[WrapIndex(lv.MapID, grounds.size())].Name;
    // The stored level counts from 0: 3 is shown as LEVEL 4.
    const std::string number = std::to_string(c->SelectedLevel() + 1);
    MenuPut(mode, MenuUpper(c->getCurrentMode().Name) + " HUNT");
    MenuPut(level, "LEVEL " + number);
    MenuPut(animal, MenuUpper(card.Name));
    MenuPut(ground, where);
    MenuPut(heading, "LEVEL " + number + "  \xC2\xB7  " + MenuUpper(card.Name));
    MenuPut(place, "LEVEL " + number + "  \xC2\xB7  " + where);
    if (Image* p = picture.get()) p->SetSprite(MenuIcons::Species(card.Name));
    // lv.Card doubles as the position in animals, so their order must follow CardType.
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (GameObject* o = animals[i].get()) o->SetActive(static_cast<int>(i) == lv.Card);
}

} // namespace qm

#include "SelectionLabels.h"

#include <algorithm>
#include <cctype>

#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>

#include "MenuIcons.h"

namespace qm {

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void Put(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}

} // namespace

void SelectionLabels::OnEnable() { Refresh(); }

void SelectionLabels::Refresh() {
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return;
    const Level& lv = c->getCurrentLevel();
    const Card& card = c->GetCard(static_cast<CardType>(lv.Card));
    const auto& grounds = c->Environments();
    const std::string where = grounds.empty() ? std::string() : grounds[WrapIndex(lv.MapID, grounds.size())].Name;
    const std::string number = std::to_string(c->SelectedLevel() + 1);
    Put(mode, Upper(c->getCurrentMode().Name) + " HUNT");
    Put(level, "LEVEL " + number);
    Put(animal, Upper(card.Name));
    Put(ground, where);
    Put(heading, "LEVEL " + number + "  \xC2\xB7  " + Upper(card.Name));
    Put(place, "LEVEL " + number + "  \xC2\xB7  " + where);
    if (Image* p = picture.get()) p->SetSprite(MenuIcons::Species(card.Name));
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (GameObject* o = animals[i].get()) o->SetActive(static_cast<int>(i) == lv.Card);
}

} // namespace qm

// The level screen's species viewer: every species the modes hunt on the viewer's stage, drawn
// into the showcase window beside the level cards, and the showcase that names the animal and
// swaps it when a locked card is tapped.

#include <set>
#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/menus/LevelShowcase.h>
#include <game/menus/UICard.h>
#include <game/rewards/UICharacters.h>

#include "MenuScreens.h"
#include "SpeciesViewer.h"

namespace qm {

namespace {

// The species of every level of every mode, once each (every species without a catalogue).
std::vector<int> HuntedSpecies() {
    const Controller* c = Controller::Instance();
    if (!c || !c->HasCatalogue()) return {};
    std::set<int> seen;
    for (const Mode& m : c->data.Modes)
        for (const Level& lv : m.Levels) seen.insert(lv.Card);
    return {seen.begin(), seen.end()};
}

template <typename T> T* Part(Transform& root, std::string_view path, std::vector<std::string>& faults) {
    Transform* t = root.Find(path);
    T* part = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!part) faults.push_back("menu/level: no " + std::string(path) + " for the species viewer");
    return part;
}

} // namespace

void BuildMenuViewer(MenuBuild& b) {
    GameObject* level = nullptr;
    for (const UIScreenHandler::Screen& s : b.hub.Screens)
        if (s.Type == UIScreenHandler::ScreenType::Level) level = s._Object.get();
    if (!level) return; // the level screen's builder has reported why
    Transform& root = level->transform();
    std::vector<std::string> faults;
    auto* window = Part<RectTransform>(root, "Showcase/Window/AnimalWindow", faults);
    auto* cover = Part<Image>(root, "Showcase/Window/AnimalCover", faults);
    auto* picture = Part<Image>(root, "Showcase/Window/AnimalCover/Picture", faults);
    auto* levelText = Part<Text>(root, "Showcase/Window/LevelPlate/Number", faults);
    auto* animalText = Part<Text>(root, "Showcase/NamePlate/Animal", faults);
    auto* groundText = Part<Text>(root, "Showcase/NamePlate/Ground", faults);
    if (!faults.empty()) {
        b.faults.insert(b.faults.end(), faults.begin(), faults.end());
        return;
    }

    UICharacters* viewer = SpeciesViewer::Build(b.scene, window, HuntedSpecies());
    viewer->windowCover = Ref<GameObject>(&cover->gameObject());

    auto* showcase = level->AddComponent<LevelShowcase>();
    showcase->levelText = Ref<Text>(levelText);
    showcase->animalText = Ref<Text>(animalText);
    showcase->groundText = Ref<Text>(groundText);
    showcase->picture = Ref<Image>(picture);
    const Ref<LevelShowcase> showcaseRef(showcase);
    if (RectTransform* row = b.hub.ViewContainer.get()) {
        for (Transform* t : row->transform().children()) {
            auto* card = t->gameObject().GetComponent<UICard>();
            auto* button = t->gameObject().GetComponent<Button>();
            if (!card || !button) continue;
            // A locked card ignores the tap itself; the showcase shows its animal.
            button->onClick.AddListener([cardRef = Ref<UICard>(card), showcaseRef] {
                UICard* c = cardRef.get();
                LevelShowcase* s = showcaseRef.get();
                if (c && s) s->OnCardTap(*c);
            });
        }
    }
}

} // namespace qm

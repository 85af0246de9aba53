// The home screen (the level path, the next hunt, the upgrades), the mode choice and the
// level cards.

#include <set>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/WrapIndex.h>
#include <game/menus/CardAnimation.h>
#include <game/menus/LevelUIViewer.h>
#include <game/menus/MenuIcons.h>
#include <game/menus/MissionUI.h>
#include <game/menus/SelectionLabels.h>
#include <game/menus/UICard.h>
#include <game/sfx/TweenUI.h>

#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// Canvas units between two markers of the level path, and how far they wind.
constexpr float kPathStep = 130.f;
// Offset to either side of the centre line, so neighbouring markers stand 110 units apart
// sideways.
constexpr float kPathWind = 55.f;
// The first level card's centre from the row's left edge.
constexpr float kFirstCard = 240.f;

// Prefers the catalogue's name and falls back to the built-in one when no Controller or catalogue
// is loaded, so the menu can be built without game data.
std::string SpeciesName(int type) {
    if (const Controller* c = Controller::Instance(); c && c->HasCatalogue()) return c->GetCard(static_cast<CardType>(type)).Name;
    return CardTypeName(type);
}

// An entrance: the element rises from below into place and the hub plays the screen's sound.
void RiseIn(GameObject* o, GameObject* hub, float delay) {
    if (!o) return;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    auto* t = o->AddComponent<TweenUI>();
    t->ActionType = TweenUI::Type::Position;
    // The position set by the layout is the resting place, so it must be read before the tween
    // moves anything. The start is then derived from it, 380 units lower.
    t->EndPoint = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0.f};
    t->StartPoint = t->EndPoint - glm::vec3(0.f, 380.f, 0.f);
    t->WaitTime = delay;
    t->CompleteTime = 0.35f;
    t->TweenType = {Ease::OutBack, false};
    // The hub is the object the tween calls, which is how the entrance gets its sound.
    t->ActionCall = Ref<GameObject>(hub);
}

void BuildPath(MenuBuild& b, const UILayout& layout, UIView& view) {
    RectTransform* content = view.Find("Main/PathContent");
    // Handed to the hub before the content is tested, so the scroll view is known even when no
    // markers can be made.
    b.hub.scrollBar = RefOf(view.Get<ScrollRect>("Main/PathView"));
    if (!content) return;
    // Levels count from one here, and the marker's name, printed number and levelNumber all use
    // that same n.
    for (int n = 1; n <= UIScreenHandler::kPathLevels; ++n) {
        UIView marker = layout.Instantiate("PathMarker", *content, "Marker" + std::to_string(n));
        // Checked before the skip below, because a marker without a root never reaches the second
        // Check, which covers the parts looked up afterwards.
        b.Check(marker);
        RectTransform* rt = marker.root();
        if (!rt) continue;
        rt->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        // Measured from the bottom centre, so the path climbs. Odd levels go left and even ones
        // right: level 1 is at (-55, 65), level 2 at (55, 195) and level 3 at (-55, 325).
        rt->SetAnchoredPosition({n % 2 ? -kPathWind : kPathWind, kPathStep * 0.5f + kPathStep * static_cast<float>(n - 1)});
        if (Text* number = marker.Get<Text>("Number")) number->SetText(std::to_string(n));
        auto* v = rt->gameObject().AddComponent<LevelUIViewer>();
        v->levelNumber = n;
        v->Selected = RefOf(marker.Object("Selected"));
        v->Locked = RefOf(marker.Object("Locked"));
        b.Check(marker);
    }
}

void BuildMain(MenuBuild& b) {
    auto layout = b.Read("main");
    if (!layout) return;
    UIView view = layout->BuildInto(b.screens);
    GameObject* root = view.Object("Main");
    b.AddScreen(ScreenType::Main, root, true, true, true);
    const Ref<UIScreenHandler> h = b.Hub();
    BuildPath(b, *layout, view);

    // One display per species; the opening shows the selected level's.
    if (RectTransform* holder = view.Find("Main/Animals")) {
        // Every species gets an entry in order, so an index into hub.Animals is the species
        // number. All start hidden.
        for (int i = 0; i < kCardTypeCount; ++i) {
            RectTransform* rt = RectTransform::Create("Animal_" + CardTypeName(i), holder);
            rt->Stretch();
            auto* img = rt->gameObject().AddComponent<Image>();
            // The icon is looked up by the catalogue's name where there is one, while the object
            // above is named by the built-in one.
            img->SetSprite(MenuIcons::Species(SpeciesName(i)));
            img->preserveAspect = true;
            // The image stretches over its whole holder and would otherwise take the taps meant
            // for what lies beneath it.
            img->raycastTarget = false;
            rt->gameObject().SetActive(false);
            b.hub.Animals.emplace_back(&rt->gameObject());
        }
    }
    if (root) {
        auto* labels = root->AddComponent<SelectionLabels>();
        labels->animal = RefOf(view.Get<Text>("Plate/Animal"));
        labels->place = RefOf(view.Get<Text>("Plate/Where"));
        // Must follow the loop above, which fills the list.
        labels->animals = b.hub.Animals;
    }
    OnHubClick(view, "Main/Hero/Hunt", h, [](UIScreenHandler& u) {
        u.ClickSound(1);
        u.SetScreen(ScreenType::Mode);
    });
    if (GameObject* hunt = view.Object("Main/Hero/Hunt")) { // a slow breath draws the thumb
        auto* t = hunt->AddComponent<TweenUI>();
        t->ActionType = TweenUI::Type::Scale;
        t->StartPoint = {1.f, 1.f, 1.f};
        t->EndPoint = {1.05f, 1.05f, 1.f};
        t->CompleteTime = 0.9f;
        t->TweenType = TweenUI::TweenKind::PingPong();
    }

    b.hub.DamageWatchAd = RefOf(view.Object("Damage/Video"));
    b.hub.DamageReqCoins = RefOf(view.Get<Text>("Damage/Pay/Label"));
    b.hub.DamageNextLvl = RefOf(view.Get<Text>("Damage/Lvl"));
    b.hub.DamagefillBar = RefOf(view.Get<Image>("Damage/Bar"));
    b.hub.ZoomWatchAd = RefOf(view.Object("Zoom/Video"));
    b.hub.ZoomReqCoins = RefOf(view.Get<Text>("Zoom/Pay/Label"));
    b.hub.ZoomNextLvl = RefOf(view.Get<Text>("Zoom/Lvl"));
    b.hub.ZoomfillBar = RefOf(view.Get<Image>("Zoom/Bar"));
    // The flag tells the hub how the upgrade is paid for: false from the pay button, true from the
    // video button. Zoom follows the same pattern.
    OnHubClick(view, "Damage/Pay", h, [](UIScreenHandler& u) { u.OnClickDamageUpgrade(false); });
    OnHubClick(view, "Damage/Video", h, [](UIScreenHandler& u) { u.OnClickDamageUpgrade(true); });
    OnHubClick(view, "Zoom/Pay", h, [](UIScreenHandler& u) { u.OnClickZoomUpgrade(false); });
    OnHubClick(view, "Zoom/Video", h, [](UIScreenHandler& u) { u.OnClickZoomUpgrade(true); });

    // The hub keeps lists of these buttons and counters, so this adds to them instead of
    // assigning.
    b.hub.RemoveAdsBtns.push_back(RefOf(view.Object("Main/Side/RemoveAds")));
    b.hub.RemoveAdsVideosText.push_back(RefOf(view.Get<Text>("RemoveAds/Count")));
    OnHubClick(view, "Main/Side/RemoveAds", h, [](UIScreenHandler& u) {
        u.ClickSound(0);
        if (Controller* c = Controller::Instance()) c->OnRemoveAds();
    });
    b.Check(view);
}

// The grounds a mode's levels are hunted in, in order: "Northern Forest · African Savanna".
std::string GroundsOf(const Controller& c, int mode) {
    std::string out;
    std::set<int> seen;
    for (const Level& lv : c.getCurrentMode(mode).Levels) {
        // Each map is named once, at its first appearance: levels on maps 0, 0, 1, 0 give two
        // names, map 0's before map 1's.
        if (!seen.insert(lv.MapID).second) continue;
        const auto& g = c.Environments();
        // With no grounds there is no valid index to wrap to, so the text stays empty.
        if (g.empty()) break;
        // The separator is a middle dot in UTF-8, put in only once a name is already there, so the
        // text neither starts nor ends with it.
        out += (out.empty() ? "" : "  \xC2\xB7  ") + g[WrapIndex(lv.MapID, g.size())].Name;
    }
    return out;
}

void BuildMode(MenuBuild& b) {
    auto view = b.Build("mode", b.screens);
    if (!view) return;
    GameObject* root = view->Object("Mode");
    b.AddScreen(ScreenType::Mode, root, true, false, true);
    const Ref<UIScreenHandler> h = b.Hub();
    const Controller* c = Controller::Instance();
    // The index is the mode number throughout: it selects the card, the entry in hub.Modes, the
    // levels counted and the value passed to OnModeClick.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Mode" + std::to_string(i);
        GameObject* card = view->Object(name);
        b.hub.Modes.push_back(RefOf(card));
        OnHubClick(*view, name, h, [i](UIScreenHandler& u) { u.OnModeClick(i); });
        // Without a catalogue the card keeps the texts of its layout.
        if (c && c->HasCatalogue()) {
            if (Text* t = view->Get<Text>(name + "/Detail")) t->SetText(GroundsOf(*c, i));
            if (Text* t = view->Get<Text>(name + "/Progress"))
                t->SetText(std::to_string(c->getCurrentMode(i).Levels.size()) + " LEVELS");
        }
        // The second card starts 0.05 seconds after the first, so they arrive one after the other.
        RiseIn(card, &b.hub.gameObject(), 0.05f * static_cast<float>(i));
    }
    GameObject* lock = view->Object("Mode1/DinoLock");
    b.hub.DinoUnlock = RefOf(lock);
    // The listener keeps a Ref and resolves it at the click, so the hub is handed whatever the
    // lock is at that moment, not a stored raw pointer.
    const Ref<GameObject> lockRef = RefOf(lock);
    OnHubClick(*view, "DinoLock/Unlock", h, [lockRef](UIScreenHandler& u) { u.OnWatchVideoUnlockDinoMode(lockRef.get()); });
    b.Check(*view);
}

void BuildLevel(MenuBuild& b) {
    auto layout = b.Read("level");
    if (!layout) return;
    UIView view = layout->BuildInto(b.screens);
    GameObject* root = view.Object("Level");
    b.AddScreen(ScreenType::Level, root, true, false, true);
    const Ref<UIScreenHandler> h = b.Hub();
    if (root) {
        root->AddComponent<MissionUI>();
        auto* labels = root->AddComponent<SelectionLabels>();
        labels->mode = RefOf(view.Get<Text>("Level/Title"));
    }
    if (GameObject* header = view.Object("Level/Header")) header->AddComponent<CardAnimation>();

    RectTransform* row = view.Find("Level/Row");
    b.hub.ViewContainer = RefOf(row);
    // One offer serves the whole row. Every card is given a reference to it below, and it starts
    // out under the first one.
    GameObject* offer = view.Object("Level/UnlockOffer");
    OnHubClick(view, "Level/UnlockOffer", h, [](UIScreenHandler& u) { u.OnWatchVideoUnlockNextLevel(); });
    // The looks are read once from the layout's samples and then given to all the cards.
    const auto look = [&](const char* n) { return LookOf(view, std::string("CardLooks/") + n); };
    const auto mainSelected = look("MainSelected"), mainCompleted = look("MainCompleted"), mainLocked = look("MainLocked");
    const auto blockSelected = look("BlockSelected"), blockCompleted = look("BlockCompleted"), blockLocked = look("BlockLocked");
    const auto dinosaur = MenuIcons::Species(SpeciesName(static_cast<int>(CardType::Dinosaur)));
    // Without the row there is nowhere to put cards, so the faults are reported and the rest is
    // left out.
    if (!row) {
        b.Check(view);
        return;
    }
    for (int i = 0; i < Controller::kLevelsPerMode; ++i) {
        UIView cv = layout->Instantiate("LevelCard", *row, "Card" + std::to_string(i + 1));
        RectTransform* rt = cv.root();
        if (!rt) {
            b.Check(cv);
            continue;
        }
        rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        // Measured from the row's left edge to the card's centre: card 0 is at 240 and each next
        // one a kCardSpacing further right. The spacing is the hub's own constant, so both agree
        // on where a card lies.
        rt->SetAnchoredPosition({kFirstCard + UIScreenHandler::kCardSpacing * static_cast<float>(i), 0.f});
        auto* card = rt->gameObject().AddComponent<UICard>();
        card->CardName = RefOf(cv.Get<Text>("Name"));
        card->LevelText = RefOf(cv.Get<Text>("Number"));
        card->MapName = RefOf(cv.Get<Text>("Ground"));
        card->CardIcon = RefOf(cv.Get<Image>("Icon"));
        card->locked = RefOf(cv.Object("Lock"));
        card->selector = RefOf(cv.Object("Selector"));
        // The main background is the image on the card's root, while the block is a separate
        // child.
        card->mainBG = RefOf(rt->gameObject().GetComponent<Image>());
        card->blockBG = RefOf(cv.Get<Image>("Block"));
        card->mainSelected = mainSelected;
        card->mainCompleted = mainCompleted;
        card->mainLocked = mainLocked;
        card->blockSelected = blockSelected;
        card->blockCompleted = blockCompleted;
        card->blockLocked = blockLocked;
        card->startIcon = dinosaur;
        card->WatchVideoToUnlockLevel = RefOf(offer);
        const Ref<UICard> cardRef(card);
        if (auto* button = rt->gameObject().GetComponent<Button>())
            button->onClick.AddListener([cardRef] {
                if (UICard* u = cardRef.get()) u->OnLevelClick();
            });
        // Moving the offer changes its place in the tree, so it is looked up and given its click
        // by the path "Level/UnlockOffer" before this loop.
        if (i == 0 && offer) offer->transform().SetParent(&rt->transform(), false); // its first home
        b.Check(cv);
    }
    b.Check(view);
}

} // namespace

// The main screen goes into the hub here, and the daily screens' corner buttons later search for
// it there, so this has to run before BuildMenuDailyScreens.
void BuildMenuHomeScreens(MenuBuild& build) {
    BuildMain(build);
    BuildMode(build);
    BuildLevel(build);
}

} // namespace qm

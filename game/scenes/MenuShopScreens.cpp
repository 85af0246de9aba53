// The shop's screens of the menu: the pack store, the weapon inventory with its 3D stage,
// and the weapon panel. Each is its own layout (content/ui/menu/store.xml, weaponstore.xml,
// weapon.xml); the builders here add the repeated parts from the layouts' templates and bind
// the shop's components to them.

#include <algorithm>
#include <array>
#include <string>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/data/GameLayers.h>
#include <game/data/Pack.h>
#include <game/menus/InventoryDrag.h>
#include <game/models/RifleModels.h>
#include <game/menus/InventoryModel.h>
#include <game/menus/InventoryStage.h>
#include <game/menus/InventoryUI.h>
#include <game/menus/InventoryUpgradeUI.h>
#include <game/menus/MenuIcons.h>
#include <game/menus/StoreUI.h>
#include <game/menus/WeaponsPanel.h>
#include <game/menus/ZoomAside.h>

#include "GamePlayRig.h"
#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// Where the weapon stage stands: high above any ground, so nothing of the map shades it.
constexpr glm::vec3 kStagePlace{0.f, 900.f, 0.f};
// Rows of the rifle list and of the stats, canvas units apart.
constexpr float kEntryStep = 112.f, kRowStep = 80.f;
// Pack cards: the first card's centre and the step between cards.
constexpr float kFirstPack = 190.f, kPackStep = 345.f;
// Weapon panel entries: the first entry's centre and the step between entries.
constexpr float kFirstRifle = 180.f, kRifleStep = 320.f;

// A screen from its layout with the pop-up sound; the view, to bind more to it.
std::optional<UIView> BuildScreen(MenuBuild& b, const UILayout& layout, const char* root, ScreenType type) {
    UIView view = layout.BuildInto(b.screens);
    if (GameObject* o = view.Object(root)) {
        b.AddScreen(type, o, true, false, true);
        b.hub.Screens.back().activeSound = PopupSound();
    }
    return view;
}

// Places a template instance in a list at a fixed step from the top.
RectTransform* PlaceInColumn(UIView& v, float y) {
    RectTransform* rt = v.root();
    if (!rt) return nullptr;
    rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetAnchoredPosition({0.f, -y});
    return rt;
}

void SetSprite(Image* img, const std::shared_ptr<Sprite>& s) {
    if (img && s) img->SetSprite(s);
}

// The pack store ------------------------------------------------------------------------------

void BuildStore(MenuBuild& b) {
    auto layout = b.Read("store");
    if (!layout) return;
    auto view = BuildScreen(b, *layout, "Store", ScreenType::Store);
    GameObject* root = view->Object("Store");
    RectTransform* row = view->Find("Store/Row");
    if (!root || !row) {
        b.Check(*view);
        return;
    }
    auto* store = root->AddComponent<StoreUI>();
    store->scroll = RefOf(view->Get<ScrollRect>("Store/Packs"));
    const auto look = [&](const char* n) { return LookOf(*view, std::string("Store/Looks/") + n); };
    const std::array<std::shared_ptr<Sprite>, 4> bands{look("CashBand"), look("GoldBand"), look("EnergyBand"), look("OfferBand")};
    const std::array<std::shared_ptr<Sprite>, 7> icons{look("CashIcon"),   look("GoldIcon"),   look("EnergyIcon"), look("AdsIcon"),
                                                       look("LevelsIcon"), look("GunsIcon"), look("AllIcon")};
    static const char* const kOffers[] = {"NO ADS", "ALL LEVELS", "ALL RIFLES", "EVERYTHING"};
    const Controller* c = Controller::Instance();
    store->items.resize(kPackTypeCount);
    for (int id = 0; id < kPackTypeCount; ++id) {
        UIView card = layout->Instantiate("PackCard", *row, "Pack" + std::to_string(id));
        RectTransform* rt = card.root();
        if (!rt) {
            b.Check(card);
            continue;
        }
        rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        rt->SetAnchoredPosition({kFirstPack + kPackStep * static_cast<float>(id), 0.f});
        auto* item = rt->gameObject().AddComponent<StoreItem>();
        store->items[static_cast<std::size_t>(id)] = Ref<StoreItem>(item);
        item->done = RefOf(card.Object("Done"));
        // The kind's look: cash, gold, energy, or one of the four offers.
        const int kind = id <= 3 ? 0 : id <= 9 ? 1 : id <= 13 ? 2 : 3;
        SetSprite(card.Get<Image>("Band"), bands[static_cast<std::size_t>(kind)]);
        SetSprite(card.Get<Image>("Icon"), icons[static_cast<std::size_t>(kind < 3 ? kind : id - 11)]);
        const Pack* pack = nullptr;
        if (c)
            for (const Pack& p : c->data.Packs)
                if (p.ID == id) pack = &p;
        if (Text* t = card.Get<Text>("Name")) t->SetText(pack ? pack->Name : "");
        if (kind == 3) {
            // What an offer grants is its name: its value is only a flag.
            if (GameObject* r = card.Object("Reward")) r->SetActive(false);
            if (GameObject* o = card.Object("Offer")) o->SetActive(true);
            if (Text* t = card.Get<Text>("Offer")) t->SetText(kOffers[id - 14]);
        } else {
            item->reward = RefOf(card.Get<Text>("Reward"));
        }
        const bool byVideo = !pack || pack->PriceType() == PriceType::Ad;
        GameObject* pill = card.Object(byVideo ? "AdPrice" : "CashPrice");
        if (pill) {
            pill->SetActive(true);
            item->price = RefOf(card.Get<Text>(byVideo ? "AdPrice/Price" : "CashPrice/Price"));
        }
        b.Check(card);
    }
    // The row is as long as its cards.
    row->SetSizeDelta({kFirstPack * 2.f + kPackStep * static_cast<float>(kPackTypeCount - 1), row->sizeDelta().y});
    b.Check(*view);
}

// The weapon inventory -------------------------------------------------------------------------

// The largest value a sniper rifle's stat reaches: the full bar.
float MaxOf(float WeaponUpgrade::*stat) {
    float m = 0.f;
    if (const Controller* c = Controller::Instance())
        for (const Weapon& w : c->data.Weapons)
            if (w.ID >= InventoryUI::kFirstWeapon)
                for (const WeaponUpgrade& u : w.Upgrades) m = std::max(m, u.*stat);
    return m;
}

// The lit stage in front of the map: a camera of its own drawing only the stage's layer into
// the screen's StageArea, the rifle on a pivot, and the three poses.
InventoryModel* BuildStage(MenuBuild& b, RectTransform* area) {
    Scene& scene = b.scene;
    GameObject* stage = scene.Create("WeaponStage");
    stage->transform().SetPosition(kStagePlace);
    auto* view = stage->AddComponent<InventoryStage>();
    GameObject* camObj = scene.Create("StageCamera", &stage->transform());
    camObj->transform().SetLocalPosition({0.f, 1.f, -view->distance});
    auto* cam = camObj->AddComponent<Camera>();
    cam->cullingMask = GameLayers::Bit(GameLayers::Stage);
    cam->clearFlags = CameraClearFlags::Depth;
    cam->depth = 5.f; // after the map, before the canvas
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 20.f;
    view->view = Ref<Camera>(cam);
    view->area = RefOf(area);

    auto* model = stage->AddComponent<InventoryModel>();
    model->stage = Ref<GameObject>(stage);
    GameObject* pivot = scene.Create("Pivot", &stage->transform());
    pivot->transform().SetLocalPosition({0.f, 1.f, 0.f});
    model->pivot = Ref<GameObject>(pivot);
    // Side on, muzzle to the right; closer while dragged; closer still and tilted for an
    // upgrade, so the new part shows.
    model->Idle = {{0.f, 1.f, 0.f}, {0.f, -90.f, 0.f}, glm::vec3(1.f)};
    model->Zoom = {{0.f, 1.f, -0.45f}, {0.f, -90.f, 0.f}, glm::vec3(1.f)};
    model->Upgrade = {{0.f, 0.95f, -0.5f}, {-12.f, -90.f, 0.f}, glm::vec3(1.f)};
    // One rifle model serves the six rifles: each shows it in its own skin and part set.
    GameObject* holder = scene.Create("Rifle", &pivot->transform());
    if (GameObject* rifle = BuildRifleModel(scene, &holder->transform())) {
        glm::vec3 lo, hi;
        RifleModels::Sniper().Bounds(lo, hi);
        rifle->transform().SetLocalPosition(-(lo + hi) * 0.5f); // its middle over the pivot, so it turns in place
        rifle->SetActive(true);
    }
    holder->SetActive(false);
    const Controller* c = Controller::Instance();
    if (c)
        for (const Weapon& w : c->data.Weapons)
            if (w.ID >= InventoryUI::kFirstWeapon) model->weapons.push_back({w.Name, w.ID, Ref<GameObject>(holder)});
    stage->SetLayerRecursively(GameLayers::Stage);
    stage->SetActive(false); // until the inventory shows
    return model;
}

void BuildWeaponStore(MenuBuild& b) {
    auto layout = b.Read("weaponstore");
    if (!layout) return;
    auto view = BuildScreen(b, *layout, "WeaponStore", ScreenType::WeaponStore);
    GameObject* root = view->Object("WeaponStore");
    RectTransform* entries = view->Find("WeaponStore/Entries");
    RectTransform* rows = view->Find("WeaponStore/Rows");
    if (!root || !entries || !rows) {
        b.Check(*view);
        return;
    }
    root->AddComponent<Animator>(InventoryUI::Animation());
    auto* swipe = root->AddComponent<AudioSource>();
    swipe->playOnAwake = false;
    if (const SoundController* s = SoundController::Instance(); s && !s->sliderSound.empty()) swipe->SetClip(s->sliderSound.front());
    auto* ui = root->AddComponent<InventoryUI>();
    ui->swipe = Ref<AudioSource>(swipe);
    const Ref<InventoryUI> self(ui);

    // The screen's own parts first: the entries and rows added below repeat some names.
    ui->Name = RefOf(view->Get<Text>("WeaponStore/WeaponName"));
    ui->Type = RefOf(view->Get<Text>("WeaponStore/Type"));
    ui->UpgradeStatus = RefOf(view->Get<Text>("WeaponStore/Tier"));
    ui->UpgradeLevel = RefOf(view->Get<Text>("WeaponStore/RifleLevel"));
    ui->Price = RefOf(view->Get<Text>("WeaponStore/Buy/Price"));
    ui->UpgradePrice = RefOf(view->Get<Text>("WeaponStore/Upgrade/Price"));
    ui->LevelEffect = RefOf(view->Object("WeaponStore/LevelUp"));
    ui->Next = RefOf(view->Get<Button>("WeaponStore/Next"));
    ui->Buy = RefOf(view->Get<Button>("WeaponStore/Buy"));
    ui->Upgrade = RefOf(view->Get<Button>("WeaponStore/Upgrade"));
    ui->Swipe = RefOf(view->Get<Button>("WeaponStore/Swipe"));
    if (GameObject* d = view->Object("WeaponStore/Drag")) ui->drag = Ref<InventoryDrag>(d->AddComponent<InventoryDrag>());
    OnHubClick(*view, "WeaponStore/Arsenal", b.Hub(), [](UIScreenHandler& u) {
        u.ClickSound(0);
        u.SetScreen(ScreenType::Weapon);
    });
    // The side panels step aside while the rifle is turned.
    const auto aside = [&](const char* path, glm::vec2 offset) {
        if (GameObject* o = view->Object(path)) o->AddComponent<ZoomAside>()->offset = offset;
    };
    aside("WeaponStore/ListPanel", {-420.f, 0.f});
    aside("WeaponStore/Stats", {540.f, 0.f});


    const Controller* c = Controller::Instance();
    int listed = 0;
    if (c)
        for (const Weapon& w : c->data.Weapons) listed += w.ID >= InventoryUI::kFirstWeapon ? 1 : 0;
    for (int i = 0; i < listed; ++i) {
        UIView ev = layout->Instantiate("RifleEntry", *entries, "Rifle" + std::to_string(i + InventoryUI::kFirstWeapon));
        if (!PlaceInColumn(ev, 4.f + kEntryStep * static_cast<float>(i))) {
            b.Check(ev);
            continue;
        }
        ui->WeaponList.push_back(RefOf(ev.rootObject()));
        if (auto* button = ev.rootObject()->GetComponent<Button>())
            button->onClick.AddListener([self, id = i + InventoryUI::kFirstWeapon] {
                if (InventoryUI* u = self.get()) {
                    u->OnClickSound(0);
                    u->Show(id);
                }
            });
        b.Check(ev);
    }
    entries->SetSizeDelta({entries->sizeDelta().x, 8.f + kEntryStep * static_cast<float>(listed)});

    struct Stat {
        const char* name;
        const char* look; // the picture's name under StatLooks
        float WeaponUpgrade::*value;
        Ref<InventoryUpgradeUI> InventoryUI::*row;
    };
    const Stat stats[] = {{"POWER", "Power", &WeaponUpgrade::Power, &InventoryUI::Power},
                          {"ZOOM", "Zoom", &WeaponUpgrade::Zoom, &InventoryUI::Zoom},
                          {"STABILITY", "Stability", &WeaponUpgrade::Accuracy, &InventoryUI::Stability},
                          {"CLIP SIZE", "Clip", &WeaponUpgrade::ClipSize, &InventoryUI::Clip},
                          {"INFRARED", "Infrared", &WeaponUpgrade::InfraredTime, &InventoryUI::Infrared}};
    for (std::size_t k = 0; k < std::size(stats); ++k) {
        UIView rv = layout->Instantiate("StatRow", *rows, stats[k].name);
        if (!PlaceInColumn(rv, kRowStep * static_cast<float>(k))) {
            b.Check(rv);
            continue;
        }
        auto* row = rv.rootObject()->AddComponent<InventoryUpgradeUI>();
        row->Value = RefOf(rv.Get<Text>("Value"));
        row->UpgradeValue = RefOf(rv.Get<Text>("Gain"));
        row->upgradeEffect = RefOf(rv.Object("Flash"));
        row->bar = RefOf(rv.Get<Image>("Bar"));
        row->gainBar = RefOf(rv.Get<Image>("GainBar"));
        row->maxValue = MaxOf(stats[k].value);
        row->effectDelay = 0.15f + 0.1f * static_cast<float>(k); // the rows light up one by one
        if (Text* t = rv.Get<Text>("Label")) t->SetText(stats[k].name);
        SetSprite(rv.Get<Image>("Icon"), LookOf(*view, std::string("WeaponStore/StatLooks/") + stats[k].look));
        ui->*stats[k].row = Ref<InventoryUpgradeUI>(row);
        b.Check(rv);
    }

    InventoryModel* model = BuildStage(b, view->Find("WeaponStore/StageArea"));
    model->scopeEffect = RefOf(view->Object("WeaponStore/ScopeFx"));
    model->clipEffect = RefOf(view->Object("WeaponStore/ClipFx"));
    model->damageEffect = RefOf(view->Object("WeaponStore/DamageFx"));
    ui->ivModel = Ref<InventoryModel>(model);
    b.Check(*view);
}

// The weapon panel -----------------------------------------------------------------------------

void BuildWeapon(MenuBuild& b) {
    auto layout = b.Read("weapon");
    if (!layout) return;
    auto view = BuildScreen(b, *layout, "Weapon", ScreenType::Weapon);
    GameObject* root = view->Object("Weapon");
    RectTransform* row = view->Find("Weapon/Row");
    if (!root || !row) {
        b.Check(*view);
        return;
    }
    auto* panel = root->AddComponent<WeaponsPanel>();
    panel->selectedImage = RefOf(view->Get<Image>("Weapon/Picture"));
    panel->particleEffect = RefOf(view->Object("Weapon/Highlight"));
    panel->scrollRect = RefOf(view->Get<ScrollRect>("Weapon/Rifles"));
    panel->weaponBuyButton = RefOf(view->Object("Weapon/UnlockAction"));
    panel->weaponEquipButton = RefOf(view->Object("Weapon/EquipAction"));
    panel->weaponEquippedButton = RefOf(view->Object("Weapon/EquippedAction"));
    panel->weaponLockedButton = RefOf(view->Object("Weapon/LockedAction"));
    struct Stat {
        const char* name;
        Ref<Text> WeaponsPanel::*text;
    };
    const Stat stats[] = {{"Power", &WeaponsPanel::powerTxt},
                          {"Zoom", &WeaponsPanel::zoomTxt},
                          {"Capacity", &WeaponsPanel::capacityTxt},
                          {"Infrared", &WeaponsPanel::infraredTxt}};
    static const char* const kWords[] = {"POWER", "ZOOM", "CLIP", "INFRARED"};
    for (std::size_t k = 0; k < std::size(stats); ++k) {
        const std::string at = std::string("Weapon/StatList/") + stats[k].name;
        panel->*stats[k].text = RefOf(view->Get<Text>(at + "/Value"));
        if (Text* t = view->Get<Text>(at + "/Label")) t->SetText(kWords[k]);
        SetSprite(view->Get<Image>(at + "/Icon"), LookOf(*view, std::string("Weapon/StatLooks/") + stats[k].name + "Look"));
    }
    const Ref<WeaponsPanel> self(panel);
    for (const char* action : {"Weapon/UnlockAction", "Weapon/EquipAction", "Weapon/EquippedAction", "Weapon/LockedAction"})
        if (Button* button = view->Get<Button>(action))
            button->onClick.AddListener([self] {
                if (WeaponsPanel* p = self.get()) p->OnButtonClick();
            });

    int i = 0;
    if (const Controller* c = Controller::Instance())
        for (const Weapon& w : c->data.Weapons) {
            if (w.ID < InventoryUI::kFirstWeapon) continue;
            UIView ev = layout->Instantiate("PanelRifle", *row, "Rifle" + std::to_string(w.ID));
            RectTransform* rt = ev.root();
            if (!rt) {
                b.Check(ev);
                continue;
            }
            rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
            rt->SetAnchoredPosition({kFirstRifle + kRifleStep * static_cast<float>(i++), 0.f});
            auto* entry = rt->gameObject().AddComponent<WeaponsPanelWeapon>();
            entry->index = w.ID;
            entry->equipped = RefOf(ev.Object("Equipped"));
            entry->Selected = RefOf(ev.Object("Selected"));
            entry->Icon = RefOf(ev.Object("Icon"));
            entry->nameText = RefOf(ev.Get<Text>("Name"));
            entry->lockMark = RefOf(ev.Object("Lock"));
            SetSprite(ev.Get<Image>("Icon"), MenuIcons::Weapon(w.ID));
            panel->weapons.emplace_back(entry);
            b.Check(ev);
        }
    row->SetSizeDelta({kFirstRifle * 2.f + kRifleStep * static_cast<float>(std::max(i - 1, 0)), row->sizeDelta().y});
    // The highlight scrolls with the rifles and lies under them.
    if (GameObject* fx = panel->particleEffect.get()) fx->transform().SetSiblingIndex(0);
    b.Check(*view);
}

} // namespace

void BuildMenuShopScreens(MenuBuild& build) {
    BuildStore(build);
    BuildWeaponStore(build);
    BuildWeapon(build);
}

} // namespace qm

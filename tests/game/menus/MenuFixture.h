/*
 * Assembles the menu's object tree in code and hands the tests pointers into it. The constructor
 * makes the services, Build makes and wires the tree while it is switched off, and Open wakes it
 * and runs frames until it takes input. A test puts profile values in place before Open, and calls
 * Build itself when it has to add components before the hub wakes. From then on it calls the hub's
 * or a card's methods directly, runs Settle where a fade has to end, and reads the widgets or the
 * recorded events.
 */
#pragma once
// A menu hub made in code, for the hub's and the cards' rules: one fade-group root per screen,
// the wallet's texts and bars, the upgrade widgets, the settings labels, a row of level cards
// with the shared unlock offer, a message box, and the controller, platform, sound player and
// scripted rewarded videos around it. The game's own menu scene is tested in MenuSceneTest.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/render/QualitySettings.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/menus/DialogBox.h>
#include <game/menus/PowerUpEffect.h>
#include <game/menus/TriggerPulse.h>
#include <game/menus/UICard.h>
#include <game/menus/UIScreenHandler.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

using ScreenType = UIScreenHandler::ScreenType;

// The constructor fills `sound` and `videos`; the other pointers stay null and the two vectors
// empty until Build. A null `hub` is also how Open knows that nothing has been built yet.
class MenuFixture : public GameWorld {
protected:
    // Makes the services before any hub exists, so that a test body can still change the profile
    // through `controller` before the menu reads it.
    MenuFixture() {
        MakePlatform();
        MakeController();
        controller->SetPPAccepted("Yes"); // analytics events need consent on record
        sound = MakeLevelSoundPlayer();
        // Stands in for real rewarded videos; tests choose the outcome with its `pays` and
        // `answers` flags and read `placements` to see what was asked for.
        videos = MakeStandIn<ScriptedVideos>("Videos");
        controller->rewardedVideos = videos;
    }

    // The order matters: Build fills `screens` in this order, ScreenRoot pairs the two by index,
    // and Build takes the level screen as screens[7]. A new type put before Level would shift that
    // index.
    static constexpr ScreenType kAll[] = {ScreenType::Main,     ScreenType::Mode,    ScreenType::Store,
                                          ScreenType::Weapon,   ScreenType::Exit,    ScreenType::Settings,
                                          ScreenType::Loading,  ScreenType::Level,   ScreenType::WeaponStore};

    // Makes a child that fills its parent. The other Add helpers go through it, so what they make
    // has a RectTransform and needs no placing.
    RectTransform* Rect(const std::string& name, Transform& parent) {
        RectTransform* rt = RectTransform::Create(name, &parent);
        rt->Stretch();
        return rt;
    }
    Text* AddText(const std::string& name, Transform& parent) { return Rect(name, parent)->gameObject().AddComponent<Text>(); }
    // The bar starts empty, so a fill amount that a test reads later was put there by the hub.
    Image* AddBar(const std::string& name, Transform& parent) {
        Image* img = Rect(name, parent)->gameObject().AddComponent<Image>();
        img->type = ImageType::Filled;
        img->SetFillAmount(0.f);
        return img;
    }
    GameObject* AddObject(const std::string& name, Transform& parent) { return &Rect(name, parent)->gameObject(); }

    /// Builds the hub (inactive until Open) with `cards` level cards.
    void Build(int cards = 30) {
        GameObject* root = GameObject::Create("MenuCanvas");
        // Switched off before any component is added, so the hub and the cards wake in Open with
        // their fields already wired. Waking them here would run them on null pointers.
        root->SetActive(false);
        Canvas::AddTo(*root);
        Transform& t = root->transform();
        hub = root->AddComponent<UIScreenHandler>();
        for (ScreenType type : kAll) {
            GameObject* s = AddObject(UIScreenHandler::ScreenTypeName(type), t);
            s->AddComponent<CanvasGroup>();
            // The screens start hidden, which leaves it to the hub to show the one it opens with.
            s->SetActive(false);
            UIScreenHandler::Screen entry;
            entry.Name = s->name();
            entry.Type = type;
            // The rank bar belongs to the main screen alone, while the top bar is on for seven of
            // the nine screens, all but Loading and Exit.
            entry.HasRankInfobar = type == ScreenType::Main;
            entry.HasTopbar = type != ScreenType::Loading && type != ScreenType::Exit;
            entry._Object = s;
            hub->Screens.push_back(entry);
            screens.push_back(s);
        }
        hub->topBar = AddObject("TopBar", t);
        hub->Rank = AddObject("RankBar", t);
        hub->backBtn = AddObject("Back", t);
        hub->tabBar = AddObject("Tabs", t);
        hub->blocker = AddObject("Blocker", t);
        hub->cashText = AddText("Cash", t);
        hub->goldText = AddText("Gold", t);
        hub->rankText = AddText("RankNo", t);
        hub->xpsText = AddText("Xps", t);
        GameObject* energy = AddObject("Energy", t);
        energy->AddComponent<Animator>(TriggerPulse::Animation("Use"));
        energy->AddComponent<TriggerPulse>();
        hub->energyProgress = AddBar("EnergyBar", energy->transform());
        hub->xpsProgress = AddBar("XpsBar", t);
        hub->musicText = AddText("Music", t);
        hub->soundText = AddText("Sound", t);
        hub->qualityText = AddText("Quality", t);
        hub->paletteText = AddText("Palette", t);
        hub->handText = AddText("Hand", t);
        hub->DamageWatchAd = AddObject("DamageVideo", t);
        // The price text sits inside the pay button's object, so the text's parent is what is
        // shown or hidden against DamageWatchAd. The zoom widgets below are nested the same way.
        hub->DamageReqCoins = AddText("Price", AddObject("DamagePay", t)->transform());
        hub->DamageNextLvl = AddText("DamageLevel", t);
        hub->DamagefillBar = AddBar("DamageBar", t);
        hub->ZoomWatchAd = AddObject("ZoomVideo", t);
        hub->ZoomReqCoins = AddText("Price", AddObject("ZoomPay", t)->transform());
        hub->ZoomNextLvl = AddText("ZoomLevel", t);
        hub->ZoomfillBar = AddBar("ZoomBar", t);
        GameObject* fx = AddObject("PowerUp", t);
        AddObject("Ring", fx->transform())->AddComponent<Image>();
        AddObject("Spark", fx->transform())->AddComponent<Image>();
        hub->UiPowerUpEffect = fx->AddComponent<PowerUpEffect>();
        hub->DinoUnlock = AddObject("DinoLock", t);
        hub->RemoveAdsVideosText.emplace_back(AddText("RemoveAdsCount", t));
        hub->RemoveAdsBtns.emplace_back(AddObject("RemoveAds", t));
        for (int i = 0; i < 2; ++i) {
            GameObject* m = AddObject("Mode" + std::to_string(i), t);
            // Highlight has to stay the first child, because tests find it with GetChild(0).
            AddObject("Highlight", m->transform());
            hub->Modes.emplace_back(m);
        }
        // One object for each card type, so an index made from a CardType stays within the list.
        for (int i = 0; i < kCardTypeCount; ++i) hub->Animals.emplace_back(AddObject("Animal" + std::to_string(i), t));

        // The level screen: a row of cards, the offer kept under the first.
        Transform& level = screens[7]->transform();
        RectTransform* rowRt = Rect("Row", level);
        hub->ViewContainer = rowRt;
        // The cards are the row's first children, in level order, and a card's place in the row is
        // its level number. Another child put in front of them would shift the numbers.
        for (int i = 0; i < cards; ++i) {
            GameObject* co = AddObject("Card", rowRt->transform());
            auto* card = co->AddComponent<UICard>();
            card->CardName = AddText("Name", co->transform());
            card->LevelText = AddText("Number", co->transform());
            card->MapName = AddText("Ground", co->transform());
            card->CardIcon = Rect("Icon", co->transform())->gameObject().AddComponent<Image>();
            card->locked = AddObject("Lock", co->transform());
            card->selector = AddObject("Selector", co->transform());
            card->mainBG = co->AddComponent<Image>();
            // `this->` is needed because the parameter `cards`, a count, hides the vector of the
            // same name.
            this->cards.push_back(card);
        }
        // With no cards the offer hangs on the canvas, as cards[0] would read past an empty
        // vector.
        offer = AddObject("UnlockOffer", cards > 0 ? this->cards[0]->transform() : t);
        offer->SetActive(false);
        // The cards share one offer object, so moving it to one card takes it away from the card
        // that had it.
        for (UICard* c : this->cards) c->WatchVideoToUnlockLevel = offer;

        // The message box.
        GameObject* box = AddObject("Dialog", t);
        box->AddComponent<CanvasGroup>();
        box->AddComponent<Animator>(DialogBox::Animation());
        dialog = box->AddComponent<DialogBox>();
        dialog->Title = AddText("Title", box->transform());
        dialog->Msg = AddText("Message", box->transform());
        dialog->ButtonTitle = AddText("ButtonWord", box->transform());
        box->SetActive(false);
        // The hub and the controller point at the same box. A test that wants a recording one has
        // to replace the controller's pointer after Build, or it is overwritten here.
        hub->GetDialogBox = dialog;
        controller->dialogs = dialog;
        canvas = root;
    }

    /// Builds (when not built) and wakes the hub, then runs its opening sequence through.
    void Open(int cards = 30) {
        // `cards` counts only when nothing is built yet; after an earlier Build or Open it is
        // ignored and the existing row stays.
        if (!hub) Build(cards);
        canvas->SetActive(true);
        // 20 frames are a third of a second at 60 frames a second, and the opening has to be over
        // by then.
        engine.RunFrames(20);
        // A failed ASSERT leaves Open but not the test that called it, so that test goes on with a
        // hub that takes no input.
        ASSERT_TRUE(UIScreenHandler::TakesInput());
    }

    /// Lets the screen fades end.
    void Settle() { engine.RunFrames(30); }

    // Finds the root by its type's place in kAll and gives null for a type not listed there. It
    // needs Build to have run, since `screens` is empty before.
    GameObject* ScreenRoot(ScreenType type) {
        for (std::size_t i = 0; i < std::size(kAll); ++i)
            if (kAll[i] == type) return screens[i];
        return nullptr;
    }
    // Copies the names in the order they were recorded, including those from the menu's opening.
    // Tests therefore search the list or count from its end.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (const auto& e : platform->designEventsStandIn().Events()) out.push_back(e.name);
        return out;
    }

    SoundController* sound = nullptr;
    ScriptedVideos* videos = nullptr;
    UIScreenHandler* hub = nullptr;
    DialogBox* dialog = nullptr;
    GameObject* canvas = nullptr;
    GameObject* offer = nullptr;
    std::vector<GameObject*> screens;
    std::vector<UICard*> cards;
};

} // namespace qm::test

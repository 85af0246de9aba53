// Modes, level cards, the level path's markers, the level screen's panel and the card reveal.

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <game/menus/CardAnimation.h>
#include <game/menus/LevelUIViewer.h>
#include <game/menus/MissionUI.h>
#include <game/rewards/UICharacters.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

// Sets a stored unlock level and a selected level, lets the hub show them, and reads the widgets
// back. Profile values go in before the hub or the level screen wakes, because that is when the
// cards take their look; a later change needs the screen switched off and on again. Level indexes
// count from 0, while the card texts and the path's markers count from 1. The hub, the cards and
// the offer come from MenuFixture, built anew for each test.
class LevelCardsTest : public MenuFixture {
protected:
    // Opens mode 0 with the profile at UnlockLevel `unlocked` and the selection given.
    void ShowLevels(int unlocked, int selected) {
        PlayerPrefs::SetInt("QuillmoorMode_0", unlocked);
        Open();
        hub->OnModeClick(0);
        // OnModeClick has just selected the level `unlocked`, so a different selection is written
        // over it, and the screen goes off and on to make the cards read it.
        if (selected != unlocked) {
            controller->SetSelectedLevel(selected);
            ScreenRoot(ScreenType::Level)->SetActive(false);
            ScreenRoot(ScreenType::Level)->SetActive(true);
        }
    }
    float Scale(const UICard* c) const { return c->transform().localScale().x; }
};

// The row moves 400 to the left for each level past 2, so x = -400 * (level - 2), held at 0 for
// levels 0 to 2. Level 5 gives -400 * 3 = -1200 and level 29 gives -400 * 27 = -10800.
TEST_F(LevelCardsTest, ContainerSitsTwoCardsBeforeTheSelectedLevel) {
    Open();
    const std::pair<int, float> cases[] = {{0, 0.f}, {1, 0.f}, {2, 0.f}, {3, -400.f}, {5, -1200.f}, {29, -10800.f}};
    for (auto [level, x] : cases) {
        controller->SetSelectedLevel(level);
        hub->SetMode();
        EXPECT_FLOAT_EQ(hub->ViewContainer->anchoredPosition().x, x) << level;
        EXPECT_FLOAT_EQ(hub->ViewContainer->anchoredPosition().y, 0.f);
    }
}

// The mode's stored unlock level 4 becomes the selection, which puts the row at -400 * (4 - 2) =
// -800.
TEST_F(LevelCardsTest, ModeClickSelectsTheModesHighestOpenLevel) {
    PlayerPrefs::SetInt("QuillmoorMode_1", 4);
    Open();
    hub->OnModeClick(1);
    EXPECT_EQ(controller->SelectedMode, 1);
    EXPECT_EQ(controller->SelectedLevel(), 4);
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
    EXPECT_FLOAT_EQ(hub->ViewContainer->anchoredPosition().x, -800.f);
    // Child 0 is the Highlight that the fixture adds to each mode object; another child put before
    // it would break these two checks.
    EXPECT_FALSE(hub->Modes[0]->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(hub->Modes[1]->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hub->Modes[0]->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(hub->Modes[1]->transform().localScale().x, 0.9f);
    // The dinosaur mode's cards show the scene's own picture, 600 high.
    const Card& dino = controller->GetCard(CardType::Dinosaur);
    EXPECT_EQ(cards[0]->CardName->text(), dino.Name);
    EXPECT_FLOAT_EQ(cards[0]->CardIcon->rectTransform().sizeDelta().y, UICard::kDinosaurIconHeight);
}

// With level 3 both unlocked and selected, cards 0 to 3 are open, card 3 alone has the selector
// and the full scale, and card 4 is the first locked one, which is where the offer goes.
TEST_F(LevelCardsTest, CardsShowCompletedSelectedAndLockedWithTheOfferAfterTheSelection) {
    ShowLevels(3, 3);
    for (int i = 0; i < 30; ++i) {
        const UICard* c = cards[static_cast<std::size_t>(i)];
        EXPECT_EQ(c->LevelNO, i);
        EXPECT_EQ(c->LevelText->text(), std::to_string(i + 1));
        EXPECT_EQ(c->locked->activeSelf(), i >= 4) << i;
        EXPECT_EQ(c->selector->activeSelf(), i == 3) << i;
        EXPECT_FLOAT_EQ(Scale(c), i == 3 ? 1.f : 0.9f) << i;
    }
    EXPECT_EQ(offer->transform().parent(), &cards[4]->transform());
    EXPECT_TRUE(offer->activeSelf());
    // The offer has to come after the card's own parts, as the last child at index childCount - 1.
    EXPECT_EQ(offer->transform().GetSiblingIndex(), static_cast<int>(cards[4]->transform().childCount()) - 1);
    // Names come from the level's species and ground.
    const Level& level = controller->getCurrentLevel(0, 2);
    EXPECT_EQ(cards[2]->CardName->text(), controller->GetCard(static_cast<CardType>(level.Card)).Name);
    EXPECT_EQ(cards[2]->MapName->text(), controller->Environments()[static_cast<std::size_t>(level.MapID)].Name);
    EXPECT_NE(cards[2]->CardIcon->sprite(), nullptr);
}

TEST_F(LevelCardsTest, OfferHidesWhenTheNextCardIsOpenOrThereIsNone) {
    ShowLevels(5, 2); // replaying level 3: level 4 is open already
    EXPECT_FALSE(offer->activeSelf());
    // Level 29 belongs to the last of the 30 cards, so no card is left to carry the offer. Both
    // values are set before the screen is switched on again, since the cards read them then.
    controller->SetSelectedLevel(29);
    PlayerPrefs::SetInt("QuillmoorMode_0", 29);
    ScreenRoot(ScreenType::Level)->SetActive(false);
    ScreenRoot(ScreenType::Level)->SetActive(true);
    EXPECT_FALSE(offer->activeSelf());
}

// Card 6 lies past the unlock level 3, so the tap must leave both the selection and the screen as
// they were.
TEST_F(LevelCardsTest, ALockedCardIgnoresATap) {
    ShowLevels(3, 3);
    cards[6]->OnLevelClick();
    EXPECT_EQ(controller->SelectedLevel(), 3);
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
}

// Card 1 lies below the unlock level 3 and can be replayed. The tap changes the selection, the
// screen and the placement name for the interstitial ad together.
TEST_F(LevelCardsTest, AnOpenCardTapSelectsItAndOpensTheWeaponScreen) {
    ShowLevels(3, 3);
    cards[1]->OnLevelClick();
    EXPECT_EQ(controller->SelectedLevel(), 1);
    EXPECT_EQ(hub->currentScreen, ScreenType::WeaponStore);
    EXPECT_EQ(controller->InterstitialAdPlacement(), "WeaponStoreButton");
}

TEST_F(LevelCardsTest, ShortModesRepeatTheirLevels) {
    Open();
    const std::size_t n = controller->getCurrentMode().Levels.size();
    // The wrap checked below lands on level 0 only while the mode has exactly as many levels as
    // the row has cards.
    ASSERT_EQ(n, 30u);
    // A row longer than the mode wraps into the mode's levels.
    GameObject* extra = AddObject("Card", hub->ViewContainer->transform());
    // The card gets no number and no widget but its name text. LevelNO 30 follows from its place
    // after the row's 30 cards, and Refresh has to work with the other widgets unset.
    auto* card = extra->AddComponent<UICard>();
    card->CardName = AddText("Name", extra->transform());
    card->Refresh();
    // LevelNO keeps the unwrapped place, while the level data comes from 30 % 30 = 0.
    EXPECT_EQ(card->LevelNO, 30);
    EXPECT_EQ(card->CardName->text(), controller->GetCard(static_cast<CardType>(controller->getCurrentLevel(0, 0).Card)).Name);
}

// Selected index 4 is marker number 5. Markers 6 to 8 show the lock, and markers 1 to 4 show
// neither object.
TEST_F(LevelCardsTest, PathMarkersAroundTheSelectedLevel) {
    controller->SetSelectedLevel(4);
    GameObject* path = GameObject::Create("Path");
    // The path stays off while it is filled, so a marker has its number and its two objects before
    // it wakes.
    path->SetActive(false);
    std::vector<LevelUIViewer*> markers;
    for (int n = 1; n <= 8; ++n) {
        GameObject* m = AddObject("Marker", path->transform());
        auto* v = m->AddComponent<LevelUIViewer>();
        v->levelNumber = n;
        v->Selected = AddObject("Selected", m->transform());
        v->Locked = AddObject("Locked", m->transform());
        markers.push_back(v);
    }
    path->SetActive(true);
    engine.RunFrames(1);
    for (const LevelUIViewer* v : markers) {
        EXPECT_EQ(v->Selected->activeSelf(), v->levelNumber == 5) << v->levelNumber;
        EXPECT_EQ(v->Locked->activeSelf(), v->levelNumber >= 6) << v->levelNumber;
    }
}

TEST_F(LevelCardsTest, MissionPanelChoices) {
    LogCapture log;
    GameObject* o = GameObject::Create("MissionPanel");
    auto* panel = o->AddComponent<MissionUI>();
    engine.RunFrames(1);
    EXPECT_EQ(MissionUI::Instance(), panel);
    panel->OnEnvironmentClick(2);
    // A second click on the environment already chosen is ignored, which is why the log line is
    // counted once and not twice.
    panel->OnEnvironmentClick(2);
    EXPECT_EQ(panel->tempIndex, 2);
    EXPECT_EQ(log.Count("Envir Selected :2"), 1);
    // While IsDelay is set a selection is dropped and currentCard stays 0. Switching the panel off
    // and on clears the flag, and the same call then goes through.
    panel->IsDelay = true;
    panel->OnCardSelected(4);
    EXPECT_EQ(panel->currentCard, 0);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(panel->IsDelay);
    // Whatever is still playing is stopped first, so the volume heard below belongs to this
    // selection.
    sound->soundSource->Stop();
    panel->OnCardSelected(4);
    EXPECT_EQ(panel->currentCard, 4);
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.4f); // click 3
}

TEST_F(LevelCardsTest, TheLevelListShowsTheSpeciesViewerAndLeavingItHidesIt) {
    GameObject* v = GameObject::Create("Viewer");
    // Kept off until `group` is set, because the component hides its group as it wakes.
    v->SetActive(false);
    GameObject* group = GameObject::Create("Stage", &v->transform());
    v->AddComponent<UICharacters>()->group = group;
    v->SetActive(true);
    EXPECT_FALSE(group->activeSelf());
    // Build without Open leaves the hub asleep, so MissionUI can join the level screen's root
    // before anything wakes.
    Build();
    ScreenRoot(ScreenType::Level)->AddComponent<MissionUI>();
    Open();
    hub->SetScreen(ScreenType::Level);
    Settle();
    EXPECT_FALSE(group->activeSelf()) << "the list's first opening is before its Instance is set";
    hub->SetScreen(ScreenType::Main);
    Settle();
    hub->SetScreen(ScreenType::Level);
    Settle();
    EXPECT_TRUE(group->activeSelf());
    hub->SetScreen(ScreenType::Mode);
    // The group goes off within the SetScreen call itself; no frame is run in between.
    EXPECT_FALSE(group->activeSelf());
}

// At 60 frames a second an image takes about one second to fade in, and B waits for A. After 30
// frames A is near 0.5; after 70 A is full and B is 10 frames in, near 0.17; after 130 both are
// full.
TEST_F(LevelCardsTest, CardRevealRunsOnRealTimeImageByImage) {
    GameObject* o = GameObject::Create("Reveal");
    o->SetActive(false);
    Image* a = AddObject("A", o->transform())->AddComponent<Image>();
    Image* b = AddObject("B", o->transform())->AddComponent<Image>();
    // Starting B at 0.2 proves that waking sets it to full alpha. It stays full until its turn,
    // then drops and fades in.
    b->SetAlpha(0.2f);
    o->AddComponent<CardAnimation>();
    Time::SetTimeScale(0.f); // a paused game does not stop it
    o->SetActive(true);
    EXPECT_FLOAT_EQ(b->color().a, 1.f);
    engine.RunFrames(30);
    EXPECT_NEAR(a->color().a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(b->color().a, 1.f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(a->color().a, 1.f);
    EXPECT_LT(b->color().a, 0.3f);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(b->color().a, 1.f);
}

} // namespace
} // namespace qm::test

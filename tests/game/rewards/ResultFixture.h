/*
 * Sets up a finished mission without playing it and lets a test open the result screen when it
 * wants. The constructor installs the recording store and then makes the controller; EndMission
 * builds the mission, the HUD and the hidden screen, and empties the record. ShowScreen then
 * activates the screen, and PlayThrough drives it frame by frame to the end of the rewards. Both
 * need an earlier EndMission, since the pointers they follow are null until then.
 */
#pragma once
// A finished mission and its result screen, built in code: the controller over the game's
// catalogue, scripted rewarded videos, a mission controller whose level pays what a test
// sets, a HUD that records its panels, a species viewer with one model per species, the
// coin flight and the rate-us pop-up. Every write to the profile is recorded, with the
// profile as it stood after it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>
#include <game/mission/LevelManager.h>
#include <game/rewards/CashCollectionControll.h>
#include <game/rewards/MissionEnd.h>
#include <game/rewards/RateUsPopUp.h>
#include <game/rewards/UICharacters.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

/// A memory store that keeps every write and the whole profile after it.
class RecordingPrefs : public MemoryPrefStore {
public:
    std::vector<std::string> keys;                 ///< the keys written, in order
    // Runs parallel to keys: after[i] is a full copy taken just after the write of keys[i], so a
    // test can see what would be kept if the game stopped at that point.
    std::vector<decltype(values_)> after;           ///< the profile after each write
    // The comma operator puts the store's write before Note in these three overrides, so the copy
    // already holds the new value.
    void SetInt(std::string_view k, int v) override { MemoryPrefStore::SetInt(k, v), Note(k); }
    void SetFloat(std::string_view k, float v) override { MemoryPrefStore::SetFloat(k, v), Note(k); }
    void SetString(std::string_view k, std::string_view v) override { MemoryPrefStore::SetString(k, v), Note(k); }
    // Empties the record alone; the stored values stay.
    void Clear() { keys.clear(), after.clear(); }

private:
    void Note(std::string_view k) {
        keys.emplace_back(k);
        after.push_back(values_);
    }
};

/// The HUD's panels as asked for.
struct RecordingHud : NullHud {
    // In call order, repeats included, so back() is the latest request.
    std::vector<ScreenName> screens;
    void SetScreen(ScreenName s) override { screens.push_back(s); }
};

class ResultFixture : public GameWorld {
protected:
    ResultFixture() {
        // Installed before MakeController, so that the controller starts on this store and not on
        // an earlier one.
        prefs = std::make_shared<RecordingPrefs>();
        PlayerPrefs::Install(prefs);
        MakeController();
        videos = MakeStandIn<ScriptedVideos>("Videos");
        controller->rewardedVideos = videos;
    }

    /// A mission of the selected mode and level that ended won or lost with kills, paying
    /// cash and experience; its result screen is built and left hidden.
    void EndMission(bool win, int kills, int cash = 100, int xp = 50, std::string text = "Hunt the deer") {
        GameObject* levelObject = GameObject::Create("Level");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<LevelManager>();
        level->CashReward = cash;
        level->LevelXp = xp;
        level->Description = std::move(text);
        GameObject* gco = GameObject::Create("GameController");
        // Inactive until modes and gameUI are filled in, so the component does not wake up half
        // wired.
        gco->SetActive(false);
        gc = gco->AddComponent<GameController>();
        // One mode with one level; levelObject serves as the mode's object too and is left
        // inactive here.
        gc->modes.push_back({"Mode", Ref<GameObject>(levelObject), {Ref<LevelManager>(level)}});
        hud = gco->AddComponent<RecordingHud>();
        gc->gameUI = hud;
        gco->SetActive(true);
        // Set after activation, so nothing the controller does on waking can overwrite the
        // outcome.
        gc->IsGameWin = win;
        gc->enemiesKilled = kills;
        BuildScreen();
        // Drops what the setup wrote, so the record starts with what the test does next.
        prefs->Clear();
    }

    /// Shows the result screen (its opening runs on the next frame).
    void ShowScreen() { screen->SetActive(true); }
    /// Runs frames until done() or seconds of game time pass.
    template <typename F> bool RunUntil(F done, double seconds = 30.0) {
        // 60 frames count as a second, so the default 30 s allows 1800 frames. done() is asked
        // before each frame: a condition that already holds runs none.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.RunFrames(1);
        return done();
    }
    /// Shows the screen and runs to the end of the reward sequence (leaving the progression
    /// panel with `claim` when a win opens it).
    void PlayThrough(bool claim = false) {
        ShowScreen();
        // A win has to bring up the no-thanks button within 1800 frames before the progression is
        // answered; a loss goes straight to the reward wait. A failed ASSERT leaves this method
        // alone, so the calling test carries on unless it checks HasFatalFailure.
        if (gc->IsGameWin) {
            ASSERT_TRUE(RunUntil([&] { return end->progressionNoThanksBtn->activeSelf(); }));
            end->OnContinueProgression(claim);
        }
        ASSERT_TRUE(RunUntil([&] { return end->IsRewardDone(); }));
    }

    // Base of the other builders, which add their component to its object. Passing {} as the size
    // gives zero, not the default 100 by 100.
    RectTransform* Rect(const char* name, Transform* parent, glm::vec2 size = {100, 100}, bool active = true) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->Place({0.5f, 0.5f}, size);
        rt->gameObject().SetActive(active);
        return rt;
    }
    Text* Label(const char* name, Transform* parent) { return Rect(name, parent)->gameObject().AddComponent<Text>(); }
    Button* Btn(const char* name, Transform* parent, bool active) {
        RectTransform* rt = Rect(name, parent, {200, 80}, active);
        rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<Button>();
    }
    Image* Picture(const char* name, Transform* parent) { return Rect(name, parent)->gameObject().AddComponent<Image>(); }

    void BuildScreen() {
        screen = GameObject::Create("Result");
        Canvas::AddTo(*screen);
        // Switched off before MissionEnd is added, so the component finds its fields filled in
        // when ShowScreen activates it.
        screen->SetActive(false);
        Transform* root = &screen->transform();
        end = screen->AddComponent<MissionEnd>();
        end->winObject = &Rect("Win", root, {}, false)->gameObject();
        GameObject* lose = &Rect("Lose", root, {}, false)->gameObject();
        // Messages itself is active and the three lines under it are not, so once Lose is on,
        // activating one line is enough to show it.
        Transform* messages = &Rect("Messages", &lose->transform())->transform();
        for (const char* m : {"Escaped", "Missed", "TooSlow"}) Rect(m, messages, {}, false);
        end->loseObject = lose;
        end->LuckBar = &Rect("LuckBar", root, {400, 60}, false)->gameObject();
        end->Neddle = &Rect("Needle", &end->LuckBar->transform(), {10, 60}, false)->gameObject();
        // A child of the needle, so it moves and turns with it.
        end->NeddleTransforms = Rect("Tip", &end->Neddle->transform(), {10, 60});
        end->rankObject = &Rect("Rank", root, {}, false)->gameObject();
        end->rank = Label("RankNumber", &end->rankObject->transform());
        end->LevelCompleteAd = &Rect("LevelCompleteAd", root, {}, false)->gameObject();
        end->Home = Btn("Home", root, true);
        end->Restart = Btn("Restart", root, true);
        end->PlayAgain = Btn("PlayAgain", root, false);
        end->SkipButton = Btn("Skip", root, false);
        end->Reward2X = Btn("Reward2X", root, false);
        end->NoThanks = Btn("NoThanks", root, false);
        end->description = Label("Description", root);
        end->huntReward = Label("Hunt", root);
        end->bonusReward = Label("Bonus", root);
        end->lungReward = Label("Xp", root);
        end->RewardCoins = Label("RewardCoins", root);
        end->huntRewardEffect = &Rect("HuntEffect", root, {}, false)->gameObject();
        end->bonusRewardEffect = &Rect("BonusEffect", root, {}, false)->gameObject();
        end->lungRewardEffect = &Rect("XpEffect", root, {}, false)->gameObject();

        GameObject* panel = &Rect("Progression", root, {}, false)->gameObject();
        end->progressionObj = panel;
        Transform* p = &panel->transform();
        end->progressionBackAnima = Picture("Back", p);
        end->progressionFrontAnima = Picture("Front", p);
        end->progressionFillBar = Picture("Fill", &Rect("Bar", p)->transform());
        end->progressionPercentage = Label("Percent", p);
        end->NextAnimalText = Label("Message", p);
        end->flare = &Rect("Flare", p, {}, false)->gameObject();
        for (const char* name : {"Spark1", "Spark2", "Spark3"}) end->progressionParticles.push_back(&Rect(name, p, {}, false)->gameObject());
        end->progressionContinBtn = &Btn("Continue", p, true)->gameObject();
        end->progressionClaimBtn = &Btn("Claim", p, false)->gameObject();
        // Has to start inactive: PlayThrough takes its activation as the sign that the panel
        // awaits an answer.
        end->progressionNoThanksBtn = &Btn("ProgressionNoThanks", p, false)->gameObject();

        RectTransform* counter = Rect("GoldCounter", root, {300, 90});
        counter->SetAnchoredPosition({700, 450});
        end->CoinsTxt = Label("Gold", &counter->transform());
        RectTransform* icon = Rect("CoinIcon", &counter->transform(), {80, 80});
        RectTransform* flightRoot = Rect("Coins", root, {10, 10});
        coins = flightRoot->gameObject().AddComponent<CashCollectionControll>();
        // The icon hangs under the counter, so the target follows the counter's place, up and
        // right of the coins.
        coins->TargetPosition = icon;
        for (int i = 0; i < 10; ++i) {
            RectTransform* c = Rect("Coin", &flightRoot->transform(), {60, 60}, false);
            // A row 20 units apart, from x = -200 for the first coin to -20 for the tenth.
            c->SetAnchoredPosition({-200.f + 20.f * static_cast<float>(i), -100.f});
        }
        end->cashCollectionControll = coins;

        GameObject* popup = &Rect("RateUs", root, {}, false)->gameObject();
        rateUs = popup->AddComponent<RateUsPopUp>();
        // Panel and component share one object, so activating the panel also wakes the pop-up. The
        // star sprites are left unset here; a test that compares them has to set them.
        rateUs->RateUsPanel = popup;
        rateUs->missionEndCallBack = end;
        // Order matters: OnClickStar takes the position in this list, so Star1 is 0.
        for (const char* star : {"Star1", "Star2", "Star3", "Star4", "Star5"}) rateUs->stars.push_back(Picture(star, &popup->transform()));
        rateUs->SubmitBtnTXT = Label("SubmitText", &Btn("Submit", &popup->transform(), true)->transform());
        end->rateUsPopUpPanel = popup;

        GameObject* viewerObject = GameObject::Create("Viewer");
        GameObject* group = GameObject::Create("Stage", &viewerObject->transform());
        viewer = viewerObject->AddComponent<UICharacters>();
        viewer->group = group;
        for (int species = 0; species < kCardTypeCount; ++species) {
            // The model carries the species name, which is what ShownSpecies returns; list
            // position and species number agree.
            GameObject* model = GameObject::Create(CardTypeName(species), &group->transform());
            model->SetActive(false);
            viewer->models.push_back({CardTypeName(species), static_cast<CardType>(species), Ref<GameObject>(model), false, {}});
        }
    }

    /// Name of the species the viewer shows.
    std::string ShownSpecies() const {
        // No model shown gives an empty string.
        const GameObject* shown = viewer->shownMesh();
        return shown ? shown->name() : std::string();
    }

    std::shared_ptr<RecordingPrefs> prefs;
    ScriptedVideos* videos = nullptr;
    // From here down null until EndMission; a second call points them to new objects and destroys
    // none of the old.
    GameController* gc = nullptr;
    RecordingHud* hud = nullptr;
    GameObject* screen = nullptr;
    MissionEnd* end = nullptr;
    CashCollectionControll* coins = nullptr;
    RateUsPopUp* rateUs = nullptr;
    UICharacters* viewer = nullptr;
};

} // namespace qm::test

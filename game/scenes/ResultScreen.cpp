/*
 * Turns the result layout into a working end screen by attaching the controllers of the payout,
 * the coin flight and the rating pop-up and pointing their fields at named elements. The build is
 * a single pass: find the HUD's panels, load the layout, switch its root off, bind, check the
 * names, add the species viewer and restore the root's active state. Click handlers outlive that
 * pass, so they capture Refs and test them at each tap. A failure on the way is passed to
 * ScreenLayouts::Report and ends the build with nullptr.
 */
#include "ResultScreen.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/render/Texture.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/data/Controller.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/Loading.h>
#include <game/mission/MissionReplay.h>
#include <game/models/IconLibrary.h>
#include <game/rewards/CashCollectionControll.h>
#include <game/rewards/MissionEnd.h>
#include <game/rewards/RateUsPopUp.h>
#include <game/rewards/UICharacters.h>

#include "ScreenLayouts.h"
#include "SpeciesViewer.h"

namespace qm {

namespace {

// The star pictogram drawn in one colour (the rate-us stars swap pictures, not tints).
std::shared_ptr<Sprite> StarIn(const Color& c) {
    const std::shared_ptr<Sprite> white = SpriteFactory::Icon(IconShape::Star, 128);
    const Texture& src = *white->texture();
    // The pictogram may be one of several in its sheet, so source pixels are read from the
    // rectangle's corner while the new texture is filled from 0, 0.
    const Rect r = white->rect(); // the pictogram's place in its sheet, pixels from the top
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    auto tex = Texture::Create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color p = src.GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
            // Multiplying channel by channel turns a white pixel into exactly the colour c and
            // keeps the soft edge: with an opaque c, a pixel of alpha 0.5 stays at 0.5.
            tex->SetPixel(x, y, Color(c.r * p.r, c.g * p.g, c.b * p.b, c.a * p.a));
        }
    }
    tex->Apply();
    auto s = Sprite::Create(std::move(tex));
    s->name = "Star";
    return s;
}

struct Stars {
    std::shared_ptr<Sprite> gold, plain;
};
const Stars& RateStars() {
    // Drawn pixel by pixel on the first call only. The static keeps both sprites for the rest of
    // the program, so later result screens share them.
    static const Stars stars{StarIn(Color::Hex(0xF4C84A)), StarIn(Color::Hex(0x59626B))};
    return stars;
}

// The rifle each progression stage leads to: stage p advances to p + 1, which unlocks the
// weapon whose ID is p + 2 (the last rifle stands for the stages past it).
std::vector<std::shared_ptr<Sprite>> ProgressionPictures(const Controller* c) {
    // Without a catalogue the highest rifle ID is taken to be 7. With one it is the largest ID
    // among the weapons, whatever their order, or 0 if there are none.
    int last = 7;
    if (c && c->HasCatalogue()) {
        last = 0;
        for (const Weapon& w : c->Weapons()) last = std::max(last, w.ID);
    }
    std::vector<std::shared_ptr<Sprite>> out;
    // The end is inclusive, which gives last + 1 pictures. With last = 7, stage 0 shows Weapons/2,
    // stage 5 shows Weapons/7, and stages 6 and 7 are held at Weapons/7 by the min.
    for (int stage = 0; stage <= last; ++stage) {
        auto texture = IconLibrary::Get("Weapons/" + std::to_string(std::min(stage + 2, last)));
        // A missing picture still takes its place as null, so the index into the list remains the
        // stage number.
        out.push_back(texture ? Sprite::Create(std::move(texture)) : nullptr);
    }
    return out;
}

// A null button is skipped here because the check of the view near the end of the build deals with
// missing names.
template <typename F> void OnClick(Button* b, F action) {
    if (b) b->onClick.AddListener(std::move(action));
}

} // namespace

MissionEnd* BuildResultScreen(Scene& scene, GameplayUI& hud, std::string* error) {
    GameObject* endPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    // The end panel is required and the loading panel optional. The loop runs through all screens,
    // so if a name were listed twice the later entry would count.
    for (const GameplayUI::Screen& s : hud.Screens) {
        if (s.Name == ScreenName::End) endPanel = s.Object.get();
        if (s.Name == ScreenName::Loading) loadingPanel = s.Object.get();
    }
    auto* panel = endPanel ? endPanel->GetComponent<RectTransform>() : nullptr;
    if (!panel) {
        ScreenLayouts::Report(error, "ui/result.xml: the HUD has no end panel to build into");
        return nullptr;
    }
    std::string why;
    auto layout = ScreenLayouts::Load("result", why);
    if (!layout) {
        ScreenLayouts::Report(error, why);
        return nullptr;
    }
    UIView v = layout->BuildInto(*panel);
    GameObject* root = v.Object("Result");
    if (!root) {
        ScreenLayouts::Report(error, v.error());
        return nullptr;
    }
    // Remembered so that a layout whose root starts hidden is still hidden once the build is done.
    const bool wasActive = root->activeSelf();
    root->SetActive(false); // everything bound before the screen wakes

    auto* end = root->AddComponent<MissionEnd>();
    end->winObject = v.Object("WinPanel");
    end->loseObject = v.Object("LosePanel");
    end->LuckBar = v.Object("LuckBar");
    end->rankObject = v.Object("RankUp");
    end->progressionObj = v.Object("Progression");
    end->rateUsPopUpPanel = v.Object("RateUs");
    end->LevelCompleteAd = v.Object("LevelCompleteAd");
    end->Home = v.Get<Button>("Home");
    end->Restart = v.Get<Button>("Restart");
    end->PlayAgain = v.Get<Button>("PlayAgain");
    end->SkipButton = v.Get<Button>("Skip");
    end->Reward2X = v.Get<Button>("Reward2X");
    end->NoThanks = v.Get<Button>("NoThanks");
    end->progressionContinBtn = v.Object("Continue");
    end->progressionClaimBtn = v.Object("Claim");
    end->progressionNoThanksBtn = v.Object("ProgressionNoThanks");
    end->description = v.Get<Text>("Description");
    end->huntReward = v.Get<Text>("HuntRow/Value");
    end->bonusReward = v.Get<Text>("BonusRow/Value");
    end->lungReward = v.Get<Text>("XpRow/Value");
    end->rank = v.Get<Text>("RankNumber");
    end->CoinsTxt = v.Get<Text>("GoldCounter/Gold");
    end->RewardCoins = v.Get<Text>("RewardCoins");
    end->multiplierText = v.Get<Text>("Multiplier");
    end->NextAnimalText = v.Get<Text>("Progression/Message");
    end->progressionPercentage = v.Get<Text>("Percent");
    end->huntRewardEffect = v.Object("HuntRow/Highlight");
    end->bonusRewardEffect = v.Object("BonusRow/Highlight");
    end->lungRewardEffect = v.Object("XpRow/Highlight");
    end->flare = v.Object("Flare");
    // The sparks are added in the order of their names. One that is not found is pushed as null,
    // but the check below then abandons the whole screen.
    for (const char* spark : {"Spark1", "Spark2", "Spark3", "Spark4", "Spark5", "Spark6"}) end->progressionParticles.push_back(v.Object(spark));
    end->progressionBackAnima = v.Get<Image>("RifleBack");
    end->progressionFrontAnima = v.Get<Image>("RifleFront");
    end->progressionFillBar = v.Get<Image>("ProgressBar/Fill");
    const Controller* controller = Controller::Instance();
    // The controller may be null here, and ProgressionPictures then falls back to its fixed range.
    end->ProgressionRenders = ProgressionPictures(controller);
    end->Neddle = v.Object("Needle");
    end->NeddleTransforms = v.Find("Pointer");

    // The way home: the HUD's loading panel (without one the HUD's panel switch alone).
    if (loadingPanel) end->loading = loadingPanel->GetComponent<Loading>();

    if (RectTransform* burst = v.Find("CoinBurst")) {
        auto* coins = burst->gameObject().AddComponent<CashCollectionControll>();
        coins->TargetPosition = v.Find("GoldCounter/CoinIcon");
        end->cashCollectionControll = coins;
    }

    // Each handler below copies this Ref instead of the raw pointer, so a tap that comes when the
    // screen is gone finds null and does nothing.
    Ref<MissionEnd> self(end);
    OnClick(v.Get<Button>("Reward2X"), [self] {
        if (MissionEnd* m = self.get()) m->RewardMutiplyed();
    });
    OnClick(v.Get<Button>("Skip"), [self] {
        if (MissionEnd* m = self.get()) m->LevelSkipped();
    });
    OnClick(v.Get<Button>("NoThanks"), [self] {
        if (MissionEnd* m = self.get()) m->OnNextLevel(false);
    });
    OnClick(v.Get<Button>("RankClaim"), [self] {
        if (MissionEnd* m = self.get()) m->OnRankClaim();
    });
    OnClick(v.Get<Button>("Claim"), [self] {
        if (MissionEnd* m = self.get()) m->OnContinueProgression(true);
    });
    // Save replay: this mission's recording into the profile, once; without a replay service
    // (or while one plays a replay back) there is nothing to keep.
    if (Button* save = v.Get<Button>("SaveReplay")) {
        // Asked once at build time to decide whether the button shows at all. The handler asks
        // again, since the service may have gone by the time of the tap.
        if (!MissionReplay::Current()) {
            save->gameObject().SetActive(false);
        } else {
            Ref<Button> button(save);
            Ref<Text> label(v.Get<Text>("SaveReplay/Label"));
            save->onClick.AddListener([button, label] {
                MissionReplay* replay = MissionReplay::Current();
                std::string failure;
                std::string word = "REPLAY SAVED";
                // Three cases: no tape gives "NO REPLAY", an unsaved tape is written now, and a
                // tape already saved skips the writing and keeps the first word, so it is not
                // stored twice.
                if (!replay || !replay->LastTape()) {
                    word = "NO REPLAY";
                } else if (!replay->LastSaved()) {
                    const std::string path = replay->SaveLast(failure);
                    // An empty path is how SaveLast signals failure, with the reason left in
                    // failure for the log.
                    if (path.empty()) {
                        Log::Warning("the replay was not saved: " + failure);
                        word = "NOT SAVED";
                    } else {
                        Log::Info("replay saved: " + path);
                    }
                }
                if (Text* t = label.get()) t->SetText(word);
                // The button goes dead whatever the outcome, so the label keeps the result of the
                // one attempt.
                if (Button* b = button.get()) b->SetInteractable(false);
            });
        }
    }
    // Both buttons pass false where Claim passes true, so one handler serves the two.
    for (const char* name : {"Continue", "ProgressionNoThanks"}) {
        OnClick(v.Get<Button>(name), [self] {
            if (MissionEnd* m = self.get()) m->OnContinueProgression(false);
        });
    }

    // The rate-us pop-up.
    if (GameObject* popupObject = v.Object("RateUs")) {
        auto* popup = popupObject->AddComponent<RateUsPopUp>();
        popup->RateUsPanel = popupObject;
        popup->missionEndCallBack = end;
        popup->StarGoldenSprite = RateStars().gold;
        popup->StarbasicSprite = RateStars().plain;
        popup->SubmitBtnTXT = v.Get<Text>("SubmitText");
        Ref<RateUsPopUp> rate(popup);
        // Names count from 1 and indices from 0: Star1 reports 0 and Star5 reports 4, each
        // matching its place in popup->stars. The index is captured by value because the loop
        // variable is gone when the tap comes.
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Star" + std::to_string(i + 1);
            Image* star = v.Get<Image>(name);
            if (star) star->SetSprite(RateStars().plain);
            // Pushed even when null, so that the stars after it keep their index.
            popup->stars.push_back(star);
            OnClick(v.Get<Button>(name), [rate, i] {
                if (RateUsPopUp* p = rate.get()) p->OnClickStar(i);
            });
        }
        OnClick(v.Get<Button>("Submit"), [rate] {
            if (RateUsPopUp* p = rate.get()) p->Submit();
        });
        OnClick(v.Get<Button>("NotNow"), [rate] {
            if (RateUsPopUp* p = rate.get()) p->OnClickNotNow();
        });
    }

    // The level and the animal of this mission, known when the scene is built: the viewer
    // needs that one species only.
    std::vector<int> hunted;
    // Without a catalogue the plate and the name keep the layout's own text, and hunted stays
    // empty, which SpeciesViewer::Build takes as a request for every species.
    if (controller && controller->HasCatalogue()) {
        // Levels are counted from 0 inside the game, so selected level 0 reads "LEVEL 1".
        if (Text* t = v.Get<Text>("LevelPlate/Level")) t->SetText("LEVEL " + std::to_string(controller->SelectedLevel() + 1));
        const CardType species = static_cast<CardType>(controller->getCurrentLevel().Card);
        hunted.push_back(static_cast<int>(species));
        std::string name = controller->GetCard(species).Name;
        // Taking the character as unsigned char matters: toupper is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        if (Text* t = v.Get<Text>("Species")) t->SetText(name);
    }

    RectTransform* window = v.Find("AnimalWindow");
    // The result is dropped on purpose: the lookup only puts this name under the check that
    // follows.
    v.Object("AnimalCover");
    // One check stands for all the lookups above, which is why most of them store their result
    // without testing it.
    if (!v.ok()) {
        ScreenLayouts::Report(error, v.error());
        GameObject::Destroy(root);
        return nullptr;
    }
    // The viewer's stage is an object of its own in the scene, not a child of root, so destroying
    // root would not remove it. It is therefore built only after the last point at which the build
    // can fail.
    UICharacters* viewer = SpeciesViewer::Build(scene, window, hunted);
    viewer->windowCover = v.Object("AnimalCover");
    // Comes last, so that an active screen wakes with its fields, handlers and viewer in place.
    root->SetActive(wasActive);
    return end;
}

} // namespace qm

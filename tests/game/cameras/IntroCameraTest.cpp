/*
 * Checks the mission intro from the typed briefing to the start of play and the parked camera at
 * the end, together with the follow camera that frames the animal. Most intro tests set up a level
 * first, build the intro camera and then call Set, which reads the level and the mission's open
 * quotas and starts the typing. Frames then drive typing, reward animation and fade. The follow
 * camera's own test uses a catalogue instead, because its offset depends on the selected level's
 * ground and species.
 */
#include "CamerasFixture.h"

#include <cmath>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Text.h>
#include <game/sfx/ScreenFader.h>
#include <game/cameras/CameraFollow.h>
#include <game/cameras/StartCamera.h>
#include <game/data/Resources.h>
#include <game/sfx/SoundController.h>
#include <platform/analytics/AnalyticsEvent.h>
#include <game/mission/LevelManager.h>

namespace qm::test {
namespace {

// Ground 0 and 1; levels: a deer in ground 1, an elephant in ground 0, a dinosaur in ground 1.
constexpr const char* kCatalogue = R"(<?xml version="1.0"?>
<Data>
  <Cards>
    <Card><Name>Deer</Name><ID>0</ID><TotalLevels>1</TotalLevels><Environments><int>1</int></Environments><UnlockedRank><int>0</int></UnlockedRank></Card>
    <Card><Name>Elephant</Name><ID>5</ID><TotalLevels>1</TotalLevels><Environments><int>0</int></Environments><UnlockedRank><int>0</int></UnlockedRank></Card>
    <Card><Name>Dinosaur</Name><ID>8</ID><TotalLevels>1</TotalLevels><Environments><int>1</int></Environments><UnlockedRank><int>0</int></UnlockedRank></Card>
  </Cards>
  <Environments>
    <Environment><Name>Forest</Name><UnlockedRank>0</UnlockedRank></Environment>
    <Environment><Name>Plain</Name><UnlockedRank>0</UnlockedRank></Environment>
  </Environments>
  <Weapons><Weapon><Name>Rifle</Name><ID>1</ID><Price>0</Price><Upgrades><WeaponUpgrade><Power>10</Power><ID>0</ID></WeaponUpgrade></Upgrades></Weapon></Weapons>
  <Packs></Packs>
  <Modes><Mode><Name>Normal</Name><Levels>
    <Level><MapID>1</MapID><Card>0</Card></Level>
    <Level><MapID>0</MapID><Card>5</Card></Level>
    <Level><MapID>1</MapID><Card>8</Card></Level>
  </Levels></Mode></Modes>
</Data>)";

// Holds the scene pieces of the intro as plain pointers for the checks; the objects themselves
// live in the engine's scene. The overlay material is the exception and is shared with its
// renderer.
class IntroCamera : public CamerasFixture {
protected:
    /// The intro camera with its follow camera, texts, end pose and (optionally) preview.
    StartCamera* BuildIntro(bool preview = true) {
        GameObject* followObj = GameObject::Create("FollowCamera");
        // Starts hidden, so that a visible follow camera after BuildIntro proves that the intro
        // camera showed it on waking.
        followObj->SetActive(false);
        follow = followObj->AddComponent<CameraFollow>();
        follow->Offsets = {{"Forest", {0.f, 2.f, -6.f}, 10.f}, {"Plain", {4.f, 3.f, 0.f}, 270.f}};
        GameObject* panel = GameObject::Create("Intro");
        auto text = [&](const char* n) { return GameObject::Create(n, &panel->transform())->AddComponent<Text>(); };
        // The hint gets a panel of its own because the tests look at the active state of the
        // hint's direct parent.
        GameObject* hintPanel = GameObject::Create("HintPanel", &panel->transform());
        hintPanel->SetActive(false);
        hint = GameObject::Create("Hint", &hintPanel->transform())->AddComponent<Text>();
        GameObject* view = GameObject::Create("View");
        mainView = view->AddComponent<Camera>();
        // An unusual angle, so that finding 33 on the night vision camera later shows it was
        // copied from this view.
        mainView->SetFieldOfView(33.f);
        GameObject* nv = GameObject::Create("NightVision");
        nv->SetActive(false);
        nightVision = nv->AddComponent<Camera>();
        GameObject* overlayObj = GameObject::Create("Overlay", &nv->transform());
        // The alpha of 0.3 is expected to become 0.85 in the preview while the green of 0.9 stays,
        // which shows that only the opacity is meant to change.
        overlay = Material::Create("Standard", Color(0.1f, 0.9f, 0.2f, 0.3f));
        overlayObj->AddComponent<MeshRenderer>(nullptr, overlay);
        endPose = GameObject::Create("GameEnd");
        endPose->transform().SetPosition({100.f, 5.f, 100.f});

        GameObject* so = GameObject::Create("StartCamera");
        so->SetActive(false); // references first, as a scene builder sets them
        auto* sc = so->AddComponent<StartCamera>();
        sc->follow = follow;
        sc->title = titleText = text("Title");
        sc->message = messageText = text("Message");
        sc->cashReward = cash = text("Cash");
        sc->goldReward = gold = text("Gold");
        sc->gameEnd = Ref<GameObject>(endPose);
        // Without a preview the reference stays empty, so the intro also has to work with no night
        // vision camera at all.
        if (preview) sc->nightVisionCamera = nightVision;
        sc->mainViewCamera = mainView;
        sc->nightVisionHint = hint;
        // Waking happens here, after the references are set; activating earlier would let the
        // component start with an empty follow camera.
        so->SetActive(true);
        return sc;
    }

    /// A current level with these texts and rewards.
    void Level(std::string title, std::string text) {
        // Has to run before Set, which copies the rewards into the texts: the cash reward of 250
        // appears as cash and the 40 experience points appear as gold. It stores the level in gc,
        // so gc must already be the controller of the engine in use.
        auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->Title = std::move(title);
        level->Description = std::move(text);
        level->CashReward = 250;
        level->LevelXp = 40;
        gc->currentLevel = level;
    }

    /// The sound player with a looped typing clip and two click clips.
    SoundController* Sound() {
        GameObject* o = GameObject::Create("Sound");
        auto* s = o->AddComponent<SoundController>();
        // A one-second tone; the sine takes radians, so 2000 * t is about 318 Hz.
        auto clip = AudioClip::Synthesize("tone", 1.f, 8000, [](float t) { return std::sin(2000.f * t); });
        auto* typing = o->AddComponent<AudioSource>();
        typing->SetClip(clip);
        // Typing can outlast the one-second clip, so without looping the sound could stop before
        // the text is complete.
        typing->loop = true;
        s->typingSourcse = typing;
        // Clicks have a separate source, so isPlaying on it tells a click apart from the typing
        // sound.
        s->soundSource = GameObject::Create("Clicks", &o->transform())->AddComponent<AudioSource>();
        s->clickSounds = {nullptr, clip};
        return s;
    }

    CameraFollow* follow = nullptr;
    Text *titleText = nullptr, *messageText = nullptr, *cash = nullptr, *gold = nullptr, *hint = nullptr;
    Camera* mainView = nullptr;
    Camera* nightVision = nullptr;
    std::shared_ptr<Material> overlay;
    GameObject* endPose = nullptr;
};

TEST_F(IntroCamera, ShowsItsFollowCameraWhenItWakes) {
    BuildIntro();
    EXPECT_TRUE(follow->gameObject().activeSelf());
}

TEST_F(IntroCamera, TypesTheTextsThenPopsTheRewardsIn) {
    // A reference to the HUD's live list, so the condition given to RunUntil below sees entries
    // added later.
    const auto& shown = hud->missions;
    AudioSource* typing = Sound()->typingSourcse.get();
    Level("Dawn", "Hunt é");
    StartCamera* sc = BuildIntro(false);
    GameObject* animal = GameObject::Create("Deer");
    sc->Set(animal);
    EXPECT_EQ(cash->text(), "250");
    EXPECT_EQ(gold->text(), "40");
    // The first letter appears within Set itself, before any frame has run.
    EXPECT_EQ(titleText->text(), "D");
    EXPECT_TRUE(typing->isPlaying());
    // Each frame of 21 ms is long enough for one more letter: D, then Da, then Daw.
    engine.Frame(0.021);
    engine.Frame(0.021);
    EXPECT_EQ(titleText->text(), "Daw");
    // The mission is handed to the HUD once both texts are complete, which makes it the signal
    // that typing is over.
    RunUntil([&] { return !shown.empty(); });
    EXPECT_EQ(messageText->text(), "Hunt é"); // a two-byte letter is typed whole
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"Dawn", "Hunt é"}));
    EXPECT_FALSE(typing->isPlaying());
    EXPECT_FLOAT_EQ(cash->transform().localScale().x, 0.f); // the rewards come after the text
    engine.RunFrames(60);
    for (Text* t : {gold, cash}) {
        // The scale follows the sine of the elapsed seconds: after 60 frames, about one second, it
        // is near sin(1) = 0.84. The tolerance covers a few frames of offset between the end of
        // typing and the start of the animation.
        EXPECT_NEAR(t->transform().localScale().x, std::sin(1.f), 0.07f);
        EXPECT_EQ(t->transform().localScale().x, t->transform().localScale().z);
    }
}

TEST_F(IntroCamera, EmptyTextsTypeNothingAndMoveOnAtOnce) {
    Level("", "");
    BuildIntro(false)->Set(nullptr);
    // No frame runs between Set and this check, so with empty texts the HUD call must happen
    // inside Set, here even with a null animal.
    EXPECT_EQ(hud->missions.size(), 1u);
    EXPECT_EQ(titleText->text(), "");
}

TEST_F(IntroCamera, PreviewOnlyInMissionsWithAnOpenQuota) {
    struct Case { int heads, lungs; bool preview; const char* hint; };
    // The head shot quota takes precedence: with both quotas open the hint is still HEADSHOT, and
    // LUNGSHOT appears only when no head shot is required.
    for (Case c : {Case{0, 0, false, ""}, Case{1, 0, true, "HEADSHOT"}, Case{1, 1, true, "HEADSHOT"}, Case{0, 1, true, "LUNGSHOT"}}) {
        Engine fresh;
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        gc->headShot = c.heads;
        gc->lungsShot = c.lungs;
        std::vector<bool> thermal;
        // The handler writes to a vector local to this pass, and the event belongs to the class
        // rather than to the engine. It must therefore be cleared at the end of the pass, or a
        // later event could reach a dead vector.
        auto sub = GameController::thermal.Subscribe([&](bool on) { thermal.push_back(on); });
        Level("T", "M");
        BuildIntro()->Set(GameObject::Create("Deer"));
        EXPECT_EQ(nightVision->gameObject().activeSelf(), c.preview) << c.heads << c.lungs;
        EXPECT_EQ(mainView->cullingMask, c.preview ? 48695u : 0xFFFFFFFFu) << c.heads << c.lungs;
        EXPECT_EQ(hint->transform().parent()->gameObject().activeSelf(), c.preview);
        EXPECT_EQ(hint->text(), c.hint);
        // Comparing the whole list also checks the count: one true with a preview, and no event at
        // all without one, not even a false.
        EXPECT_EQ(thermal, c.preview ? std::vector<bool>{true} : std::vector<bool>{});
        if (c.preview) {
            EXPECT_FLOAT_EQ(nightVision->fieldOfView(), 33.f);
            EXPECT_FLOAT_EQ(overlay->color().a, 0.85f);
            EXPECT_FLOAT_EQ(overlay->color().g, 0.9f);
        } else {
            EXPECT_FLOAT_EQ(overlay->color().a, 0.3f);
        }
        GameController::thermal.Clear();
    }
}

TEST_F(IntroCamera, PlayFadesIntoTheGamePhase) {
    SoundController* sound = Sound();
    Level("T", "M");
    StartCamera* sc = BuildIntro(false);
    sc->Set(GameObject::Create("Deer"));
    ScreenFader* fader = ScreenFader::Create();
    sc->OnPlay();
    EXPECT_TRUE(sound->soundSource->isPlaying()); // the confirm click
    // Frames of 1/60 s up to the covered moment.
    const int covered = static_cast<int>(ScreenFader::kCovered * ScreenFader::kFadeSeconds * 60.f);
    // The two runs bracket the covered moment: three frames before it the game has not started,
    // and three frames after it the game has. The margin absorbs rounding, since covered is
    // truncated to whole frames.
    engine.RunFrames(covered - 3);
    EXPECT_FALSE(gc->IsGameStart()); // still darkening
    EXPECT_TRUE(follow->gameObject().activeSelf());
    engine.RunFrames(6);
    EXPECT_TRUE(gc->IsGameStart());
    EXPECT_FALSE(follow->gameObject().activeSelf());
    EXPECT_GT(fader->CoverAlpha(), 0.5f);
    // Twice the covering time plus ten frames is enough for the cover to clear fully.
    engine.RunFrames(covered * 2 + 10);
    EXPECT_FLOAT_EQ(fader->CoverAlpha(), 0.f);
}

TEST_F(IntroCamera, MissionEndParksTheCameraAtTheEndPose) {
    Level("T", "M");
    // An open head shot quota switches the preview on, so that the mission end has something to
    // switch off.
    gc->headShot = 1;
    StartCamera* sc = BuildIntro();
    sc->Set(GameObject::Create("Deer"));
    ASSERT_TRUE(nightVision->gameObject().activeSelf());
    sc->OnMissionEnd();
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(nightVision->gameObject().activeSelf());
    const glm::vec3 at = follow->transform().position();
    // The camera keeps the first ground's offset at the end pose: (100, 5, 100) plus (0, 2, -6)
    // gives (100, 7, 94).
    EXPECT_NEAR(glm::distance(at, endPose->transform().position() + glm::vec3(0.f, 2.f, -6.f)), 0.f, 1e-4f);
    engine.RunFrames(60);
    // Exact equality is intended: the follow component is disabled, so nothing may move the camera
    // even slightly.
    EXPECT_EQ(follow->transform().position(), at); // no sway at the end pose
}

class FollowCamera : public CamerasFixture {
protected:
    // The follow camera looks up ground and species through the controller, so the catalogue must
    // be loaded before a test selects a level.
    FollowCamera() { MakeController(std::string(kCatalogue)); }
};

TEST_F(IntroCamera, TutorialStartIsSentOnTheFirstIntroEver) {
    StandInPlatform& platform = MakePlatform(); // in memory: the design events land in its stand-in
    PlayerPrefs::SetString("PPAccepted", "Yes"); // events are sent once the player has accepted
    Resources::Override("GameFile", std::string(kCatalogue));
    // The stored preferences outlast each engine, so the first run leaves a mark that the next two
    // find: three starts, one event. TutorialStart still returns true in all three.
    for (int run = 0; run < 3; ++run) {
        Engine fresh; // each run a new mission scene over the same profile
        Controller::Create();
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        GameObject::Create("StartCamera")->AddComponent<StartCamera>();
        EXPECT_TRUE(StartCamera::TutorialStart()) << run;
    }
    int sent = 0;
    for (const AnalyticsEvent& e : platform.designEventsStandIn().Events()) sent += e.name == "Screen_Tutorial_Start";
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialStart"), 1);
}

TEST_F(FollowCamera, OffsetOfTheGroundGrowsForLargeSpecies) {
    ASSERT_TRUE(controller->HasCatalogue()) << controller->CatalogueError();
    struct Case { int level; glm::vec3 offset; float yaw; int index; };
    // Level 0 is the deer on Plain and takes that offset unchanged. Level 1 is the elephant on
    // Forest, scaled by 1.5: (0, 2, -6) becomes (0, 3, -9). Level 2 is the dinosaur on Plain,
    // scaled by 1.5 to (6, 4.5, 0) and raised by a further 1.6. The index is the card's place in
    // the catalogue, not its ID: the elephant has ID 5 but index 1.
    for (Case c : {Case{0, {4.f, 3.f, 0.f}, 270.f, 0}, Case{1, {0.f, 3.f, -9.f}, 10.f, 1}, Case{2, {6.f, 4.5f + 1.6f, 0.f}, 270.f, 2}}) {
        controller->SetSelectedLevel(c.level);
        GameObject* o = GameObject::Create("Follow");
        o->SetActive(false);
        auto* f = o->AddComponent<CameraFollow>();
        f->Offsets = {{"Forest", {0.f, 2.f, -6.f}, 10.f}, {"Plain", {4.f, 3.f, 0.f}, 270.f}};
        GameObject* animal = GameObject::Create("Animal");
        animal->transform().SetPosition({10.f, 0.f, 20.f});
        // The target is set while the object is inactive; the call itself places the camera, turns
        // it and activates it, so the checks below need no frame.
        f->SetTarget(animal);
        EXPECT_EQ(f->AnimalIndex(), c.index);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_NEAR(glm::distance(f->offset, c.offset), 0.f, 1e-4f) << c.level;
        EXPECT_NEAR(glm::distance(o->transform().position(), animal->transform().position() + c.offset), 0.f, 1e-4f);
        EXPECT_NEAR(o->transform().localEulerAngles().y, c.yaw, 1e-3f);
        EXPECT_NEAR(o->transform().localEulerAngles().z, 0.f, 1e-3f);
        // It then sways slowly about the offset, never far.
        engine.RunFrames(120);
        // Measured after two seconds of frames against the resting position: a drift of zero would
        // mean no sway, and half a unit is the upper limit.
        const float drift = glm::distance(o->transform().position(), animal->transform().position() + f->offset);
        EXPECT_GT(drift, 0.f);
        EXPECT_LT(drift, 0.5f);
    }
}

} // namespace
} // namespace qm::test

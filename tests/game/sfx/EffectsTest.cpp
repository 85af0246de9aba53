/*
 * Steps the engine frame by frame and samples alpha, position, scale, rotation or mute to check
 * how screen effects run over time. Most cases also switch an object off and on again, because the
 * effects restart, carry on or reread a setting when they are enabled. Frames are a sixtieth of a
 * second, so frame counts convert directly to the durations being checked.
 */
#include <vector>

#include <gtest/gtest.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tweener.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/FadeInFadeOutButtons.h>
#include <game/sfx/ScreenFader.h>
#include <game/sfx/SoundComponent.h>
#include <game/sfx/TweenUI.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(ScreenFaderTest, TheCallbackRunsOnceWhenTheScreenIsCovered) {
    Engine engine;
    ScreenFader* fader = ScreenFader::Create();
    ASSERT_EQ(ScreenFader::Instance(), fader);
    fader->OnAction(); // nothing waiting: nothing happens

    std::vector<float> coverAtCall;
    std::vector<int> frameAtCall;
    int frame = 0;
    // The comma joins two pushes into one statement, so the cover and the frame number are
    // recorded together. The captures are by reference, so frame holds the loop's value at the
    // moment of the call.
    fader->Fade([&] { coverAtCall.push_back(fader->CoverAlpha()), frameAtCall.push_back(frame); });
    float peak = 0.f;
    // Ninety frames are 1.5 seconds, enough for the screen to darken and clear again, as the final
    // zero cover shows.
    for (; frame < 90; ++frame) {
        engine.Frame(kFrame);
        peak = std::max(peak, fader->CoverAlpha());
    }
    ASSERT_EQ(coverAtCall.size(), 1u);
    EXPECT_FLOAT_EQ(coverAtCall[0], 1.f);
    // The call is due at the kCovered share of the fade's length. The 0.05 second margin is three
    // frames.
    EXPECT_NEAR(frameAtCall[0] * kFrame, ScreenFader::kCovered * ScreenFader::kFadeSeconds, 0.05);
    EXPECT_FLOAT_EQ(peak, 1.f);
    EXPECT_FLOAT_EQ(fader->CoverAlpha(), 0.f); // cleared again afterwards

    // A second Fade while darkening replaces the callback and makes no second fade.
    int first = 0, second = 0, covered = 0;
    fader->Fade([&] { ++first; });
    // Ten frames are a sixth of a second, which leaves the first callback still waiting when the
    // second Fade arrives.
    engine.RunFrames(10);
    fader->Fade([&] { ++second; });
    for (int i = 0; i < 150; ++i) {
        engine.Frame(kFrame);
        // The comparison adds 1 for every frame with some cover. The ten frames already run are
        // not counted, so a single fade stays strictly below its full length, while a second one
        // after it would go over.
        covered += fader->CoverAlpha() > 0.f;
    }
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_LT(covered * kFrame, ScreenFader::kFadeSeconds); // one fade, not two
}

TEST(FadeInFadeOutButtonsTest, EveryEnableFlickersThroughTheStepsToFullColour) {
    Engine engine;
    // A fixed seed makes the random draws the same on every run.
    Random::InitState(7);
    GameObject* canvas = GameObject::Create("Canvas");
    Canvas::AddTo(*canvas);
    RectTransform* panel = RectTransform::Create("Panel", &canvas->transform());
    auto* image = panel->gameObject().AddComponent<Image>();
    image->SetColor(Color(1.f, 0.f, 0.f, 0.8f));
    auto* text = RectTransform::Create("Label", panel)->gameObject().AddComponent<Text>();
    text->SetColor(Color(0.f, 0.f, 1.f, 1.f));
    // The panel is switched off before the component is added, so the first pass of the loop is
    // also its first enable.
    panel->gameObject().SetActive(false);
    auto* flicker = panel->gameObject().AddComponent<FadeInFadeOutButtons>();

    for (int pass = 0; pass < 2; ++pass) {
        panel->gameObject().SetActive(true);
        // Sampled before any frame has run: the expected list starts at 0, so enabling has to hide
        // the panel at once.
        std::vector<float> alphas{image->color().a};
        for (int i = 0; i < 60; ++i) {
            engine.Frame(kFrame);
            EXPECT_FLOAT_EQ(text->color().a, image->color().a);
            // Only changes are stored, so however long a step is held it gives one entry. The two
            // zeros in the expected list stay separate because other steps lie between them.
            if (image->color().a != alphas.back()) alphas.push_back(image->color().a);
            EXPECT_LE(flicker->hideWaitTime, FadeInFadeOutButtons::kMaxWait);
        }
        // The last step is 1 although the image was created with alpha 0.8. The second pass
        // expects the same list, so nothing may carry over from the first.
        EXPECT_EQ(alphas, (std::vector<float>{0.f, 0.1f, 0.5f, 0.2f, 0.75f, 0.f, 1.f})) << "pass " << pass;
        EXPECT_FLOAT_EQ(image->color().r, 1.f); // the colour from creation, with the new alpha
        EXPECT_FLOAT_EQ(text->color().b, 1.f);
        panel->gameObject().SetActive(false);
    }
}

// Counts the "TweenStart" messages sent to its object; other messages add nothing, since the
// comparison yields 0.
struct StartListener : Component {
    int starts = 0;
    void OnMessage(std::string_view name) override { starts += name == "TweenStart"; }
};

TEST(TweenUITest, ReEnablingReplaysTheEntranceButNeverASecondPingPongLoop) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    Canvas::AddTo(*canvas);
    auto* listener = GameObject::Create("Screen")->AddComponent<StartListener>();

    // Builds an element that moves from x 0 to x 100 and reports to the listener. The fields are
    // filled after AddComponent, so the tween has to read them later than that.
    auto make = [&](TweenUI::TweenKind kind) {
        RectTransform* r = RectTransform::Create("Element", &canvas->transform());
        auto* t = r->gameObject().AddComponent<TweenUI>();
        t->StartPoint = {0, 0, 0};
        t->EndPoint = {100, 0, 0};
        t->TweenType = kind;
        t->ActionCall = &listener->gameObject();
        return r;
    };
    RectTransform* loop = make(TweenUI::TweenKind::PingPong());
    engine.RunFrames(15); // a quarter of a second: part way along the first leg
    EXPECT_EQ(Tweener::Get().count(), 1u);
    const float before = loop->anchoredPosition().x;
    EXPECT_GT(before, 0.f);
    // Off and on again without a frame between, the case in which a second loop could be started
    // on the same element.
    loop->gameObject().SetActive(false);
    loop->gameObject().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(Tweener::Get().count(), 1u);
    EXPECT_GT(loop->anchoredPosition().x, before); // carried on, not sent back to the start
    EXPECT_EQ(listener->starts, 0);                // ping-pong moves send no notice
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(Tweener::Get().count(), 1u); // endless: still the one loop
    GameObject::Destroy(&loop->gameObject());
    engine.RunFrames(2);

    // The default kind plays once: within 30 frames, half a second, it reaches 100, and it sends
    // one start notice for each play.
    RectTransform* once = make({});
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(once->anchoredPosition().x, 100.f);
    EXPECT_EQ(listener->starts, 1);
    once->gameObject().SetActive(false);
    once->gameObject().SetActive(true);
    // No frame has run since the element was enabled, so the return to the start point happens
    // during enabling itself and the old end position is not drawn first.
    EXPECT_FLOAT_EQ(once->anchoredPosition().x, 0.f); // replays from the start
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(once->anchoredPosition().x, 100.f);
    EXPECT_EQ(listener->starts, 2);
}

TEST(TweenUITest, ScaleAndRotationStartFromTheStartPoint) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    Canvas::AddTo(*canvas);
    auto* spin = RectTransform::Create("Spin", &canvas->transform())->gameObject().AddComponent<TweenUI>();
    spin->ActionType = TweenUI::Type::Rotation;
    spin->EndPoint = {0, 0, 270};
    spin->CompleteTime = 1.f;
    auto* grow = RectTransform::Create("Grow", &canvas->transform())->gameObject().AddComponent<TweenUI>();
    grow->ActionType = TweenUI::Type::Scale;
    grow->StartPoint = {0, 0, 0};
    grow->EndPoint = {1, 1, 1};
    // The wait lasts 30 frames. The check after 10 frames falls inside it and shows that the start
    // scale is already applied while waiting.
    grow->WaitTime = 0.5f;
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(grow->transform().localScale().x, 0.f); // still waiting
    // This makes 30 frames in all, half of the one-second turn, and half of 270 is 135. A frame
    // turns 4.5 degrees, so the margin of 10 allows about two frames of drift.
    engine.RunFrames(20);
    // Turned by angles: about 135 of 270 degrees half way, not the short way through -45.
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 135.f, 10.f);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(grow->transform().localScale().x, 1.f);
}

TEST_F(GameWorld, SoundComponentMutesItsSourceWhileSoundEffectsAreOff) {
    Controller* c = &MakeController();
    GameObject* o = GameObject::Create("Animal");
    auto* source = o->AddComponent<AudioSource>();
    // Switched off before SoundComponent is added, so that its first enable comes after the
    // setting has been changed.
    o->SetActive(false);
    o->AddComponent<SoundComponent>();
    c->SetSoundEffect(false);
    o->SetActive(true);
    EXPECT_TRUE(source->mute);
    o->SetActive(false);
    // The setting changes while the object is off, and the source has to be unmuted when the
    // object is enabled again.
    c->SetSoundEffect(true);
    o->SetActive(true);
    EXPECT_FALSE(source->mute);
}

} // namespace
} // namespace qm::test

// The outside's inputs through the feed: recorded per frame with the step, and a tape played
// back drives buttons, axes and pointers the same way while live inputs are set aside.
#include <engine/input/Input.h>
#include <engine/ui/Button.h>
#include <engine/ui/InputFeed.h>

#include "UITestFixture.h"

namespace qm::test {
namespace {

class InputFeedTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine.Own<Input>();
        feed = engine.Own<InputFeed>();
        auto* b = Box("Button", {300, 300}, {200, 200})->gameObject().AddComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
    }
    /// A short script: a tap on the button, the aim held over two frames, a stick pushed.
    void Script() {
        feed->PointerDown(0, {300, 300});
        feed->PointerUp(0, {300, 300});
        engine.Frame(1.0 / 60);
        feed->Press("Aim");
        feed->SetAxis("Look X", 0.5f);
        engine.Frame(1.0 / 30);
        seen.push_back(Input::GetButtonDown("Aim"));
        engine.Frame(1.0 / 60);
        feed->Release("Aim");
        engine.Frame(1.0 / 60);
        seen.push_back(Input::GetButtonUp("Aim"));
    }

    InputFeed* feed = nullptr;
    int clicks = 0;
    std::vector<bool> seen;
};

TEST_F(InputFeedTest, ARecordedScriptPlaysBackTheSameWithoutItsAuthor) {
    feed->StartRecording();
    Script();
    InputTape tape = feed->StopRecording();
    ASSERT_EQ(tape.frames.size(), 4u);
    EXPECT_FLOAT_EQ(tape.frames[1].step, 1.f / 30.f);
    EXPECT_EQ(tape.frames[0].events.size(), 2u);
    EXPECT_EQ(tape.frames[3].events.size(), 1u);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(seen, (std::vector<bool>{true, true}));

    Input::Get().Reset();
    seen.clear();
    feed->StartPlayback(tape);
    EXPECT_FLOAT_EQ(static_cast<float>(feed->NextStep(1.0)), 1.f / 60.f);
    int frames = 0;
    while (feed->playing()) {
        feed->Press("Fire1"); // the live player's inputs do not reach a replay
        feed->PointerDown(0, {300, 300});
        feed->PointerUp(0, {300, 300});
        engine.Frame(feed->NextStep(1.0));
        if (frames == 1) seen.push_back(Input::GetButtonDown("Aim"));
        if (frames == 3) seen.push_back(Input::GetButtonUp("Aim"));
        EXPECT_FALSE(Input::GetButton("Fire1"));
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(feed->playbackDone());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.5f);

    feed->StopPlayback();
    feed->Press("Fire1");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetButton("Fire1"));
}

TEST_F(InputFeedTest, HeldOutsideInputReachesNothing) {
    feed->HoldOutsideInput(true);
    feed->Press("Fire1");
    feed->PointerDown(0, {300, 300});
    feed->PointerUp(0, {300, 300});
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace qm::test

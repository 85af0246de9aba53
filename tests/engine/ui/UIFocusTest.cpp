// The controller's focus: it moves to the nearest button that way, taps what it rests on,
// presses the screen's back button, skips what a finger could not tap, and steps aside for a
// finger.
#include <engine/input/Input.h>
#include <engine/ui/Button.h>
#include <engine/ui/UIFocus.h>
#include <engine/ui/UISprites.h>

#include "UITestFixture.h"

namespace qm::test {
namespace {

class UIFocusTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        input = engine.Own<Input>();
        UISprites::Spec frame;
        frame.kind = UISprites::Spec::Kind::RoundedFrame;
        frame.size = 24;
        frame.thickness = 6;
        focus = UIFocus::Create(UISprites::Make(frame), Color(1.f, 0.6f, 0.2f, 1.f));
        // A row of three and one below, a little right of the middle:  A  B  C
        //                                                               D
        a = Make("A", {660, 700});
        b = Make("B", {960, 700});
        c = Make("C", {1260, 700});
        d = Make("D", {1000, 300});
        engine.RunFrames(1);
    }
    Button* Make(const std::string& name, glm::vec2 at) {
        auto* button = Box(name, at, {200, 120})->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks += name; });
        return button;
    }
    void Tap(const char* control) {
        input->Press(control);
        engine.RunFrames(1);
        input->Release(control);
        engine.RunFrames(1);
    }

    Input* input = nullptr;
    UIFocus* focus = nullptr;
    Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    std::string clicks;
};

TEST_F(UIFocusTest, TheDpadWalksTheButtonsAndATapsTheOneInFocus) {
    EXPECT_FALSE(focus->shown());
    Tap("NavRight"); // the first press only shows the focus, on the button nearest the middle
    EXPECT_TRUE(focus->shown());
    EXPECT_EQ(focus->focused(), b);
    ASSERT_NE(focus->frame(), nullptr);
    EXPECT_TRUE(focus->frame()->gameObject().activeSelf());
    EXPECT_TRUE(focus->frame()->ContainsScreenPoint({960, 700}));
    EXPECT_FALSE(focus->frame()->ContainsScreenPoint({960, 800})) << "the frame hugs the button";
    Tap("NavRight");
    EXPECT_EQ(focus->focused(), c);
    Tap("NavRight"); // nothing further right: the focus stays
    EXPECT_EQ(focus->focused(), c);
    Tap("NavDown");
    EXPECT_EQ(focus->focused(), d);
    Tap("NavUp");
    EXPECT_EQ(focus->focused(), b) << "straight above wins over nearer but aside";
    Tap("NavLeft");
    EXPECT_EQ(focus->focused(), a);
    Tap("Submit");
    EXPECT_EQ(clicks, "A");
}

TEST_F(UIFocusTest, CoveredDisabledAndUnnavigableButtonsAreSkipped) {
    c->SetInteractable(false);
    d->navigable = false;
    Box("Cover", {960, 700}, {400, 400}); // a later sibling over B
    engine.RunFrames(1);
    const auto reachable = UIFocus::Reachable();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0], a);
    // With one button to reach, A taps it at once.
    Tap("Submit");
    EXPECT_EQ(clicks, "A");
}

TEST_F(UIFocusTest, BPressesTheBackButtonAndAFingerHidesTheFrame) {
    d->backButton = true;
    Tap("Cancel");
    EXPECT_EQ(clicks, "D");
    Tap("NavUp");
    ASSERT_TRUE(focus->shown());
    ui->PointerDown(0, {100, 100});
    engine.RunFrames(2);
    EXPECT_FALSE(focus->shown());
    EXPECT_FALSE(focus->frame()->gameObject().activeSelf());
    ui->PointerUp(0, {100, 100});
    // A screen that drops the focused button hands the focus on.
    Tap("NavUp");
    Button* was = focus->focused();
    ASSERT_NE(was, nullptr);
    was->gameObject().SetActive(false);
    engine.RunFrames(1);
    EXPECT_NE(focus->focused(), was);
    EXPECT_NE(focus->focused(), nullptr);
}

} // namespace
} // namespace qm::test

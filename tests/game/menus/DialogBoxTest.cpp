// The menu's message box behind Controller::ShowDialog.

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

class DialogBoxTest : public MenuFixture {
protected:
    // The name is what tells the pictures apart in the checks; the pixels are all alike.
    std::shared_ptr<Sprite> Named(const char* name) {
        auto s = Sprite::Create(Texture::Solid(2, 2, Color::white()));
        s->name = name;
        return s;
    }
};

TEST_F(DialogBoxTest, ShowsTheMessageWithTheRightPicture) {
    Build();
    // The picture and its sprites are hung on between Build and Open, so they are in place before
    // the first message is shown.
    dialog->Icon = AddObject("Icon", dialog->transform())->AddComponent<Image>();
    dialog->coinsIcon = Named("coins");
    dialog->LevelsIcon = Named("levels");
    Open();
    // The last argument picks the picture: true gives the coins, and leaving it out, as in the
    // second call, gives the levels.
    controller->ShowDialog("Congratulation !", "You Got 1000", "CLAIM", {}, true);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title->text(), "Congratulation !");
    EXPECT_EQ(dialog->Msg->text(), "You Got 1000");
    EXPECT_EQ(dialog->ButtonTitle->text(), "CLAIM");
    EXPECT_EQ(dialog->Icon->sprite()->name, "coins");
    controller->ShowDialog("Low Energy!", "Watch", "Watch Video");
    EXPECT_EQ(dialog->Icon->sprite()->name, "levels");
}

TEST_F(DialogBoxTest, ButtonsCallBackOnceAndTheBoxClosesThroughItsAnimation) {
    Open();
    std::vector<bool> calls;
    dialog->Show("T", "M", "OK", [&](bool v) { calls.push_back(v); }, false);
    // Long enough for the opening animation to reach full opacity, so the taps land on a fully
    // open box.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(dialog->GetComponent<CanvasGroup>()->alpha(), 1.f);
    dialog->OnButtonCall(false);
    dialog->OnButtonCall(true); // a second tap while it closes
    // Only the first answer arrives; the later true is dropped because the box no longer counts as
    // open.
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_TRUE(dialog->gameObject().activeSelf()); // the closing animation plays first
    EXPECT_FALSE(dialog->IsOpen());
    engine.RunFrames(30);
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    // Opened again, a stale close does not end the new message.
    dialog->Show("T2", "M2", "OK", {}, false);
    // As many frames as the earlier close needed, so a close left over from the first message
    // would have hidden the box by now.
    engine.RunFrames(30);
    EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(DialogBoxTest, WithoutAnAnimatorItHidesAtOnce) {
    Build();
    GameObject::Destroy(dialog->GetComponent<Animator>());
    // The Animator has to be really gone before the box opens, and Destroy needs a frame for that.
    engine.RunFrames(1);
    Open();
    dialog->Show("T", "M", "OK", {}, false);
    dialog->OnButtonCall(true);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(DialogBoxTest, ACallbackThatOpensAnotherMessageKeepsTheBoxOpen) {
    Open();
    dialog->Show("First", "M", "OK",
                 [this](bool) { controller->ShowDialog("Second", "M", "OK"); }, false);
    // The callback shows the second message from inside this call, so the closing that belongs to
    // the first must not act on it.
    dialog->OnButtonCall(true);
    engine.RunFrames(30);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Title->text(), "Second");
}

TEST_F(DialogBoxTest, DialogsShowOnlyWhileTheMenuIsThere) {
    Open();
    // The menu hub goes with its canvas, which leaves the controller with no box to show a message
    // in.
    GameObject::Destroy(canvas);
    engine.RunFrames(1);
    EXPECT_EQ(UIScreenHandler::Instance(), nullptr);
    EXPECT_FALSE(UIScreenHandler::TakesInput());
    controller->ShowDialog("T", "M", "OK"); // a mission: nothing happens
}

TEST_F(DialogBoxTest, RemoveAdsProgressReachesTheMenuLabels) {
    Open();
    controller->OnRemoveAds();
    // One call counts one video of five, so the message asks for 5 - 1 = 4 more.
    EXPECT_EQ(hub->RemoveAdsVideosText[0]->text(), "1/5");
    EXPECT_EQ(dialog->Msg->text(), "You just need to watch 4 more Ads to Remove Ads");
}

} // namespace
} // namespace qm::test

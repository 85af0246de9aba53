// The scene's yes/no boxes: buttons shown by their words, the answers raised as static events.

#include <engine/ui/Button.h>
#include <game/menus/DailogBox.h>
#include <game/menus/GameBox.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

class GameBoxTest : public MenuFixture {
protected:
    GameBoxTest() {
        GameObject* root = GameObject::Create("Boxes");
        Canvas::AddTo(*root);
        game = root->AddComponent<GameBox>();
        GameObject* o = AddObject("Main", root->transform());
        // Switched off before the box component goes on, so it starts hidden and a later active
        // state must come from Show.
        o->SetActive(false);
        box = o->AddComponent<DailogBox>();
        box->title = AddText("Title", o->transform());
        box->detail = AddText("Detail", o->transform());
        // Each entry pairs a button with the label that decides whether it shows. Back has no
        // label, so its null pointer skips the word below.
        for (auto [button, word, name] : {std::tuple{&box->Yes, &box->positive, "Yes"}, {&box->No, &box->negative, "No"},
                                          {&box->Back, static_cast<Ref<Text>*>(nullptr), "Back"}}) {
            GameObject* b = AddObject(name, o->transform());
            b->AddComponent<Image>();
            *button = b->AddComponent<Button>();
            if (word) *word = AddText("Word", b->transform());
        }
        // Only Main is registered, which is why asking for a Hint box returns null.
        game->dailogBoxes.push_back({"main", GameBox::Type::Main, box});
    }
    ~GameBoxTest() override {
        // The events are static and outlive the fixture; a listener left on them could be called
        // in a later test with its captured locals gone.
        GameBox::Yes.Clear();
        GameBox::No.Clear();
    }

    GameBox* game = nullptr;
    DailogBox* box = nullptr;
};

TEST_F(GameBoxTest, ButtonsShowByTheirWordsAndAnswerThroughTheStaticEvents) {
    ASSERT_EQ(GameBox::Instance(), game);
    EXPECT_EQ(game->Show(GameBox::Type::Hint, {"Tip", "Aim low", "OK", "", nullptr}), nullptr); // no hint box
    ASSERT_EQ(game->Show(GameBox::Type::Main, {"Quit?", "Leave the hunt", "YES", "", nullptr}), box);
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(box->detail->text(), "Leave the hunt");
    EXPECT_TRUE(box->Yes->gameObject().activeSelf());
    EXPECT_FALSE(box->No->gameObject().activeSelf()); // an empty negative word: one button

    int yes = 0, no = 0;
    Subscription y = GameBox::Yes.Subscribe([&] { ++yes; });
    Subscription n = GameBox::No.Subscribe([&] { ++no; });
    box->Yes->Click();
    EXPECT_EQ(yes, 1);
    // Yes raises its event but leaves the box open, unlike Back below.
    EXPECT_TRUE(box->gameObject().activeSelf());
    // Shown again while still open: the same box takes the new words, and the No button returns
    // with its label.
    game->Show(GameBox::Type::Main, {"Quit?", "Leave the hunt", "YES", "NO", nullptr});
    EXPECT_TRUE(box->No->gameObject().activeSelf());
    box->Back->Click(); // back answers No and closes
    // The No button itself was never clicked, so this one answer came from Back.
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(GameBoxTest, AnswersWithNoListenerOrNoSystemDoNothing) {
    game->Show(GameBox::Type::Main, {"Quit?", "", "YES", "NO", nullptr});
    box->Yes->Click();
    box->No->Click();
    // Yes leaves the box open, as the test above shows, so it is No that closed it here, even with
    // nobody listening.
    EXPECT_FALSE(box->gameObject().activeSelf());
    GameObject::Destroy(&game->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(GameBox::Instance(), nullptr);
}

} // namespace
} // namespace qm::test

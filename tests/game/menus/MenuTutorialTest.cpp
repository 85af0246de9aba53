// The menu tutorial's mechanics over a small menu made in code: a panel with a plain button,
// a holder whose button sits inside it and a carousel of one card, the three blockers and the
// frame; taps go through the interface's pointer events.
#include <string>
#include <vector>

#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <game/menus/MainMenuTutorial.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {
namespace {

// Builds a small menu with a tutorial that stays switched off, then lets a test supply the steps
// and start it. Begin stores the tutorial and activates it, frames carry it through its pauses,
// and taps move it from step to step. What a player could touch is judged by
// ScriptedFinger::Reaches, which tells whether a control would receive the pointer through the
// blockers. The controller keeps the number of unfinished starts and the finished mark, so both
// outlive a single tutorial object.
class MenuTutorial : public GameWorld {
protected:
    MenuTutorial() {
        MakePlatform();
        MakeController();
        controller->SetPPAccepted("Yes");
        GameObject* root = GameObject::Create("Menu");
        Canvas::AddTo(*root);
        menu = RectTransform::Create("Canvas", &root->transform());
        menu->Stretch();
        panel = Rect("Main", menu);
        plain = AddButton("Plain", panel, {-400.f, 0.f});
        holder = Rect("Holder", panel, {0.f, 0.f}, {300.f, 200.f});
        inner = AddButton("Inner", holder, {0.f, 0.f});
        // The button's own listener, counted to show that a guided tap still does the control's
        // normal work and a blocked one does not.
        inner->onClick.AddListener([this] { ++innerTaps; });
        RectTransform* view = Rect("Carousel", panel, {400.f, 0.f}, {300.f, 300.f});
        RectTransform* row = Rect("Row", view, {0.f, 0.f}, {300.f, 300.f});
        carousel = view->gameObject().AddComponent<ScrollRect>();
        carousel->SetContent(row);
        // Off from the start, so a test can tell that the tutorial gives back the carousel's
        // earlier settings and doesn't simply turn both directions on.
        carousel->vertical = false;
        card = AddButton("Card", row, {0.f, 0.f});
        // The hint starts hidden and the spare object shown, so a step that names them has to
        // change both and put both back.
        hint = &Rect("Hint", holder, {0.f, 150.f})->gameObject();
        hint->SetActive(false);
        spare = &Rect("Spare", panel, {0.f, -300.f})->gameObject();

        GameObject* tut = GameObject::Create("Tutorial", &menu->transform());
        // Off until Begin, because the tutorial reads its levels and its blockers as it starts.
        tut->SetActive(false);
        tutorial = tut->AddComponent<MainMenuTutorial>();
        RectTransform* top = Blocker("TopBarBlocker"); // a strip along the top
        // Anchor and pivot are both the middle of the top edge, so the 80 high strip hangs down
        // from there and stays clear of the buttons at mid-height.
        top->Place({0.5f, 1.f}, {1280.f, 80.f}, {0.f, 0.f}, {0.5f, 1.f});
        tutorial->topBarBlocker = &top->gameObject();
        tutorial->tabBlocker = &Blocker("TabBlocker")->gameObject();
        tutorial->panelBlocker = &Blocker("PanelBlocker")->gameObject();
        RectTransform* frame = Rect("Indicator", menu);
        frame->gameObject().SetActive(false);
        tutorial->indicator = &frame->gameObject();
        tutorial->indicatorImage = Rect("Shine", frame)->gameObject().AddComponent<Image>();
    }

    // A zero size means that the child fills its parent, and `pos` is then not used. With a size
    // it is placed from the parent's centre.
    RectTransform* Rect(const std::string& name, RectTransform* parent, glm::vec2 pos = {0, 0}, glm::vec2 size = {0, 0}) {
        RectTransform* rt = RectTransform::Create(name, parent);
        if (size == glm::vec2(0.f)) rt->Stretch();
        else rt->Place({0.5f, 0.5f}, size, pos);
        return rt;
    }
    // The Image gives the pointer something to hit. At 160 wide, the buttons centred on -400, 0
    // and 400 span -480 to -320, -80 to 80 and 320 to 480, so no two overlap and a Reaches answer
    // concerns one control.
    Button* AddButton(const std::string& name, RectTransform* parent, glm::vec2 pos) {
        RectTransform* rt = Rect(name, parent, pos, {160.f, 100.f});
        rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<Button>();
    }
    // A full-size image that catches the pointer while it is active. It starts off, so the menu is
    // free until the tutorial raises it.
    RectTransform* Blocker(const std::string& name) {
        RectTransform* rt = Rect(name, menu);
        rt->gameObject().AddComponent<Image>()->raycastTarget = true;
        rt->gameObject().SetActive(false);
        return rt;
    }
    // Fills the fields that the steps here have in common; hint, disableObject, IsScroller and
    // nextStepTime keep their defaults unless a test sets them.
    TutorialStep Step(const char* name, GameObject* button) {
        TutorialStep s;
        s.Name = name;
        s.panel = &panel->gameObject();
        s.button = button;
        return s;
    }
    /// Starts the menu with one tutorial at stored level 0.
    void Begin(MainMenuTutorial::Level level) {
        tutorial->levels = {std::move(level)};
        // Activated only after `levels` is filled; the frame that follows lets the tutorial start.
        tutorial->gameObject().SetActive(true);
        engine.RunFrames(1);
    }
    // Adding 0.5 rounds to the nearest frame, since the product may fall just under a whole number
    // and would then lose a frame: 0.35 s becomes 21 frames.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // Press and release fall on different frames, as with a real finger, so one tap takes two
    // frames of the tutorial's time.
    void Tap(GameObject& control) {
        finger.Down(control);
        engine.RunFrames(1);
        finger.Up(control);
        engine.RunFrames(1);
    }
    // An unset reference counts as not shown, so a check can be made without a null test first.
    bool Up(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : platform->designEventsStandIn().Events()) out.push_back(e.name);
        return out;
    }

    RectTransform* menu = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* holder = nullptr;
    Button *plain = nullptr, *inner = nullptr, *card = nullptr;
    ScrollRect* carousel = nullptr;
    GameObject *hint = nullptr, *spare = nullptr;
    MainMenuTutorial* tutorial = nullptr;
    ScriptedFinger finger;
    int innerTaps = 0;
};

// With a price of 500, 100 cash becomes 500 * 1 on the first start and 500 * 2 on the second. The
// third start has 700, which covers the price, so it is left alone although 500 * 3 would be more.
TEST_F(MenuTutorial, EachUnfinishedStartTopsCashUpToThePriceTimesTheStarts) {
    struct Start {
        int cash, expected;
    };
    // 100 to 500 on the first start; spent and left unfinished, 1000 on the second; enough
    // cash is left alone.
    for (const Start& s : {Start{100, 500}, Start{100, 1000}, Start{700, 700}}) {
        controller->SetCash(s.cash);
        // A new tutorial object stands for a new menu start; the count of starts carries over
        // because the controller holds it.
        GameObject* o = GameObject::Create("Again", &menu->transform());
        o->SetActive(false);
        auto* t = o->AddComponent<MainMenuTutorial>();
        t->levels = {{"Buy", 0, 500, {Step("Buy", &inner->gameObject())}}};
        o->SetActive(true);
        engine.RunFrames(1);
        EXPECT_EQ(controller->Cash(), s.expected) << "start with " << s.cash;
        // Destroyed before its step is tapped, so this start stays unfinished and the count goes
        // on rising. The next frame lets the removal take effect.
        GameObject::Destroy(o);
        engine.RunFrames(1);
    }
    EXPECT_EQ(controller->CustomIndex(), 3);
}

// Begin and the first wait make 13 frames, about 0.22 s, with the blockers still up. Nine more
// make 22, about 0.37 s, and they are gone, so the pause ends between the two.
TEST_F(MenuTutorial, ATutorialWithoutStepsBlocksForAMomentThenLetsGo) {
    Begin({"Empty", 0, 0, {}});
    EXPECT_TRUE(Up(tutorial->panelBlocker) && Up(tutorial->tabBlocker) && Up(tutorial->topBarBlocker));
    EXPECT_FALSE(ScriptedFinger::Reaches(plain->gameObject()));
    EXPECT_EQ(controller->CustomIndex(), 1);
    Run(0.2f);
    EXPECT_TRUE(Up(tutorial->panelBlocker));
    Run(0.15f);
    EXPECT_FALSE(Up(tutorial->panelBlocker) || Up(tutorial->tabBlocker) || Up(tutorial->topBarBlocker) || Up(tutorial->indicator));
    EXPECT_TRUE(ScriptedFinger::Reaches(plain->gameObject()));
    EXPECT_EQ(controller->CustomIndex(), 0) << "a finished tutorial clears the count";
}

// Follows two steps from start to end. The first names an object that merely contains a button,
// the second a card in a carousel that must not scroll away while it is the target.
TEST_F(MenuTutorial, OnlyTheLitControlTakesATapAndEachTapLeadsToTheNextStep) {
    TutorialStep first = Step("Holder", &holder->gameObject()); // holds its button inside
    first.hint = hint;
    first.disableObject = spare;
    TutorialStep second = Step("Card", &card->gameObject());
    second.IsScroller = true;
    second.nextStepTime = 0.5f;
    Begin({"Guide", 0, 0, {first, second}});
    // Waits out the opening pause, after which step 0 is lit.
    Run(0.35f);
    ASSERT_EQ(tutorial->stepIndex(), 0);
    EXPECT_EQ(tutorial->tapTarget(), inner) << "the first button inside the step's object";
    // The frame becomes a child of the button found, not of the holder that the step names.
    EXPECT_EQ(tutorial->indicator->transform().parent(), &inner->transform());
    EXPECT_TRUE(ScriptedFinger::Reaches(inner->gameObject()));
    EXPECT_FALSE(ScriptedFinger::Reaches(plain->gameObject()));
    EXPECT_FALSE(ScriptedFinger::Reaches(card->gameObject()));
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(spare->activeSelf());

    Tap(inner->gameObject());
    EXPECT_EQ(innerTaps, 1) << "the tap does what the control always does";
    EXPECT_FALSE(Up(tutorial->indicator));
    EXPECT_FALSE(hint->activeSelf());
    Run(0.35f);
    EXPECT_TRUE(spare->activeSelf()) << "the hidden object is back after its step";
    EXPECT_FALSE(ScriptedFinger::Reaches(inner->gameObject()));
    EXPECT_TRUE(ScriptedFinger::Reaches(card->gameObject()));
    EXPECT_FALSE(carousel->horizontal) << "the carousel is held still";
    // Inner was the target a step ago and is now covered, so neither its own count nor the step
    // index may change.
    Tap(inner->gameObject()); // blocked: nothing moves on
    EXPECT_EQ(innerTaps, 1);
    EXPECT_EQ(tutorial->stepIndex(), 1);

    Tap(card->gameObject());
    EXPECT_TRUE(carousel->horizontal);
    EXPECT_FALSE(carousel->vertical);
    // The card's step has a pause of 0.5 s. About 0.3 s after the tap the blockers must still be
    // up, and after another 0.3 s the tutorial has ended.
    Run(0.3f);
    EXPECT_TRUE(Up(tutorial->panelBlocker)) << "the blockers stay through the step's pause";
    Run(0.3f);
    EXPECT_EQ(tutorial->current(), nullptr);
    EXPECT_TRUE(ScriptedFinger::Reaches(plain->gameObject()));
    // The card has no listener of its own here, so any that remained would be the tutorial's.
    EXPECT_EQ(card->onClick.listenerCount(), 0u) << "no tap listener is left behind";
    // An event name is made of "Tutorial", the stored level, an underscore and the step's name,
    // and each finished step is recorded once.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Tutorial0_Holder", "Tutorial0_Card"}));
}

// The profile is at level 5 and the one tutorial is for level 0, so nothing is blocked and the end
// is marked at once.
TEST_F(MenuTutorial, AStartAtALevelWithoutATutorialMarksTheTutorialsDoneOnce) {
    controller->SetLevel(5);
    Begin({"Guide", 0, 0, {Step("Holder", &holder->gameObject())}});
    EXPECT_EQ(tutorial->level(), nullptr);
    EXPECT_FALSE(Up(tutorial->panelBlocker));
    EXPECT_TRUE(controller->TutorialEnd());
    // Starting again must not record the event a second time, because the stored mark is already
    // set.
    tutorial->OnStart(); // the next menu start
    EXPECT_EQ(Events(), std::vector<std::string>{"Screen_Tutorial_End"});
}

} // namespace
} // namespace qm::test

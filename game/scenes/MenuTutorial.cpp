// The menu's guided visits: the tutorials of content/tutorials.xml over the menu's screens,
// with the blockers, the lit frame and the notes of content/ui/menu/tutorial.xml.

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/menus/MainMenuTutorial.h>
#include <game/sfx/TweenUI.h>

#include "MenuScreens.h"
#include "TutorialFile.h"

namespace qm {

namespace {

// Where a note sits beside its control, and where its pointer turns.
struct Side {
    const char* name;
    // The note's two anchors are the same point of the control, and the pointer's two the same
    // point of the note, so neither stretches. In the row "right", anchor {1, 0.5} is the middle
    // of the control's right edge and pivot {0, 0.5} the middle of the note's left edge, so the
    // offset {44, 0} leaves 44 units between the two.
    glm::vec2 anchor, pivot, offset, pointerAnchor, pointerOffset;
    float pointerTurn; // degrees; the pointer's picture points right
};
// The gap must stay wider than the pointer's offset of 20, which reaches out from the note into
// it.
constexpr float kGap = 44.f;
constexpr Side kSides[] = {
    {"right", {1.f, 0.5f}, {0.f, 0.5f}, {kGap, 0.f}, {0.f, 0.5f}, {-20.f, 0.f}, 180.f},
    {"left", {0.f, 0.5f}, {1.f, 0.5f}, {-kGap, 0.f}, {1.f, 0.5f}, {20.f, 0.f}, 0.f},
    {"above", {0.5f, 1.f}, {0.5f, 0.f}, {0.f, kGap}, {0.5f, 0.f}, {0.f, -20.f}, -90.f},
    {"below", {0.5f, 0.f}, {0.5f, 1.f}, {0.f, -kGap}, {0.5f, 1.f}, {0.f, 20.f}, 90.f},
};

// The match is exact, case included. An empty or unknown name gets the first row, so "right" has
// to stay at the top of kSides as the default.
const Side& SideOf(const std::string& name) {
    for (const Side& s : kSides) {
        if (name == s.name) return s;
    }
    return kSides[0];
}

// The note of a step, beside its control, hidden until the step shows it.
GameObject* BuildNote(MenuBuild& b, const UILayout& layout, GameObject& control, const TutorialFile::Step& step) {
    // The note's anchors are fractions of the control's rectangle, so a control without one gets
    // no note, and neither does a step without a hint.
    auto* parent = control.GetComponent<RectTransform>();
    if (step.hint.empty() || !parent) return nullptr;
    // As a child of the control, the note follows it and needs no position of its own in the menu.
    UIView note = layout.Instantiate("TutorialNote", *parent, "TutorialNote");
    RectTransform* rt = note.root();
    if (!rt) {
        b.Check(note);
        return nullptr;
    }
    const Side& side = SideOf(step.side);
    rt->SetAnchors(side.anchor, side.anchor);
    rt->SetPivot(side.pivot);
    rt->SetAnchoredPosition(side.offset);
    if (Text* words = note.Get<Text>("Text")) words->SetText(step.hint);
    if (RectTransform* pointer = note.Find("Pointer")) {
        pointer->SetAnchors(side.pointerAnchor, side.pointerAnchor);
        pointer->SetAnchoredPosition(side.pointerOffset);
        pointer->transform().SetLocalEulerAngles({0.f, 0.f, side.pointerTurn});
    }
    // The check waits until the words and the pointer have been looked up, so that it covers those
    // names too.
    b.Check(note);
    rt->gameObject().SetActive(false);
    return &rt->gameObject();
}

// Only x and y grow, from 1 to the given factor and back: 1.03 swells the object by 3 percent. A
// null object is passed over, so a lookup's result can be handed in directly.
void Breathe(GameObject* o, float to) {
    if (!o) return;
    auto* t = o->AddComponent<TweenUI>();
    t->ActionType = TweenUI::Type::Scale;
    t->StartPoint = {1.f, 1.f, 1.f};
    t->EndPoint = {to, to, 1.f};
    t->CompleteTime = 0.55f;
    t->TweenType = TweenUI::TweenKind::PingPong();
}

} // namespace

void BuildMenuTutorial(MenuBuild& b) {
    std::string why;
    const auto data = TutorialFile::Read(&why);
    if (!data) {
        b.faults.push_back(why);
        return;
    }
    // The screens' parent serves twice: the tutorial's pieces are built into it, and the paths in
    // the steps are resolved from it.
    auto* menu = b.screens.transform().parent() ? b.screens.transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    auto layout = b.Read("tutorial");
    if (!layout || !menu) return;
    UIView pieces = layout->BuildInto(*menu);
    auto* tutorial = RectTransform::Create("MenuTutorial", menu)->gameObject().AddComponent<MainMenuTutorial>();
    tutorial->topBarBlocker = RefOf(pieces.Object("TopBarBlocker"));
    tutorial->tabBlocker = RefOf(pieces.Object("TabBlocker"));
    tutorial->panelBlocker = RefOf(pieces.Object("PanelBlocker"));
    tutorial->indicator = RefOf(pieces.Object("Indicator"));
    tutorial->indicatorImage = RefOf(pieces.Get<Image>("Indicator/Shine"));
    // The glow swells further than the frame, 7 percent against 3, over the same time, so the two
    // pulse in step.
    Breathe(pieces.Object("Indicator/Frame"), 1.03f);
    Breathe(pieces.Object("Indicator/Glow"), 1.07f);
    b.Check(pieces);

    // Steps name elements anywhere in the menu: "Main/Hero/Hunt", "StoreTab".
    UIView all(menu, "ui/menu");
    for (const TutorialFile::Menu& m : data->menus) {
        MainMenuTutorial::Level level;
        level.Name = m.name;
        level.LevelIndex = m.level;
        level.RequiredPrice = m.price;
        for (const TutorialFile::Step& s : m.steps) {
            TutorialStep step;
            step.Name = s.name;
            step.nextStepTime = s.next;
            step.IsScroller = s.scroller;
            step.singleBlocker = s.single;
            step.panel = RefOf(all.Object(s.panel));
            GameObject* button = all.Object(s.button);
            step.button = RefOf(button);
            // Looked up only when the step names one, whereas the panel and the button are looked
            // up for every step.
            if (!s.disable.empty()) step.disableObject = RefOf(all.Object(s.disable));
            // The note hangs on the button itself, so a button that was not found leaves the step
            // without a hint.
            if (button) step.hint = RefOf(BuildNote(b, *layout, *button, s));
            level.steps.push_back(std::move(step));
        }
        tutorial->levels.push_back(std::move(level));
    }
    // This has to follow the loop, because the loop makes the lookups that it checks.
    b.Check(all);
}

} // namespace qm

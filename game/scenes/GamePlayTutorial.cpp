/*
 * Binds a lesson component to HUD elements named by data. AddGamePlayTutorial picks the lesson for
 * the selected mode and level, creates its component on a new object under the canvas, then walks
 * the data's controls, writing each note, starting each glow and storing references in the
 * matching field. Lookups carry on past a failure and the view is asked once at the end, so the
 * lesson is either returned fully bound or destroyed.
 */
#include "GamePlayTutorial.h"

#include <engine/core/GameObject.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/data/Controller.h>
#include <game/mission/GameplayUI.h>
#include <game/player/SliderDrag.h>
#include <game/player/TutorialPart1.h>
#include <game/player/TutorialPart2.h>
#include <game/sfx/TweenUI.h>

#include "ScreenLayouts.h"
#include "TutorialFile.h"

namespace qm {

namespace {

Ref<GameObject> RefOf(GameObject* o) { return o ? Ref<GameObject>(o) : Ref<GameObject>(); }

// The glow's rings breathe so the eye finds them.
void Pulse(GameObject* effect) {
    // A control without a glow arrives here as null. A glow may also lack either part, and the
    // other one still moves.
    if (!effect) return;
    for (const char* part : {"Ring", "Halo"}) {
        Transform* t = effect->transform().Find(part);
        if (!t) continue;
        auto* tween = t->gameObject().AddComponent<TweenUI>();
        tween->ActionType = TweenUI::Type::Scale;
        tween->StartPoint = {1.f, 1.f, 1.f};
        // The first letter tells the two apart: "Ring" grows to 1.05 and "Halo" to 1.1. A new part
        // name starting with R would get the ring's size.
        tween->EndPoint = part[0] == 'R' ? glm::vec3(1.05f, 1.05f, 1.f) : glm::vec3(1.1f, 1.1f, 1.f);
        tween->CompleteTime = 0.55f;
        tween->TweenType = TweenUI::TweenKind::PingPong();
    }
}

// The note's words, when the glow has a note.
void Note(GameObject* effect, const std::string& words) {
    // With no words the layout's own text stays. A missing note or label is passed over silently
    // and does not fail the lesson.
    if (!effect || words.empty()) return;
    if (Transform* t = effect->transform().FindDeep("Note"))
        if (Transform* text = t->Find("Text"))
            if (auto* label = text->gameObject().GetComponent<Text>()) label->SetText(words);
}

} // namespace

GameplayTutorial* AddGamePlayTutorial(GameplayUI& hud, std::string* error) {
    const Controller* c = Controller::Instance();
    if (!c) return nullptr;
    std::string why;
    const auto data = TutorialFile::Read(&why);
    if (!data) {
        ScreenLayouts::Report(error, why);
        return nullptr;
    }
    const TutorialFile::Lesson* lesson = data->LessonOf(c->SelectedMode, c->SelectedLevel());
    // No controller or no lesson for this mission returns null without a message; only unreadable
    // data or a failed lookup is reported.
    if (!lesson) return nullptr;

    auto* canvas = hud.GetComponent<RectTransform>();
    UIView view(canvas, "ui/hud.xml");
    GameObject* holder = &RectTransform::Create("Lesson", canvas)->gameObject();
    GameplayTutorial* t = nullptr;
    TutorialPart2* two = nullptr;
    // two points to the same component as t, and stays null for part 1, so it also serves as the
    // test for fields that only part 2 has.
    if (lesson->part == 2) t = two = holder->AddComponent<TutorialPart2>();
    else t = holder->AddComponent<TutorialPart1>();

    if (GameObject* banner = view.Object("LessonBanner")) {
        t->startIndicator = RefOf(banner);
        if (Text* words = view.Get<Text>("LessonBanner/Text")) words->SetText(lesson->banner);
    }
    for (const TutorialFile::Control& ctl : data->controls) {
        GameObject* o = view.Object(ctl.element);
        // An empty effect name means the control has no glow. It is not looked up, so it cannot
        // count as a missing element.
        GameObject* fx = ctl.effect.empty() ? nullptr : view.Object(ctl.effect);
        Note(fx, ctl.hint);
        Pulse(fx);
        // A field name that matches no branch binds nothing, though its element has been looked up
        // and its glow already pulses.
        const std::string& f = ctl.field;
        if (f == "Aim") {
            t->Aim = RefOf(o);
            t->ZoomButtonEffect = RefOf(fx);
        } else if (f == "fireButton") {
            t->fireButton = RefOf(o);
            t->fireButtonEffect = RefOf(fx);
        } else if (f == "pauseButton") {
            t->pauseButton = RefOf(o);
        } else if (f == "LeftButton") {
            t->LeftButton = RefOf(o);
        } else if (f == "RightButton") {
            t->RightButton = RefOf(o);
        } else if (f == "InfraredButton") {
            t->InfraredButton = RefOf(o);
            if (two) two->InfraredEffect = RefOf(fx);
        } else if (f == "touch") {
            t->touch = RefOf(o);
            if (two) two->touchEffect = RefOf(fx);
        } else if (f == "ZoomSlider" && two) {
            SliderDrag* dial = o ? o->GetComponent<SliderDrag>() : nullptr;
            // Only an element that was found but carries no dial is reported here, so one mistake
            // does not give two messages.
            if (o && !dial) view.Fail(ctl.element + " has no zoom dial");
            two->ZoomSlider = dial ? Ref<SliderDrag>(dial) : Ref<SliderDrag>();
            two->zoomSliderEffect = RefOf(fx);
        }
    }
    if (!view.ok()) {
        ScreenLayouts::Report(error, view.error());
        // Destroying the holder takes the partly bound lesson component with it, so no lesson runs
        // with references missing.
        GameObject::Destroy(holder);
        return nullptr;
    }
    return t;
}

} // namespace qm

/*
 * Presses the mission HUD with a simulated finger and checks what the game makes of it. A control
 * is looked up by object name, its centre in screen pixels becomes the touch point, and the
 * pointer events go through the UI system as finger 0. Results are read from the virtual buttons,
 * the look touch, the zoom dial or the thermal state. Load has to run before any lookup because it
 * fills in the HUD pointers, and a down or an up needs a frame to pass before its effect is read.
 */
#include "HudFixture.h"

#include <cstdio>

#include <engine/render/Screen.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <game/player/genericShooter.h>

namespace qm::test {
namespace {

class Controls : public HudFixture {
protected:
    // Searches only the HUD screen, so an object of the same name on another panel is not picked
    // up. Inactive objects are included, which lets the zoom dial be found while it is hidden from
    // the hip. The first match wins; null means there is none.
    RectTransform* Control(const std::string& name) {
        for (const auto& s : ui->Screens) {
            if (s.Name != ScreenName::HUD) continue;
            for (auto* rt : s.Object->GetComponentsInChildren<RectTransform>(true)) {
                if (rt->gameObject().name() == name) return rt;
            }
        }
        return nullptr;
    }
    // A missing control is reported as a failure but yields the origin, so the test goes on
    // instead of crashing on a null pointer.
    glm::vec2 Centre(const std::string& name) {
        RectTransform* rt = Control(name);
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->screenRect().center() : glm::vec2(0.f);
    }
    /// Whether a finger at the control's centre lands on it (or on something inside it).
    bool Reaches(const std::string& name) {
        // The topmost hit may be a child such as an icon, so the walk climbs the parents until the
        // name matches. A hit on something that covers the control, or no hit at all, ends in
        // false.
        GameObject* hit = UISystem::Current()->Raycast(Centre(name));
        for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
            if (t->gameObject().name() == name) return true;
        }
        return false;
    }
    // Both Touch and Lift use pointer 0, so a touch has to be lifted before the next one begins.
    void Touch(glm::vec2 at) {
        UISystem::Current()->PointerDown(0, at);
        engine.RunFrames(1);
    }
    void Lift(glm::vec2 at) {
        UISystem::Current()->PointerUp(0, at);
        engine.RunFrames(1);
    }
};

TEST_F(Controls, EveryControlTakesAFingerFromTheHipAndThroughTheScope) {
    Screen::SetSize(1920, 1080);
    Load();
    const char* names[] = {"Fire", "Aim", "Reload", "Left", "Right", "Thermal", "Pause"};
    for (bool scoped : {false, true}) {
        ui->SetScope(0, scoped);
        engine.RunFrames(1);
        for (const char* n : names) EXPECT_TRUE(Reaches(n)) << n << (scoped ? " scoped" : " hip");
        // The zoom dial and its marks come with the scope.
        for (const char* n : {"ZoomSlider", "ZoomIn", "ZoomOut"}) EXPECT_EQ(Reaches(n), scoped) << n << (scoped ? " scoped" : " hip");
    }
}

TEST_F(Controls, ThumbControlsSitInTheirCorners) {
    Screen::SetSize(1920, 1080);
    Load();
    for (const char* n : {"Fire", "Aim", "Reload", "ZoomSlider"}) {
        const glm::vec2 c = Centre(n);
        // Screen y counts up from the bottom: at 1920x1080 these controls lie right of x = 1152
        // and below y = 810.
        EXPECT_GT(c.x, 1920.f * 0.6f) << n; // the right thumb's side
        EXPECT_LT(c.y, 1080.f * 0.75f) << n;
    }
    for (const char* n : {"Left", "Right", "Thermal"}) {
        const glm::vec2 c = Centre(n);
        EXPECT_LT(c.x, 1920.f * 0.3f) << n;
        EXPECT_LT(c.y, 1080.f * 0.5f) << n;
    }
    EXPECT_GT(Centre("Pause").y, 1080.f * 0.85f);
}

TEST_F(Controls, HoldButtonsPressTheirVirtualButtonsWhileHeld) {
    Screen::SetSize(1920, 1080);
    Load();
    for (const char* name : {"Left", "Right", "Thermal"}) {
        const glm::vec2 at = Centre(name);
        Touch(at);
        EXPECT_TRUE(Input::GetButton(name)) << name;
        Lift(at);
        engine.RunFrames(1); // the down edge of a short press is still read in the frame of the lift
        EXPECT_FALSE(Input::GetButton(name)) << name;
    }
}

// Unlike the hold buttons, this one latches: the first tap leaves Aim pressed after the finger has
// gone, and the second releases it.
TEST_F(Controls, TheScopeButtonRaisesAndLowersTheAim) {
    Screen::SetSize(1920, 1080);
    Load();
    const glm::vec2 at = Centre("Aim");
    Touch(at);
    Lift(at);
    EXPECT_TRUE(Input::GetButton("Aim"));
    Touch(at);
    Lift(at);
    EXPECT_FALSE(Input::GetButton("Aim"));
}

TEST_F(Controls, DragsLookEverywhereButOnTheDial) {
    Screen::SetSize(1920, 1080);
    Load();
    const glm::vec2 open{900.f, 700.f};
    Touch(open);
    UISystem::Current()->PointerMove(0, open + glm::vec2(60.f, 0.f));
    engine.RunFrames(1);
    EXPECT_TRUE(UITouch::isTouch);
    Lift(open + glm::vec2(60.f, 0.f));

    ui->SetScope(0, true); // the dial is there through the scope
    engine.RunFrames(1);
    const float before = slider->rotY;
    const glm::vec2 dial = Centre("ZoomSlider");
    Touch(dial);
    UISystem::Current()->PointerMove(0, dial - glm::vec2(0.f, 40.f));
    engine.RunFrames(1);
    // The dial keeps the drag to itself; otherwise zooming would also turn the view.
    EXPECT_FALSE(UITouch::isTouch);
    EXPECT_LT(slider->rotY, before); // dragging down zooms in
    Lift(dial - glm::vec2(0.f, 40.f));
}

TEST_F(Controls, TheClipShowsFromTheFirstFrameOfPlay) {
    Load(); // plays one frame after the play button
    auto* gun = GameObject::FindObjectOfType<genericShooter>();
    ASSERT_NE(gun, nullptr);
    char want[32];
    // Both numbers are the clip size because a rifle starts with a full clip; the text must be
    // there before any shot or reload refreshes it.
    std::snprintf(want, sizeof want, "%02d / %02d", gun->clipSize, gun->clipSize);
    EXPECT_EQ(ui->ammoText->text(), want);
}

// The dial's + and - step the zoom a whole magnification at a time, within the zoom upgrade;
// a mark that can do nothing more says so by fading.
TEST_F(Controls, TheZoomMarksStepWithinTheUpgrade) {
    Screen::SetSize(1920, 1080);
    controller->SetZoomlvl(3); // opens up to 6x
    Load();
    ui->SetScope(0, true);
    engine.RunFrames(1);
    auto press = [&](const char* mark) {
        const glm::vec2 at = Centre(mark);
        Touch(at);
        Lift(at);
    };
    // The dial starts at its widest, 4x. Three presses of + then read 5, 6 and 6, the last one
    // stopped by the upgrade.
    EXPECT_FLOAT_EQ(slider->Magnification(), 4.f);
    EXPECT_FLOAT_EQ(slider->zoomOutMark->alpha(), 0.35f) << "at the widest the - mark has nothing to do";
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        press("ZoomIn");
        seen.push_back(slider->Magnification());
    }
    EXPECT_NEAR(seen[0], 5.f, 1e-3f);
    EXPECT_NEAR(seen[1], 6.f, 1e-3f);
    EXPECT_NEAR(seen[2], 6.f, 1e-3f) << "the upgrade's limit";
    EXPECT_FLOAT_EQ(slider->zoomInMark->alpha(), 0.35f);
    // The controller's zoom value has to follow the dial's field of view, not its magnification.
    EXPECT_NEAR(gc->zoomValue, slider->FieldOfView(), 1e-4f);
    press("ZoomOut");
    EXPECT_NEAR(slider->Magnification(), 5.f, 1e-3f);
    EXPECT_FLOAT_EQ(slider->zoomInMark->alpha(), 1.f);
    EXPECT_FLOAT_EQ(slider->zoomOutMark->alpha(), 1.f);
}

TEST_F(Controls, TheThermalButtonShowsWhetherThermalViewIsOn) {
    Screen::SetSize(1920, 1080);
    Load();
    // The float overload sets the infrared time; switching the view is the bool overload's work.
    gc->SetThermal(30.f); // a rifle with infrared time
    const glm::vec2 at = Centre("Thermal");
    // Each tap flips the view, so three taps give on, off, on.
    for (bool on : {true, false, true}) {
        Touch(at);
        Lift(at);
        engine.RunFrames(1);
        EXPECT_EQ(gc->isThermal, on);
        EXPECT_EQ(ui->thermalSelector->gameObject().activeSelf(), on);
    }
}

} // namespace
} // namespace qm::test

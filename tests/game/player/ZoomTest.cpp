#include "game/mission/HudFixture.h"

#include <climits>

#include <engine/input/Input.h>
#include <engine/prefs/PrefStore.h>
#include <engine/ui/PointerEventData.h>
#include <game/data/Controller.h>

namespace qm::test {
namespace {

class Zoom : public HudFixture {
protected:
    /// The mission with the scope up: the dial comes with it.
    void Load() {
        HudFixture::Load();
        ui->SetScope(0, true);
        engine.RunFrames(1);
    }
    void Drag(float dy, int events = 1) {
        PointerEventData e;
        e.delta = {0.f, dy};
        for (int i = 0; i < events; ++i) slider->OnDrag(e);
    }
    void ZoomTo(float dist) {
        slider->StartSequence(slider->AutoZoomSteps(dist));
        Run(4.f);
    }
};

TEST_F(Zoom, DialStartsWideAndMapsToFieldOfViewAndText) {
    Load();
    EXPECT_FLOAT_EQ(slider->Magnification(), 4.f);
    EXPECT_FLOAT_EQ(gc->zoomValue, 27.f);
    EXPECT_EQ(slider->zoomX->text(), "04.00");
    slider->rotY = slider->minLimit;
    slider->SetData();
    EXPECT_FLOAT_EQ(gc->zoomValue, 7.f);
    EXPECT_EQ(slider->zoomX->text(), "12.00");
}

TEST_F(Zoom, TheLimitLetsAtMostOneDragEventPastIt) {
    controller->SetZoomlvl(1);
    Load();
    Drag(-10.f);
    const float once = slider->Magnification();
    EXPECT_GT(once, 4.f);
    Drag(-10.f, 20);
    EXPECT_FLOAT_EQ(slider->Magnification(), once);
    Drag(+5.f); // back toward 4 always works
    EXPECT_LT(slider->Magnification(), once);
    Drag(+400.f);
    EXPECT_FLOAT_EQ(slider->Magnification(), 4.f); // held at the widest
}

TEST_F(Zoom, TheWheelOverTheDialZoomsWithinTheSameLimit) {
    controller->SetZoomlvl(1);
    Load();
    PointerEventData e;
    e.scrollDelta = {0.f, 1.f}; // away from the player: in
    slider->OnScroll(e);
    const float once = slider->Magnification();
    EXPECT_GT(once, 4.f);
    for (int i = 0; i < 20; ++i) slider->OnScroll(e);
    EXPECT_LE(slider->Magnification(), static_cast<float>(1 + 3) + 1.5f) << "held near the upgrade's limit";
    e.scrollDelta = {0.f, -40.f};
    slider->OnScroll(e);
    EXPECT_FLOAT_EQ(slider->Magnification(), 4.f); // back to the widest, and no further
}

TEST_F(Zoom, HighUpgradesReachTheNarrowestEnd) {
    controller->SetZoomlvl(9);
    Load();
    Drag(-10.f, 200);
    EXPECT_FLOAT_EQ(slider->Magnification(), 12.f);
    EXPECT_FLOAT_EQ(slider->rotY, slider->minLimit);
}

TEST_F(Zoom, AnyStoredZoomLevelLimitsDragAndWheelWithoutOverflow) {
    // A huge level opens the whole dial; nothing below 1 closes it below the first upgrade.
    struct Case {
        int stored;
        float least, most; // where the dial must end after zooming in as far as it goes
    };
    for (const Case c : {Case{INT_MAX, 12.f, 12.f}, Case{INT_MIN, 4.f, 4.f + 1.5f}, Case{0, 4.f, 4.f + 1.5f}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("QuillmoorZoomlvl", c.stored);
        Load();
        Drag(-10.f, 200);
        PointerEventData wheel;
        wheel.scrollDelta = {0.f, 1.f};
        for (int i = 0; i < 40; ++i) slider->OnScroll(wheel);
        EXPECT_GT(slider->Magnification(), 4.f);
        EXPECT_GE(slider->Magnification(), c.least);
        EXPECT_LE(slider->Magnification(), c.most);
    }
}

TEST_F(Zoom, AutomaticZoomStopsAtTheAnimalsDistance) {
    struct Case {
        int level;
        float distance;
        float magnification;
    };
    for (Case c : {Case{10, 80.f, 10.f}, Case{3, 80.f, 5.f}}) {
        controller->SetZoomlvl(c.level);
        Load(); // a fresh mission each time
        ASSERT_EQ(gc->slider.get(), slider);
        // The shot ray caps the distance at ten metres per zoom level before asking.
        gc->slider->AutoZoomIn(std::min(c.distance, 10.f * static_cast<float>(c.level)));
        engine.RunFrames(240);
        EXPECT_GE(slider->Magnification(), c.magnification) << c.level;
        EXPECT_LT(slider->Magnification(), c.magnification + 0.05f) << c.level;
    }
}

TEST_F(Zoom, AutomaticZoomNeverPassesTheNarrowestEnd) {
    controller->SetZoomlvl(40);
    Load();
    SequenceHandle h = slider->StartSequence(slider->AutoZoomSteps(400.f));
    Run(6.f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FLOAT_EQ(slider->rotY, slider->minLimit);
    EXPECT_FLOAT_EQ(gc->zoomValue, 7.f);
}

TEST_F(Zoom, AutomaticZoomBuzzesOnlyWhileAiming) {
    Load();
    StandInPlatform& platform = MakePlatform();
    ZoomTo(30.f);
    EXPECT_EQ(platform.vibrator().History().size(), 0u);
    slider->rotY = slider->maxLimit;
    slider->SetData();
    Input::Get().Press("Aim");
    ZoomTo(30.f);
    EXPECT_GT(platform.vibrator().History().size(), 0u);
    EXPECT_EQ(platform.vibrator().History().front().pattern, std::vector<std::int64_t>{30});
}


TEST_F(Zoom, TheShouldersStepOneMagnificationWithinTheLimit) {
    controller->SetZoomlvl(2); // the limit is 5
    Load();
    auto tap = [this](const char* button) {
        Input::Get().Press(button);
        engine.RunFrames(1);
        Input::Get().Release(button);
        engine.RunFrames(1);
    };
    tap("ZoomIn");
    EXPECT_FLOAT_EQ(slider->Magnification(), 5.f);
    tap("ZoomIn"); // at the limit: one step may go past it, as a drag's event may
    EXPECT_FLOAT_EQ(slider->Magnification(), 6.f);
    tap("ZoomIn");
    EXPECT_FLOAT_EQ(slider->Magnification(), 6.f);
    tap("ZoomOut");
    tap("ZoomOut");
    tap("ZoomOut");
    EXPECT_FLOAT_EQ(slider->Magnification(), 4.f) << "held at the widest";
}

} // namespace
} // namespace qm::test

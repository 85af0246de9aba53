// Pictures of the first two missions' lessons in a real window, one per lit control, for
// looking at: runs only when QM_LESSON_SHOTS names a folder and a display is there
// (scripts/with-display); QM_LESSON_SIZE (WxH, default 1280x720) sets the window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <engine/input/Input.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/player/GameplayTutorial.h>
#include <game/player/SliderDrag.h>

#include "game/mission/HudPictures.h"

namespace qm::test {
namespace {

class LessonPictures : public HudPictures {
protected:
    /// Opens the window on mission 0:level and presses the intro's play; false when skipped.
    bool Open(int level) {
        const char* folder = std::getenv("QM_LESSON_SHOTS");
        if (!folder) return false;
        WindowDesc d;
        d.resizable = false;
        if (const char* size = std::getenv("QM_LESSON_SIZE")) std::sscanf(size, "%dx%d", &d.width, &d.height);
        size_ = std::to_string(d.width) + "x" + std::to_string(d.height);
        if (!Start(d, folder, 0, level)) return false;
        engine.RunFrames(240);
        gc = GameController::Instance();
        auto* intro = gc ? dynamic_cast<StartCamera*>(gc->startCamera.get()) : nullptr;
        if (!intro) return false;
        intro->OnPlay();
        return true;
    }
    void Shot(const std::string& name, int frames) { HudPictures::Shot((name + "-" + size_ + ".png").c_str(), frames); }

    GameController* gc = nullptr;
    std::string size_;
};

TEST_F(LessonPictures, FirstMissionAimThenFire) {
    if (!Open(0)) GTEST_SKIP() << "QM_LESSON_SHOTS not set, or no display";
    Shot("lesson1-aim", 150);
    Input::Get().Press("Aim");
    Shot("lesson1-fire", 150);
}

TEST_F(LessonPictures, SecondMissionAimHeatZoomAndTheCrosshair) {
    if (!Open(1)) GTEST_SKIP() << "QM_LESSON_SHOTS not set, or no display";
    Shot("lesson2-aim", 150);
    Input::Get().Press("Aim");
    Shot("lesson2-heat", 150);
    gc->SetThermal(true);
    Shot("lesson2-zoom", 60);
    auto* dial = dynamic_cast<SliderDrag*>(gc->slider.get());
    ASSERT_NE(dial, nullptr);
    dial->rotY = dial->minLimit;
    dial->SetData();
    Shot("lesson2-last", 90);
    if (auto* lesson = GameObject::FindObjectOfType<GameplayTutorial>()) std::printf("lit last: %s\n", lesson->highlighted().c_str());
}

} // namespace
} // namespace qm::test

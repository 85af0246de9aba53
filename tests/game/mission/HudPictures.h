#pragma once
// A mission in a real window, stepped by fixed frames, saving pictures to a folder: for the
// picture runs that are looked at and compared between two builds.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Random.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"

namespace qm::test {

// A mission in a window, stepped by fixed frames from a fixed seed, so two runs of
// one build draw the same pixels.
class HudPictures : public GameWorld {
protected:
    ~HudPictures() override {
        if (!renderer_) return;
        engine.scenes().Shutdown(); // the GL objects go before the window's context
        engine.RemoveSystem(renderer_.get());
        renderer_.reset();
    }

    /// Opens the window and starts mission mode:level; false when no window opens.
    bool Start(WindowDesc desc, const std::string& folder, int mode = 0, int level = 0) {
        desc.vsync = false;
        window_ = Window::Open(desc);
        if (!window_) return false;
        folder_ = folder;
        Random::InitState(7);
        renderer_ = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window_));
        engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        engine.AddSystem(renderer_.get());
        EXPECT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
        EXPECT_TRUE(GameScenes::StartMission(engine.scenes(), mode, level));
        return true;
    }
    /// Runs frames of 1/60 s and saves the picture as name in the folder.
    void Shot(const char* name, int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(renderer_->SaveScreenshot(folder_ + "/" + name));
    }

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::string folder_;
};

} // namespace qm::test

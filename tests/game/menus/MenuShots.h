#pragma once
// A real window over the menu for pictures: opens it at a size, waits until the menu takes
// input, runs frames and saves named screenshots "<dir>/<prefix><name>_<W>x<H>.png"; the
// scenes and the renderer go before the window does.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/GameScenes.h>

namespace qm::test {

class MenuShots {
public:
    /// beforeOpen runs once the window is there, before the menu opens (profile values the
    /// menu reads as it starts).
    MenuShots(Engine& engine, int width, int height, std::string dir, std::string prefix,
              const std::function<void()>& beforeOpen = {})
        : engine_(engine), dir_(std::move(dir)), prefix_(std::move(prefix)),
          size_(std::to_string(width) + "x" + std::to_string(height)) {
        WindowDesc d;
        d.width = width;
        d.height = height;
        d.vsync = false;
        window_ = Window::Open(d);
        if (!window_) return;
        renderer_ = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window_));
        engine_.AddSystem(renderer_.get());
        if (beforeOpen) beforeOpen();
        if (!GameScenes::OpenMenu(engine_.scenes())) return;
        for (int i = 0; i < 600 && !UIScreenHandler::TakesInput(); ++i) Run(1);
    }
    ~MenuShots() {
        if (!renderer_) return;
        engine_.scenes().Shutdown(); // the GL objects go before the window's context
        engine_.RemoveSystem(renderer_.get());
    }
    MenuShots(const MenuShots&) = delete;
    MenuShots& operator=(const MenuShots&) = delete;

    /// A window could be opened (there is a display).
    bool opened() const { return renderer_ != nullptr; }
    /// The menu is up and takes input.
    bool ready() const { return renderer_ && UIScreenHandler::TakesInput(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Frame(1.0 / 60.0);
    }
    /// Runs frames, then saves the picture.
    void Shot(const std::string& name, int frames) {
        Run(frames);
        EXPECT_TRUE(renderer_->SaveScreenshot(dir_ + "/" + prefix_ + name + "_" + size_ + ".png"));
    }

private:
    Engine& engine_;
    std::string dir_, prefix_, size_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace qm::test

/*
 * Sets up an engine, interface system, loaded scene and canvas for each test, with helpers that
 * make boxes and play pointer input. SetUp goes in order: screen size, interface system, scene,
 * then the canvas whose rect becomes the root. Tap and Drag each end by running one frame.
 */
#pragma once
// An engine with the interface system and one canvas on a 1920 x 1080 screen (scale 1).

#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>

namespace qm::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        ui = engine.Own<UISystem>();
        engine.scenes().Register("UI", [](Scene&) {});
        scene = engine.scenes().LoadScene("UI");
        auto* c = scene->Create("Canvas");
        canvas = Canvas::AddTo(*c);
        root = c->GetComponent<RectTransform>();
    }
    // The screen size is static and would carry over to the next test, unlike the engine, which
    // goes with the fixture.
    void TearDown() override { Screen::SetSize(1280, 720); }

    /// A child rect with an Image, placed by its centre in canvas units.
    RectTransform* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, RectTransform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : root);
        rt->Place({0, 0}, size, centre);
        rt->gameObject().AddComponent<Image>();
        return rt;
    }
    void Tap(glm::vec2 p, int id = -1) {
        ui->PointerDown(id, p);
        ui->PointerUp(id, p);
        engine.RunFrames(1);
    }
    void Drag(int id, glm::vec2 from, glm::vec2 to, int steps = 5) {
        ui->PointerDown(id, from);
        // Five steps stop at 1/5, 2/5 and so on up to the full distance, so the release adds no
        // movement.
        for (int i = 1; i <= steps; ++i) ui->PointerMove(id, from + (to - from) * (float(i) / steps));
        ui->PointerUp(id, to);
        engine.RunFrames(1);
    }

    Engine engine;
    UISystem* ui = nullptr;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

} // namespace qm::test

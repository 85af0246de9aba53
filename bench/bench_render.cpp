// Frame time of a 3D scene of 2,000 meshes under a full interface, at 1280 x 720 in a real
// window (run it through scripts/with-display; Mesa's software renderer stands in for a GPU).
// The meshes: boxes (12 triangles), spheres (96), cylinders (48) and cones (36) in eight
// materials, on a 64 x 64 ground with fog and sky; the interface: four masked panels of ten
// cards, each with an icon, a rich text, a bar and a radial gauge. Arguments: quality level,
// what is drawn (1 the scene, 2 the interface, 3 both), and whether the sun casts shadows
// (every mesh then casts). A frame ends with glFinish and a swap, so the time is the whole
// frame, not just its submission.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>

namespace {

using namespace qm;

void BuildWorld(Scene& s, bool shadows) {
    RenderSettings::fog = true;
    auto* cam = s.Create("Camera");
    cam->transform().SetPosition({0, 12, -40});
    cam->transform().LookAt({0, 0, 20});
    cam->AddComponent<Camera>();
    auto* sun = s.Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = shadows ? LightShadows::Soft : LightShadows::None;
    s.Create("Ground")->AddComponent<MeshRenderer>(MeshBuilder::Grid(64, 64, 200, 200), Material::Create("Standard", Color::Hex(0x5E8C3A)));
    std::shared_ptr<Mesh> meshes[] = {MeshBuilder::Box(), MeshBuilder::Sphere(0.5f, 8, 6), MeshBuilder::Cylinder(0.4f, 1.5f, 12),
                                      MeshBuilder::Cone(0.6f, 1.4f, 12)};
    std::shared_ptr<Material> mats[8];
    for (int i = 0; i < 8; ++i) mats[i] = Material::Create("Standard", Color(0.3f + 0.08f * i, 0.5f, 0.9f - 0.1f * i));
    for (int i = 0; i < 2000; ++i) {
        auto* o = s.Create("Thing");
        const int x = i % 50, z = i / 50;
        o->transform().SetPosition({(x - 25) * 2.2f, 0.7f, z * 2.2f - 10});
        o->AddComponent<MeshRenderer>(meshes[i % 4], mats[(i / 4) % 8]);
    }
}

void BuildInterface(Scene& s) {
    auto* c = s.Create("Canvas");
    Canvas::AddTo(*c);
    auto* root = c->GetComponent<RectTransform>();
    auto panel = SpriteFactory::RoundedRect(24);
    // A HUD-like layout: top bar, side panels, a grid of cards with texts and icons, gauges.
    for (int i = 0; i < 4; ++i) {
        RectTransform* p = RectTransform::Create("Panel", root);
        p->Place({0.125f + 0.25f * i, 0.5f}, {440, 900});
        auto* img = p->gameObject().AddComponent<Image>();
        img->SetSprite(panel);
        img->type = ImageType::Sliced;
        img->SetColor(Color::Hex(0x1C2833).WithAlpha(0.8f));
        p->gameObject().AddComponent<RectMask2D>();
        for (int k = 0; k < 10; ++k) {
            RectTransform* card = RectTransform::Create("Card", p);
            card->Place({0.5f, 1}, {400, 76}, {0, -50.f - k * 84.f});
            auto* ci = card->gameObject().AddComponent<Image>();
            ci->SetSprite(panel);
            ci->type = ImageType::Sliced;
            ci->SetColor(Color::Hex(0x34495E));
            card->gameObject().AddComponent<Button>();
            RectTransform* icon = RectTransform::Create("Icon", card);
            icon->Place({0, 0.5f}, {56, 56}, {40, 0});
            icon->gameObject().AddComponent<Image>()->SetSprite(SpriteFactory::Icon(IconShape(k % 12)));
            RectTransform* label = RectTransform::Create("Label", card);
            label->Place({0, 0.5f}, {300, 60}, {230, 0});
            auto* t = label->gameObject().AddComponent<Text>();
            t->SetText("Item " + std::to_string(i * 10 + k) + " <color=#FFD54F>1,250</color> Cash");
            t->fontSize = 28;
            t->alignment = TextAnchor::MiddleLeft;
            RectTransform* bar = RectTransform::Create("Bar", card);
            bar->Place({1, 0.5f}, {60, 12}, {-40, -20});
            auto* b = bar->gameObject().AddComponent<Image>();
            b->type = ImageType::Filled;
            b->SetFillAmount(0.1f * k);
            RectTransform* ring = RectTransform::Create("Ring", card);
            ring->Place({1, 0.5f}, {40, 40}, {-40, 10});
            auto* r = ring->gameObject().AddComponent<Image>();
            r->SetSprite(SpriteFactory::Ring());
            r->type = ImageType::Filled;
            r->fillMethod = FillMethod::Radial360;
            r->SetFillAmount(0.6f);
        }
    }
}

void BM_Frame2000MeshesAndInterface(benchmark::State& state) {
    Log::SetConsole(false);
    WindowDesc d;
    d.width = 1280;
    d.height = 720;
    d.vsync = false;
    auto window = Window::Open(d);
    if (!window) {
        state.SkipWithError("no display: run through scripts/with-display");
        return;
    }
    auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
    {
        Engine engine;
        engine.AddSystem(renderer.get());
        engine.Own<UISystem>();
        const int parts = int(state.range(1)); // 1 the 3D scene, 2 the interface, 3 both
        const bool shadows = state.range(2) != 0; // every mesh casting the sun's shadow
        engine.scenes().Register("Bench", [parts, shadows](Scene& s) {
            if (parts & 1) BuildWorld(s, shadows);
            if (parts & 2) BuildInterface(s);
        });
        engine.scenes().LoadScene("Bench");
        QualitySettings::SetQualityLevel(int(state.range(0)));
        for (int i = 0; i < 5; ++i) { // warm up: uploads, glyphs, programs
            engine.Frame(1.0 / 60);
            window->SwapBuffers();
        }
        // Where the frame goes: our update and submission (with the driver's vertex work),
        // the driver finishing the picture, and presenting it.
        using Clock = std::chrono::steady_clock;
        double submit = 0, finish = 0, present = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            engine.Frame(1.0 / 60);
            const auto t1 = Clock::now();
            glFinish();
            const auto t2 = Clock::now();
            window->SwapBuffers();
            const auto t3 = Clock::now();
            submit += std::chrono::duration<double, std::milli>(t1 - t0).count();
            finish += std::chrono::duration<double, std::milli>(t2 - t1).count();
            present += std::chrono::duration<double, std::milli>(t3 - t2).count();
        }
        const double n = std::max<double>(1, double(state.iterations()));
        state.counters["submitMs"] = submit / n;
        state.counters["finishMs"] = finish / n;
        state.counters["presentMs"] = present / n;
        const auto& st = renderer->stats();
        state.counters["meshDraws"] = st.cameras.empty() ? 0 : st.cameras[0].drawCalls;
        state.counters["culled"] = st.cameras.empty() ? 0 : st.cameras[0].culled;
        state.counters["spriteRuns"] = st.spriteCommands;
        state.counters["shadowCasters"] = st.shadowCasters;
        engine.RemoveSystem(renderer.get());
    }
    QualitySettings::SetQualityLevel(0);
    renderer.reset();
}
BENCHMARK(BM_Frame2000MeshesAndInterface)
    ->Args({0, 3, 0})
    ->Args({2, 3, 0})
    ->Args({0, 1, 0})
    ->Args({0, 2, 0})
    ->Args({0, 3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();

/*
 * Builds the demo in two steps: first a lit, foggy landscape of simple shapes, then a canvas of
 * controls loaded from a layout. The controls are looked up by name and given their listeners or
 * components; one that is missing is skipped. From then on the motion comes from per-frame
 * updates, clicks and drags. The listeners hold plain pointers into the canvas, so those controls
 * have to live as long as the buttons that call them.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/RenderSettings.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Log.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/scenes/ScreenLayouts.h>

namespace qm::app {
namespace {

// Turns its object slowly, so a running demo shows it is live.
class Spinner : public Component {
public:
    float degreesPerSecond = 30.f;
    // Scaling by the frame time keeps the speed independent of the frame rate: 30 degrees a second
    // is a full turn in 12 seconds.
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Each call makes its own material but takes only a share of the mesh, so several objects can draw
// one mesh. The caller uses the returned object to add a scale or a component.
GameObject* Shape(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Color c, glm::vec3 pos) {
    auto* o = s.Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create("Standard", c));
    return o;
}

void BuildWorld(Scene& s) {
    // Reset comes first, or it would undo the values set below.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xB8C8D8);
    RenderSettings::fogStartDistance = 15.f;
    RenderSettings::fogEndDistance = 90.f;
    RenderSettings::ambientLight = Color(0.38f, 0.42f, 0.5f);

    auto* cam = s.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({-5.f, 3.2f, -9.5f});
    cam->transform().LookAt({-3.6f, 1.f, 2.f}); // the panel covers the left, so the shapes sit right of centre
    cam->AddComponent<Camera>()->SetFieldOfView(55.f);

    auto* sun = s.Create("Sun");
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;
    light->shadows = LightShadows::Soft;

    // Waves of at most 0.6 up or down, plus a slope that begins at z = 20. The slope starts from
    // zero, so there is no step; at z = 40 it adds 20 * 0.08 = 1.6.
    auto ground = MeshBuilder::Grid(60, 60, 120.f, 120.f, [](float x, float z) {
        return 0.6f * std::sin(x * 0.15f) * std::cos(z * 0.12f) + (z > 20 ? (z - 20) * 0.08f : 0.f);
    });
    Shape(s, "Ground", ground, Color::Hex(0x5E8C3A), {0, 0, 0});

    auto box = MeshBuilder::Box();
    auto sphere = MeshBuilder::Sphere();
    Shape(s, "Crate", box, Color::Hex(0xB07A42), {-3.f, 0.9f, 2.f})->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto* spin = Shape(s, "Spinning Crate", box, Color::Hex(0xD9A441), {3.2f, 1.1f, 3.f});
    spin->AddComponent<Spinner>();
    Shape(s, "Ball", sphere, Color::Hex(0xC0392B), {0.f, 0.9f, 1.f})->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Shape(s, "Blue Ball", sphere, Color::Hex(0x2E86C1), {-1.5f, 0.6f, 5.f});
    Shape(s, "Post", MeshBuilder::Cylinder(0.25f, 3.f), Color::Hex(0x7F8C8D), {5.5f, 1.5f, 6.f});
    Shape(s, "Cone", MeshBuilder::Cone(0.7f, 1.6f), Color::Hex(0x8E44AD), {-5.5f, 0.9f, 6.f});
    Shape(s, "Capsule", MeshBuilder::Capsule(0.4f, 1.8f), Color::Hex(0x16A085), {1.8f, 1.1f, 7.f});
    // Trees fading into the fog show its depth.
    auto trunk = MeshBuilder::Cylinder(0.2f, 2.f, 10);
    auto crown = MeshBuilder::Cone(1.2f, 3.f, 12);
    for (int i = 0; i < 24; ++i) {
        // Three rows of eight: i % 8 is the column and the whole-number division i / 8 the row.
        // Each row lies 14 deeper and 2 further along x. Tree 0 stands at x = -30, z = 12, tree 23
        // at x = 33.5, z = 40.
        const float x = -30.f + float(i % 8) * 8.5f + float(i / 8) * 2.f, z = 12.f + float(i / 8) * 14.f;
        Shape(s, "Trunk", trunk, Color::Hex(0x6E4B2A), {x, 1.f, z});
        Shape(s, "Crown", crown, Color::Hex(0x2D6A2E), {x, 3.4f, z});
    }
    auto* sparks = s.Create("Fountain");
    sparks->transform().SetPosition({-3.f, 1.8f, 2.f});
    sparks->transform().SetEulerAngles({-90.f, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->startSpeed = 4;
    ps->gravityModifier = 0.6f;
    ps->startLifetime = 1.4f;
    ps->startColor = Color::Hex(0xFFD54F);
    // Zero alpha at the end lets a spark fade out instead of vanishing.
    ps->endColor = Color::Hex(0xFF5722).WithAlpha(0);
}


// Fills that move, so the gauges can be seen working.
class Gauges : public Component {
public:
    Ref<Image> bar, ring, column;
    void Update() override {
        const float t = Time::time();
        if (Image* i = bar.get()) i->SetFillAmount(0.5f + 0.5f * std::sin(t * 0.8f));
        // A sawtooth that starts again every 4 seconds; the added 0.05 keeps the ring from being
        // empty.
        if (Image* i = ring.get()) i->SetFillAmount(std::fmod(t * 0.25f, 1.f) + 0.05f);
        if (Image* i = column.get()) i->SetFillAmount(0.5f + 0.45f * std::cos(t * 1.3f));
    }
};

// A knob that follows the finger inside its parent.
class Knob : public Component, public IDragHandler {
public:
    void OnDrag(PointerEventData& e) override {
        auto* rt = GetComponent<RectTransform>();
        // The drag is divided by the canvas scale to get canvas units: at a factor of 2, a drag of
        // 30 moves the knob by 15.
        const float k = rt->canvas() ? rt->canvas()->scaleFactor() : 1.f;
        const Rect area = rt->parentRect();
        glm::vec2 p = rt->anchoredPosition() + e.delta / k;
        // Keeps the knob's position 40 units inside either edge. std::clamp needs its low bound no
        // higher than its high one, so the parent must be at least 80 wide.
        p.x = std::clamp(p.x, area.x + 40.f, area.xMax() - 40.f);
        rt->SetAnchoredPosition({p.x, rt->anchoredPosition().y});
    }
};

// The panel is content/ui/demo.xml; here are only what its controls do.
void BuildPanel(Scene& s) {
    std::string error;
    auto layout = ScreenLayouts::Load("demo", error);
    // Without a layout there is no panel, but the 3D world stays as built.
    if (!layout) {
        Log::Error("interface demo: " + error);
        return;
    }
    UIView view = layout->BuildCanvas(s);
    GameObject* canvasObject = view.rootObject();
    // A 1200 Hz tone that dies away fast: at 0.06 s, exp(-3.6) leaves under 3% of it, so the clip
    // does not end abruptly.
    auto clickClip = AudioClip::Synthesize("click", 0.06f, 48000, [](float t) {
        return 0.4f * std::sin(6.2831853f * 1200.f * t) * std::exp(-t * 60.f);
    });
    auto* speaker = canvasObject->AddComponent<AudioSource>();
    speaker->playOnAwake = false;

    Text* counter = view.Get<Text>("Counter");
    // The count must outlive this function, so the listener holds a share of it; copies of the
    // listener count together.
    auto clicks = std::make_shared<int>(0);
    if (Button* clickMe = view.Get<Button>("ClickButton"); clickMe && counter) {
        clickMe->onClick.AddListener([counter, clicks, speaker, clickClip] {
            ++*clicks;
            // Pads to two digits: 7 shows as "07", 12 as "12".
            counter->SetText("Clicks: " + std::string(*clicks < 10 ? "0" : "") + std::to_string(*clicks));
            speaker->PlayOneShot(clickClip);
        });
    }
    auto* iconGroup = view.Get<CanvasGroup>("Icons");
    if (Button* fade = view.Get<Button>("FadeButton"); fade && iconGroup) {
        // The test at 0.5 lies well between the two values it switches, so it needs no exact
        // comparison of floats.
        fade->onClick.AddListener([iconGroup] { iconGroup->SetAlpha(iconGroup->alpha() > 0.5f ? 0.25f : 1.f); });
    }

    auto* gauges = canvasObject->AddComponent<Gauges>();
    gauges->bar = view.Get<Image>("BarFill");
    gauges->ring = view.Get<Image>("RingBack/Ring");
    gauges->column = view.Get<Image>("Column");
    if (GameObject* knob = view.Object("Knob")) knob->AddComponent<Knob>();

    // Twelve rows from the layout's template, in two shades.
    if (RectTransform* content = view.Find("ScrollView/Content")) {
        for (int i = 0; i < 12; ++i) {
            UIView row = layout->Instantiate("Row", *content);
            if (!row.root()) break;
            // Rows go down in steps of 64: the first at -40, the twelfth at -40 - 11 * 64 = -744.
            row.root()->SetAnchoredPosition({0, -40.f - i * 64.f});
            // Every second row is recoloured; this relies on an Image on the template's root.
            if (i % 2) row.root()->gameObject().GetComponent<Image>()->SetColor(Color::Hex(0x2B3A4A));
            if (Text* label = row.Get<Text>("Label"))
                label->SetText("Row " + std::to_string(i + 1) + (i == 0 ? "  <color=#FFD54F><b>drag to scroll</b></color>" : ""));
        }
    }
    if (!view.ok()) Log::Error("interface demo: " + view.error());
    // Switched on last, once the listeners, gauges and rows are in place.
    canvasObject->SetActive(true);
}

} // namespace

void BuildDemoScene(Scene& scene) {
    BuildWorld(scene);
    BuildPanel(scene);
}

} // namespace qm::app

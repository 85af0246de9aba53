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
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/ContentSizeFitter.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>

namespace qm::app {
namespace {

// Turns its object slowly, so a running demo shows it is live.
class Spinner : public Component {
public:
    float degreesPerSecond = 30.f;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

GameObject* Shape(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Color c, glm::vec3 pos) {
    auto* o = s.Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create("Standard", c));
    return o;
}

void BuildWorld(Scene& s) {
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
    ps->endColor = Color::Hex(0xFF5722).WithAlpha(0);
}


// Fills that move, so the gauges can be seen working.
class Gauges : public Component {
public:
    Ref<Image> bar, ring, column;
    void Update() override {
        const float t = Time::time();
        if (Image* i = bar.get()) i->SetFillAmount(0.5f + 0.5f * std::sin(t * 0.8f));
        if (Image* i = ring.get()) i->SetFillAmount(std::fmod(t * 0.25f, 1.f) + 0.05f);
        if (Image* i = column.get()) i->SetFillAmount(0.5f + 0.45f * std::cos(t * 1.3f));
    }
};

// A knob that follows the finger inside its parent.
class Knob : public Component, public IDragHandler {
public:
    void OnDrag(PointerEventData& e) override {
        auto* rt = GetComponent<RectTransform>();
        const float k = rt->canvas() ? rt->canvas()->scaleFactor() : 1.f;
        const Rect area = rt->parentRect();
        glm::vec2 p = rt->anchoredPosition() + e.delta / k;
        p.x = std::clamp(p.x, area.x + 40.f, area.xMax() - 40.f);
        rt->SetAnchoredPosition({p.x, rt->anchoredPosition().y});
    }
};

const Color kInk = Color::Hex(0xF4F1E8);
const Color kAccent = Color::Hex(0xE8A33D);

RectTransform* Node(const char* name, RectTransform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos,
                    glm::vec2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, size, pos, pivot);
    return rt;
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Sprite> sprite, Color c, ImageType type = ImageType::Simple) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->type = type;
    return img;
}

Text* AddText(RectTransform* rt, const std::string& s, int size, TextAnchor align, FontStyle style = FontStyle::Normal,
              Color c = kInk) {
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = style;
    t->SetColor(c);
    return t;
}

Button* MakeButton(RectTransform* parent, const char* name, const std::string& label, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 pos, Color c) {
    RectTransform* rt = Node(name, parent, anchor, size, pos);
    AddImage(rt, SpriteFactory::RoundedRect(22), c, ImageType::Sliced);
    auto* b = rt->gameObject().AddComponent<Button>();
    RectTransform* txt = RectTransform::Create("Label", rt);
    txt->Stretch();
    AddText(txt, label, 34, TextAnchor::MiddleCenter, FontStyle::Bold);
    return b;
}

void BuildPanel(Scene& s) {
    auto* canvasObject = s.Create("Canvas");
    Canvas::AddTo(*canvasObject);
    auto* root = canvasObject->GetComponent<RectTransform>();
    auto clickClip = AudioClip::Synthesize("click", 0.06f, 48000, [](float t) {
        return 0.4f * std::sin(6.2831853f * 1200.f * t) * std::exp(-t * 60.f);
    });
    auto* speaker = canvasObject->AddComponent<AudioSource>();
    speaker->playOnAwake = false;

    // The panel on the left third; the 3D scene stays in view on the right.
    RectTransform* panel = Node("Panel", root, {0, 0.5f}, {780, 1010}, {30, 0}, {0, 0.5f});
    AddImage(panel, SpriteFactory::GradientPanel(Color::Hex(0x2B3A4A).WithAlpha(0.93f), Color::Hex(0x121A22).WithAlpha(0.93f), 32),
             Color::white(), ImageType::Sliced);
    RectTransform* frame = RectTransform::Create("Frame", panel);
    frame->Stretch();
    AddImage(frame, SpriteFactory::RoundedFrame(32, 3), kAccent.WithAlpha(0.8f), ImageType::Sliced)->raycastTarget = false;

    AddText(Node("Title", panel, {0.5f, 1}, {700, 70}, {0, -50}), "Interface Demo", 52, TextAnchor::MiddleCenter,
            FontStyle::Bold, kAccent);
    AddText(Node("Cash", panel, {0.5f, 1}, {700, 50}, {0, -110}), "You Got <color=\"green\">1000</color> Cash", 36,
            TextAnchor::MiddleCenter);

    // Buttons: a counter, a fade toggle and a disabled one.
    Text* counter = AddText(Node("Counter", panel, {0, 1}, {300, 50}, {400, -190}, {0, 0.5f}), "Clicks: 00", 34,
                            TextAnchor::MiddleLeft);
    Button* clickMe = MakeButton(panel, "ClickButton", "Click me", {0, 1}, {320, 84}, {200, -190}, Color::Hex(0x3D8B5A));
    auto clicks = std::make_shared<int>(0);
    clickMe->onClick.AddListener([counter, clicks, speaker, clickClip] {
        ++*clicks;
        counter->SetText("Clicks: " + std::string(*clicks < 10 ? "0" : "") + std::to_string(*clicks));
        speaker->PlayOneShot(clickClip);
    });
    Button* disabled = MakeButton(panel, "Disabled", "Disabled", {0, 1}, {320, 84}, {200, -290}, Color::Hex(0x5A6B7C));
    disabled->SetInteractable(false);
    Button* fade = MakeButton(panel, "FadeButton", "Fade icons", {0, 1}, {320, 84}, {560, -290}, Color::Hex(0xB5523B));

    // Gauges: horizontal bar, radial ring, vertical column.
    RectTransform* barBack = Node("BarBack", panel, {0, 1}, {460, 40}, {40, -380}, {0, 0.5f});
    AddImage(barBack, SpriteFactory::RoundedRect(16), Color::Hex(0x0B1016), ImageType::Sliced);
    RectTransform* barFill = RectTransform::Create("BarFill", barBack);
    barFill->Stretch(4);
    Image* bar = AddImage(barFill, SpriteFactory::VerticalGradient(Color::Hex(0xF6D365), Color::Hex(0xE8743D)), Color::white(),
                          ImageType::Filled);
    RectTransform* ringBack = Node("RingBack", panel, {0, 1}, {150, 150}, {610, -420});
    AddImage(ringBack, SpriteFactory::Ring(256, 0.22f), Color::white().WithAlpha(0.15f));
    Image* ring = AddImage(Node("Ring", ringBack, {0.5f, 0.5f}, {150, 150}, {0, 0}), SpriteFactory::Ring(256, 0.22f),
                           Color::Hex(0x4FC3F7), ImageType::Filled);
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = Image::kRadialTop;
    RectTransform* colBack = Node("ColumnBack", panel, {0, 1}, {40, 150}, {720, -420});
    AddImage(colBack, SpriteFactory::RoundedRect(12), Color::Hex(0x0B1016), ImageType::Sliced);
    Image* column = AddImage(Node("Column", colBack, {0.5f, 0.5f}, {30, 140}, {0, 0}), nullptr, Color::Hex(0x81C784),
                             ImageType::Filled);
    column->fillMethod = FillMethod::Vertical;
    auto* gauges = canvasObject->AddComponent<Gauges>();
    gauges->bar = bar;
    gauges->ring = ring;
    gauges->column = column;
    AddText(Node("BarLabel", panel, {0, 1}, {460, 40}, {40, -430}, {0, 0.5f}), "Fill: horizontal, radial, vertical", 26,
            TextAnchor::MiddleLeft, FontStyle::Normal, kInk.WithAlpha(0.7f));

    // Icons in a group that the fade button dims.
    RectTransform* icons = Node("Icons", panel, {0, 1}, {700, 90}, {40, -540}, {0, 0.5f});
    auto* iconGroup = icons->gameObject().AddComponent<CanvasGroup>();
    const IconShape shapes[] = {IconShape::Check, IconShape::Cross, IconShape::Star, IconShape::Coin, IconShape::Lock,
                                IconShape::Gear, IconShape::Home, IconShape::Play, IconShape::Pause, IconShape::ArrowRight};
    const Color tints[] = {Color::Hex(0x81C784), Color::Hex(0xE57373), Color::Hex(0xFFD54F), Color::Hex(0xFFB300),
                           kInk, kInk, kInk, Color::Hex(0x4FC3F7), kInk, kAccent};
    for (int i = 0; i < 10; ++i) {
        RectTransform* cell = Node("Icon", icons, {0, 0.5f}, {64, 64}, {36.f + i * 70.f, 0});
        AddImage(cell, SpriteFactory::Icon(shapes[i], 96), tints[i]);
    }
    fade->onClick.AddListener([iconGroup] { iconGroup->SetAlpha(iconGroup->alpha() > 0.5f ? 0.25f : 1.f); });

    // A slider knob to drag.
    RectTransform* track = Node("Track", panel, {0, 1}, {700, 16}, {40, -630}, {0, 0.5f});
    AddImage(track, SpriteFactory::RoundedRect(8), Color::Hex(0x0B1016), ImageType::Sliced);
    RectTransform* knob = Node("Knob", track, {0, 0.5f}, {56, 56}, {200, 0});
    AddImage(knob, SpriteFactory::Circle(128), kAccent);
    knob->gameObject().AddComponent<Knob>();

    // A scroll view of rows, masked to its viewport.
    RectTransform* view = Node("ScrollView", panel, {0.5f, 0}, {700, 300}, {0, 40}, {0.5f, 0});
    AddImage(view, SpriteFactory::RoundedRect(16), Color::Hex(0x0B1016).WithAlpha(0.8f), ImageType::Sliced);
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 12 * 64 + 16});
    scroll->SetContent(content);
    for (int i = 0; i < 12; ++i) {
        RectTransform* row = Node("Row", content, {0.5f, 1}, {660, 56}, {0, -40.f - i * 64.f});
        AddImage(row, SpriteFactory::RoundedRect(12), (i % 2 ? Color::Hex(0x2B3A4A) : Color::Hex(0x34495E)), ImageType::Sliced);
        row->gameObject().AddComponent<Button>();
        RectTransform* label = Node("Label", row, {0, 0.5f}, {600, 50}, {24, 0}, {0, 0.5f});
        AddText(label, "Row " + std::to_string(i + 1) + (i == 0 ? "  <color=#FFD54F><b>drag to scroll</b></color>" : ""),
                          30, TextAnchor::MiddleLeft);
        auto* fit = label->gameObject().AddComponent<ContentSizeFitter>();
        fit->horizontalFit = FitMode::PreferredSize;
    }
}

} // namespace

void BuildDemoScene(Scene& scene) {
    BuildWorld(scene);
    BuildPanel(scene);
}

} // namespace qm::app

#include "GamePlayHud.h"

#include <memory>
#include <string>

#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/ContentSizeFitter.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>
#include <game/mission/GameController.h>
#include <game/sfx/SoundController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/GameplayUIButton.h>
#include <game/mission/Timer.h>
#include <game/player/CameraEffect.h>
#include <game/player/FogControl.h>
#include <game/player/SliderDrag.h>
#include <game/player/UITouch.h>
#include <game/player/UnderWaterFog.h>
#include <game/player/weaponselector.h>

#include "GamePlayScene.h"
#include "LoadingScreen.h"
#include "MainMenuScene.h"

namespace qm {

namespace {

// The look of the HUD: light ink on smoky glass, one warm accent, red for the trigger.
const Color kInk = Color::Hex(0xF4F1E8);
const Color kAccent = Color::Hex(0xE8A33D);
const Color kGlass{0.05f, 0.06f, 0.05f, 0.55f};
const Color kGlassRim{1.f, 1.f, 1.f, 0.35f};
const Color kFire = Color::Hex(0xC8352B);
const Color kThermal = Color::Hex(0xFF7A2E);

RectTransform* Node(const char* name, RectTransform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0},
                    glm::vec2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place(anchor, size, pos, pivot);
    return rt;
}

RectTransform* Full(const char* name, RectTransform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

// Decoration never takes a finger: drags must reach the look area beneath.
Image* Img(RectTransform* rt, std::shared_ptr<Sprite> sprite, Color c, ImageType type = ImageType::Simple, bool catches = false) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->type = type;
    img->raycastTarget = catches;
    return img;
}

Text* Label(RectTransform* rt, const std::string& s, int size, TextAnchor align, FontStyle style = FontStyle::Bold,
            Color c = kInk) {
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = style;
    t->SetColor(c);
    t->raycastTarget = false;
    return t;
}

// A round thumb control: a smoky disc, a light rim, an icon or a word.
RectTransform* RoundControl(const char* name, RectTransform* parent, glm::vec2 anchor, float size, glm::vec2 pos, Color fill) {
    RectTransform* rt = Node(name, parent, anchor, {size, size}, pos);
    Img(rt, SpriteFactory::Circle(256), fill, ImageType::Simple, true);
    RectTransform* rim = Full("Rim", rt);
    Img(rim, SpriteFactory::Ring(256, 0.06f), kGlassRim);
    return rt;
}

void Icon(RectTransform* parent, IconShape shape, float size, glm::vec2 pos = {0, 0}, Color c = kInk) {
    RectTransform* rt = Node("Icon", parent, {0.5f, 0.5f}, {size, size}, pos);
    Img(rt, SpriteFactory::Icon(shape, 128), c);
}

GameplayUIButton* Presses(RectTransform* rt, const char* button, GameplayUIButton::Mode mode = GameplayUIButton::Mode::Hold) {
    auto* b = rt->gameObject().AddComponent<GameplayUIButton>();
    b->buttonName = button;
    b->mode = mode;
    return b;
}

Button* TextButton(RectTransform* parent, const char* name, const std::string& label, glm::vec2 size, glm::vec2 pos, Color c) {
    RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, size, pos);
    Img(rt, SpriteFactory::RoundedRect(28), c, ImageType::Sliced, true);
    auto* b = rt->gameObject().AddComponent<Button>();
    Label(Full("Label", rt), label, 44, TextAnchor::MiddleCenter);
    return b;
}

void Bar(RectTransform* parent, glm::vec2 size, glm::vec2 pos, Color c, float turn = 0.f) {
    RectTransform* rt = Node("Line", parent, {0.5f, 0.5f}, size, pos);
    if (turn != 0.f) rt->transform().SetLocalEulerAngles({0.f, 0.f, turn});
    Img(rt, SpriteFactory::White(), c);
}

void Disc(RectTransform* parent, float size, glm::vec2 pos, Color c) {
    Img(Node("Dot", parent, {0.5f, 0.5f}, {size, size}, pos), SpriteFactory::Circle(64), c);
}

// The scope: a black body with a round window, a dark vignette inside its rim, a faint lens
// tint, and a duplex reticle with range dots.
GameObject* BuildScope(RectTransform* parent) {
    RectTransform* scope = Full("Scope", parent);
    constexpr float kWindow = 960.f; // the window's diameter, canvas units
    const Color ink{0.02f, 0.02f, 0.02f, 1.f};
    Img(Node("Lens", scope, {0.5f, 0.5f}, {kWindow, kWindow}), SpriteFactory::Circle(512), Color(0.35f, 0.55f, 0.6f, 0.07f));
    // The body reaches past every corner of a wide phone.
    constexpr float kBody = 3200.f;
    Img(Node("Body", scope, {0.5f, 0.5f}, {kBody, kBody}), SpriteFactory::Ring(1024, 1.f - kWindow / kBody), ink);
    Img(Node("Vignette", scope, {0.5f, 0.5f}, {kWindow + 4, kWindow + 4}), SpriteFactory::Ring(512, 0.2f), Color(0, 0, 0, 0.45f));
    Img(Node("VignetteEdge", scope, {0.5f, 0.5f}, {kWindow + 4, kWindow + 4}), SpriteFactory::Ring(512, 0.07f), Color(0, 0, 0, 0.8f));
    Img(Node("Tube", scope, {0.5f, 0.5f}, {kWindow + 40, kWindow + 40}), SpriteFactory::Ring(512, 0.05f), Color(0.16f, 0.16f, 0.15f, 1.f));

    RectTransform* reticle = Full("Reticle", scope);
    Bar(reticle, {kWindow, 3}, {0, 0}, ink);
    Bar(reticle, {3, kWindow}, {0, 0}, ink);
    // Thick posts from the rim toward the middle draw the eye to the centre.
    const float post = kWindow * 0.5f - 150.f;
    const float mid = 150.f + post * 0.5f;
    Bar(reticle, {post, 12}, {-mid, 0}, ink);
    Bar(reticle, {post, 12}, {mid, 0}, ink);
    Bar(reticle, {12, post}, {0, -mid}, ink);
    Bar(reticle, {12, post}, {0, mid}, ink);
    for (int i = 1; i <= 3; ++i) {
        const float d = 36.f * static_cast<float>(i);
        for (glm::vec2 p : {glm::vec2(d, 0), glm::vec2(-d, 0), glm::vec2(0, d), glm::vec2(0, -d)}) Disc(reticle, 10, p, ink);
    }
    Disc(reticle, 9, {0, 0}, Color(0.95f, 0.1f, 0.08f, 1.f));
    scope->gameObject().SetActive(false);
    return &scope->gameObject();
}

// The hip crosshair: four short ticks around a gap and a dot, each with a dark edge so it
// reads on snow and on shade.
GameObject* BuildCrosshair(RectTransform* parent) {
    RectTransform* c = Node("Crosshair", parent, {0.5f, 0.5f}, {120, 120});
    const Color edge{0, 0, 0, 0.6f};
    for (int pass = 0; pass < 2; ++pass) {
        const bool dark = pass == 0;
        const float w = dark ? 8.f : 4.f, l = dark ? 34.f : 30.f;
        const Color col = dark ? edge : kInk;
        Bar(c, {l, w}, {-34, 0}, col);
        Bar(c, {l, w}, {34, 0}, col);
        Bar(c, {w, l}, {0, -34}, col);
        Bar(c, {w, l}, {0, 34}, col);
        Disc(c, dark ? 10.f : 6.f, {0, 0}, col);
    }
    return &c->gameObject();
}

// The zoom dial: a wheel with ticks that turns as the finger drags up or down beside it, the
// magnification on top, and chevrons that say which way zooms in.
SliderDrag* BuildDial(RectTransform* parent, glm::vec2 pos) {
    RectTransform* area = Node("ZoomSlider", parent, {1.f, 0.f}, {240, 420}, pos);
    Img(area, SpriteFactory::RoundedRect(60), Color(0.05f, 0.06f, 0.05f, 0.35f), ImageType::Sliced, true);
    RectTransform* wheel = Node("Dial", area, {0.5f, 0.5f}, {200, 200}, {0, -10});
    Img(wheel, SpriteFactory::Circle(256), kGlass);
    Img(Full("Rim", wheel), SpriteFactory::Ring(256, 0.08f), kGlassRim);
    for (int i = 0; i < 12; ++i) {
        RectTransform* tick = Node("Tick", wheel, {0.5f, 0.5f}, {6, i % 3 == 0 ? 30.f : 18.f});
        tick->SetPivot({0.5f, 0.f});
        tick->transform().SetLocalEulerAngles({0.f, 0.f, 30.f * static_cast<float>(i)});
        tick->SetAnchoredPosition({0, 0});
        RectTransform* mark = Node("Mark", tick, {0.5f, 1.f}, {6, i % 3 == 0 ? 30.f : 18.f}, {0, 62}, {0.5f, 1.f});
        Img(mark, SpriteFactory::White(), i == 0 ? kAccent : kInk);
    }
    RectTransform* readout = Node("Zoom", area, {0.5f, 0.5f}, {200, 70}, {0, -10});
    Text* zoom = Label(readout, "04.00", 44, TextAnchor::MiddleCenter);
    Label(Node("Unit", area, {0.5f, 0.5f}, {200, 40}, {0, -62}), "ZOOM", 26, TextAnchor::MiddleCenter, FontStyle::Bold, kAccent);
    RectTransform* up = Node("Out", area, {0.5f, 1.f}, {56, 56}, {0, -40});
    up->transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    Img(up, SpriteFactory::Icon(IconShape::ArrowLeft, 96), kInk);
    Label(Node("OutLabel", area, {0.5f, 1.f}, {60, 40}, {62, -40}), "-", 40, TextAnchor::MiddleCenter);
    RectTransform* down = Node("In", area, {0.5f, 0.f}, {56, 56}, {0, 40});
    down->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    Img(down, SpriteFactory::Icon(IconShape::ArrowLeft, 96), kInk);
    Label(Node("InLabel", area, {0.5f, 0.f}, {60, 40}, {62, 40}), "+", 40, TextAnchor::MiddleCenter);

    auto* slider = area->gameObject().AddComponent<SliderDrag>();
    slider->rotater = Ref<GameObject>(&wheel->gameObject());
    slider->zoomX = Ref<Text>(zoom);
    auto* sound = area->gameObject().AddComponent<AudioSource>();
    sound->playOnAwake = false;
    if (SoundController* s = SoundController::Instance(); s && !s->sliderSound.empty()) sound->SetClip(s->sliderSound.front());
    return slider;
}

RectTransform* Pill(const char* name, RectTransform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos, glm::vec2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = Node(name, parent, anchor, size, pos, pivot);
    Img(rt, SpriteFactory::RoundedRect(30), kGlass, ImageType::Sliced);
    return rt;
}

Camera* ViewCamera(Scene& scene) {
    for (GameObject* o : scene.AllObjects()) {
        if (o->tag() != "MainCamera") continue;
        if (auto* c = o->GetComponent<Camera>()) return c;
    }
    return nullptr;
}

weaponselector* Selector(Scene& scene) {
    for (GameObject* o : scene.AllObjects()) {
        if (auto* s = o->GetComponent<weaponselector>()) return s;
    }
    return nullptr;
}

} // namespace

GameplayUI* BuildGamePlayHud(Scene& scene) {
    GameObject* canvasObject = scene.Create("HUDCanvas");
    Canvas* canvas = Canvas::AddTo(*canvasObject);
    canvas->sortingOrder = 10;
    RectTransform* root = canvasObject->GetComponent<RectTransform>();
    canvasObject->SetActive(false); // awake once every reference is in place
    auto* ui = canvasObject->AddComponent<GameplayUI>();
    Ref<GameplayUI> self(ui);

    auto panel = [&](const char* name, ScreenName screen) {
        RectTransform* p = Full(name, root);
        ui->Screens.push_back({screen, Ref<GameObject>(&p->gameObject())});
        return p;
    };

    // ---- The game panel ----
    RectTransform* hud = panel("HUD", ScreenName::HUD);
    RectTransform* touch = Full("TouchArea", hud);
    Img(touch, SpriteFactory::White(), Color(0, 0, 0, 0), ImageType::Simple, true);
    touch->gameObject().AddComponent<UITouch>();

    ui->scopes.push_back(Ref<GameObject>(BuildScope(hud)));
    GameObject* crosshair = BuildCrosshair(hud);
    ui->hipCrosshair = Ref<GameObject>(crosshair);

    // Top left: level, mission and kills.
    RectTransform* card = Pill("MissionCard", hud, {0.f, 1.f}, {620, 230}, {40, -36}, {0.f, 1.f});
    ui->LevelNo = Ref<Text>(Label(Node("Level", card, {0.f, 1.f}, {560, 40}, {30, -18}, {0.f, 1.f}), "LEVEL  1", 28,
                                  TextAnchor::UpperLeft, FontStyle::Bold, kAccent));
    Text* title = Label(Node("Title", card, {0.f, 1.f}, {560, 52}, {30, -58}, {0.f, 1.f}), "", 40, TextAnchor::UpperLeft);
    title->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    ui->missionTitle = Ref<Text>(title);
    Text* detail = Label(Node("Detail", card, {0.f, 1.f}, {400, 90}, {30, -112}, {0.f, 1.f}), "", 28, TextAnchor::UpperLeft,
                         FontStyle::Normal);
    detail->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    ui->missionDescription = Ref<Text>(detail);
    RectTransform* kills = Node("Kills", card, {1.f, 0.f}, {170, 80}, {-24, 22}, {1.f, 0.f});
    Img(Node("Target", kills, {0.f, 0.5f}, {52, 52}, {26, 0}), SpriteFactory::Ring(128, 0.22f), kAccent);
    Disc(Node("TargetDot", kills, {0.f, 0.5f}, {52, 52}, {26, 0}), 14, {0, 0}, kAccent);
    ui->missionKillCount = Ref<Text>(Label(Node("Count", kills, {1.f, 0.5f}, {110, 70}, {0, 0}, {1.f, 0.5f}), "0/1", 48,
                                           TextAnchor::MiddleRight));

    // Top middle: pause.
    RectTransform* pause = RoundControl("Pause", hud, {0.5f, 1.f}, 124, {0, -90}, kGlass);
    Icon(pause, IconShape::Pause, 64);
    pause->gameObject().AddComponent<Button>()->onClick.AddListener([self] {
        if (GameplayUI* u = self.get()) u->OnPauseButton();
    });

    // The countdown pops up mid-screen and settles beside the pause button.
    RectTransform* timerRect = Pill("Timer", hud, {0.5f, 1.f}, {230, 96}, {0, -400});
    Text* timerText = Label(Full("Time", timerRect), "0:00", 56, TextAnchor::MiddleCenter);
    timerRect->gameObject().SetActive(false);

    // Middle: the animal under the aim and the hit banner.
    RectTransform* readout = Pill("EnemyReadout", hud, {0.5f, 0.5f}, {520, 84}, {0, -300});
    ui->enemyName = Ref<Text>(Label(Node("Name", readout, {0.f, 0.5f}, {330, 70}, {30, 0}, {0.f, 0.5f}), "", 40,
                                    TextAnchor::MiddleLeft));
    ui->enemyDistance = Ref<Text>(Label(Node("Distance", readout, {1.f, 0.5f}, {160, 70}, {-30, 0}, {1.f, 0.5f}), "", 40,
                                        TextAnchor::MiddleRight, FontStyle::Bold, kAccent));
    RectTransform* banner = Node("HitBanner", hud, {0.5f, 0.5f}, {640, 110}, {0, 250});
    Img(banner, SpriteFactory::RoundedRect(40), Color(0.35f, 0.04f, 0.02f, 0.75f), ImageType::Sliced);
    ui->hitShot = Ref<Text>(Label(Full("Text", banner), "BODY SHOT", 64, TextAnchor::MiddleCenter, FontStyle::Bold, kAccent));
    banner->gameObject().SetActive(false);
    ui->hitShotObject = Ref<GameObject>(&banner->gameObject());

    // Right thumb: fire in the corner, the scope beside it, reload and ammunition above, the
    // zoom dial over them.
    RectTransform* fire = RoundControl("Fire", hud, {1.f, 0.f}, 260, {-230, 230}, Color(kFire.r, kFire.g, kFire.b, 0.85f));
    Icon(fire, IconShape::Plus, 120);
    Label(Node("Label", fire, {0.5f, 0.f}, {200, 40}, {0, 44}), "FIRE", 30, TextAnchor::MiddleCenter);
    Presses(fire, "Fire1");

    RectTransform* aim = RoundControl("Aim", hud, {1.f, 0.f}, 190, {-530, 150}, kGlass);
    RectTransform* glow = Full("Highlight", aim);
    glow->SetSizeDelta({24, 24});
    Img(glow, SpriteFactory::Ring(256, 0.1f), kAccent);
    glow->gameObject().SetActive(false);
    glow->transform().SetAsFirstSibling(); // the HUD hides the aim's first child when the aim is cancelled
    RectTransform* raise = Full("ScopeIn", aim);
    Img(Node("Lens", raise, {0.5f, 0.5f}, {96, 96}, {0, 12}), SpriteFactory::Ring(128, 0.2f), kInk);
    Bar(raise, {64, 4}, {0, 12}, kInk);
    Bar(raise, {4, 64}, {0, 12}, kInk);
    Label(Node("Label", raise, {0.5f, 0.f}, {180, 36}, {0, 30}), "SCOPE", 28, TextAnchor::MiddleCenter);
    RectTransform* lower = Full("ScopeOut", aim);
    Icon(lower, IconShape::Cross, 80, {0, 12});
    Label(Node("Label", lower, {0.5f, 0.f}, {180, 36}, {0, 30}), "LOWER", 28, TextAnchor::MiddleCenter);
    lower->gameObject().SetActive(false);
    Presses(aim, "Aim", GameplayUIButton::Mode::Toggle)->highlightChild = true;
    ui->aimButton = Ref<GameObject>(&aim->gameObject());
    ui->unzoomButton = Ref<GameObject>(&raise->gameObject());
    ui->zoomButton = Ref<GameObject>(&lower->gameObject());

    RectTransform* reload = RoundControl("Reload", hud, {1.f, 0.f}, 140, {-530, 390}, kGlass);
    Label(Full("Label", reload), "R", 56, TextAnchor::MiddleCenter);
    Label(Node("Caption", reload, {0.5f, 0.f}, {160, 30}, {0, -22}), "RELOAD", 24, TextAnchor::MiddleCenter);
    Presses(reload, "Reload");

    RectTransform* ammo = Pill("Ammo", hud, {1.f, 0.f}, {230, 90}, {-230, 420});
    ui->ammoText = Ref<Text>(Label(Full("Rounds", ammo), "-- / --", 44, TextAnchor::MiddleCenter));

    BuildDial(hud, {-180, 700});

    // Left thumb: sidesteps, thermal above them.
    RectTransform* left = RoundControl("Left", hud, {0.f, 0.f}, 170, {150, 190}, kGlass);
    Icon(left, IconShape::ArrowLeft, 90);
    Presses(left, "Left");
    RectTransform* right = RoundControl("Right", hud, {0.f, 0.f}, 170, {380, 190}, kGlass);
    Icon(right, IconShape::ArrowRight, 90);
    Presses(right, "Right");
    RectTransform* thermal = RoundControl("Thermal", hud, {0.f, 0.f}, 160, {265, 430}, kGlass);
    Label(Node("Label", thermal, {0.5f, 0.5f}, {150, 50}, {0, 10}), "HEAT", 34, TextAnchor::MiddleCenter, FontStyle::Bold, kThermal);
    Label(Node("Caption", thermal, {0.5f, 0.f}, {150, 30}, {0, 34}), "VIEW", 24, TextAnchor::MiddleCenter);
    Presses(thermal, "Thermal");
    RectTransform* indicator = Node("ThermalIndicator", thermal, {0.5f, 0.5f}, {196, 196});
    Image* fill = Img(indicator, SpriteFactory::Ring(256, 0.12f), kThermal, ImageType::Filled);
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = Image::kRadialTop;
    indicator->gameObject().SetActive(false);
    ui->thermalSelector = Ref<Image>(fill);

    // ---- The other panels ----
    RectTransform* start = panel("Start", ScreenName::Start);
    Img(Node("Shade", start, {0.5f, 0.f}, {4000, 300}, {0, 0}, {0.5f, 0.f}), SpriteFactory::VerticalGradient(Color(0, 0, 0, 0), Color(0, 0, 0, 0.7f)),
        Color::white());
    Label(Node("Ready", start, {0.5f, 0.f}, {1200, 80}, {0, 90}), "GET READY", 60, TextAnchor::MiddleCenter, FontStyle::Bold, kAccent);

    RectTransform* action = panel("Action", ScreenName::Action);
    Img(Node("BarTop", action, {0.5f, 1.f}, {4000, 120}, {0, 0}, {0.5f, 1.f}), SpriteFactory::White(), Color::black());
    Img(Node("BarBottom", action, {0.5f, 0.f}, {4000, 120}, {0, 0}, {0.5f, 0.f}), SpriteFactory::White(), Color::black());
    action->gameObject().SetActive(false);

    RectTransform* paused = panel("Paused", ScreenName::Paused);
    Img(Full("Shade", paused), SpriteFactory::White(), Color(0, 0, 0, 0.6f), ImageType::Simple, true);
    RectTransform* pauseCard = Node("Card", paused, {0.5f, 0.5f}, {760, 600});
    Img(pauseCard, SpriteFactory::GradientPanel(Color::Hex(0x2E3A2C), Color::Hex(0x161B15), 36), Color::white(), ImageType::Sliced);
    Label(Node("Title", pauseCard, {0.5f, 1.f}, {700, 110}, {0, -90}), "PAUSED", 80, TextAnchor::MiddleCenter, FontStyle::Bold, kAccent);
    TextButton(pauseCard, "Resume", "RESUME", {540, 130}, {0, 20}, Color::Hex(0x3E8E41))->onClick.AddListener([self] {
        if (GameplayUI* u = self.get()) u->OnResumeButton();
    });
    TextButton(pauseCard, "Home", "HOME", {540, 130}, {0, -170}, Color::Hex(0x55606A))->onClick.AddListener([self] {
        if (GameplayUI* u = self.get()) u->OnHomeButton();
    });
    paused->gameObject().SetActive(false);

    RectTransform* end = panel("End", ScreenName::End);
    Img(Full("Shade", end), SpriteFactory::White(), Color(0, 0, 0, 0.55f), ImageType::Simple, true);
    ui->endTitle = Ref<Text>(Label(Node("Title", end, {0.5f, 1.f}, {1400, 120}, {0, -160}), "", 84, TextAnchor::MiddleCenter,
                                   FontStyle::Bold, kAccent));
    end->gameObject().SetActive(false);

    RectTransform* loading = panel("Loading", ScreenName::Loading);
    Img(Full("Back", loading), SpriteFactory::VerticalGradient(Color::Hex(0x1E261C), Color::Hex(0x0A0D09)), Color::white(),
        ImageType::Simple, true);
    Label(Node("Text", loading, {0.5f, 0.5f}, {1000, 100}), "LOADING...", 64, TextAnchor::MiddleCenter);
    LoadingScreen::AddTo(*loading, {MainMenuScene::kName, GamePlayScene::kName}); // home; the result screen may retarget it
    loading->gameObject().SetActive(false);

    // Intro first; the mission controller selects the game panel when play begins.
    hud->gameObject().SetActive(false);
    start->gameObject().SetActive(true);

    // ---- Network panel, over everything ----
    RectTransform* net = Full("NoInternetPanel", root);
    Img(net, SpriteFactory::White(), Color(0, 0, 0, 0.65f), ImageType::Simple, true);
    RectTransform* netCard = Node("Card", net, {0.5f, 0.5f}, {960, 480});
    Img(netCard, SpriteFactory::GradientPanel(Color::Hex(0x3A2E2C), Color::Hex(0x1B1615), 36), Color::white(), ImageType::Sliced);
    Label(Node("Title", netCard, {0.5f, 1.f}, {900, 90}, {0, -80}), "NO INTERNET CONNECTION", 54, TextAnchor::MiddleCenter,
          FontStyle::Bold, kAccent);
    Label(Node("Text", netCard, {0.5f, 0.5f}, {820, 110}, {0, 20}), "Turn on Wi-Fi or mobile data to keep hunting.", 36,
          TextAnchor::MiddleCenter, FontStyle::Normal);
    TextButton(netCard, "Ok", "OK", {360, 120}, {0, -150}, Color::Hex(0x3E8E41))->onClick.AddListener([self] {
        if (GameplayUI* u = self.get()) u->OnOkInternetConnectionPanel();
    });
    net->gameObject().SetActive(false);
    ui->NoInternetPanel = Ref<GameObject>(&net->gameObject());

    // ---- The countdown, enabled from the start so it has registered before play ----
    auto* timer = canvasObject->AddComponent<Timer>();
    timer->myRect = Ref<RectTransform>(timerRect);
    timer->time = Ref<Text>(timerText);
    timer->startPosition = {0, -400};
    timer->targetPosition = {220, -90};

    // The rifle writes its clip into the HUD and hides the crosshair while the scope is up.
    if (weaponselector* sel = Selector(scene)) {
        if (!sel->uiDetail) sel->uiDetail = ui->ammoText;
        if (!sel->AIM) sel->AIM = Ref<GameObject>(crosshair);
    }
    // Thermal view and the height fog live on the view camera.
    if (Camera* view = ViewCamera(scene)) {
        CameraEffect::AttachTo(*view);
        auto* fog = view->gameObject().AddComponent<UnderWaterFog>();
        fog->height = -2.f; // under the water line
        fog->SetEnabled(false);
        auto* control = view->gameObject().AddComponent<FogControl>();
        control->fog = Ref<UnderWaterFog>(fog);
        control->cam = Ref<Camera>(view);
    }

    canvasObject->SetActive(true);
    return ui;
}

} // namespace qm

#include "CameraEffect.h"

#include "ViewPalette.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>

namespace qm {

namespace {

constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// The tint covers the whole view whatever the camera's field of view: the quad is drawn
// straight in clip space, before the markers, which therefore stay bright over it.
std::shared_ptr<Shader> TintShader() {
    static std::shared_ptr<Shader> shader = [] {
        auto s = std::make_shared<Shader>("NightTint",
                                          "void main() { gl_Position = vec4(aPos.xy, 0.0, 1.0); }",
                                          "uniform vec4 _Color;\nout vec4 fragColor;\nvoid main() { fragColor = _Color; }");
        s->lit = false;
        s->blend = BlendMode::Alpha;
        s->cull = CullMode::Off;
        s->depthTest = false;
        s->depthWrite = false;
        s->queue = 1000; // first in its pass: the shells and markers come after it
        Shader::Register(s);
        return s;
    }();
    return shader;
}

} // namespace

std::uint32_t CameraEffect::ThermalMask() const { return normalMask & ~Bit(HiddenInThermalLayer); }

void CameraEffect::TakeMask() {
    if (maskTaken_) return;
    if (Camera* main = mainCamera.get(); main && normalMask == 0) normalMask = main->cullingMask;
    normalMask &= ~(Bit(TintLayer) | Bit(GameLayers::Marker));
    maskTaken_ = true;
}

void CameraEffect::Awake() { TakeMask(); }

void CameraEffect::OnEnable() {
    subscription_ = GameController::thermal.Subscribe([this](bool v) { OnThermal(v); });
}

void CameraEffect::OnDisable() { subscription_.Reset(); }

void CameraEffect::OnThermal(bool value) {
    TakeMask();
    m_Enable = value;
    Camera* night = nightCamera.get();
    Camera* main = mainCamera.get();
    if (night && main) night->SetFieldOfView(main->fieldOfView());
    if (main) main->cullingMask = value ? ThermalMask() : normalMask;
    if (night) night->gameObject().SetActive(value);
    if (fade_.IsRunning()) StopSequence(fade_);
    if (nightMaterial && isActiveAndEnabled()) fade_ = StartSequence(value ? Fade(0.f, materialAlpha) : Fade(materialAlpha, 0.f));
}

Sequence CameraEffect::Fade(float from, float to) {
    const Color base = nightMaterial->color();
    float t = 0.f;
    for (;;) {
        Color c = base;
        c.a = from + (to - from) * std::min(t, 1.f);
        nightMaterial->SetColor(c);
        if (t >= 1.f) co_return;
        co_await EndOfFrame();
        t += 3.f * Time::unscaledDeltaTime();
    }
}

void CameraEffect::LateUpdate() { Update(); } // again after the rifle has eased the view

void CameraEffect::Update() {
    if (!m_Enable) return;
    Camera* night = nightCamera.get();
    Camera* main = mainCamera.get();
    if (!night || !main) return;
    night->SetFieldOfView(main->fieldOfView());
    night->nearClipPlane = main->nearClipPlane;
    night->farClipPlane = main->farClipPlane;
}

CameraEffect* CameraEffect::AttachTo(Camera& viewCamera) {
    GameObject& owner = viewCamera.gameObject();
    GameObject* nightObj = GameObject::Create("NightCamera", &owner.transform());
    auto* night = nightObj->AddComponent<Camera>();
    // Between the view and the rifle, keeping the view's depth: heat shells hide behind hills
    // as the animals do, and the rifle at the hip stays untinted.
    night->depth = viewCamera.depth + 0.5f;
    night->clearFlags = CameraClearFlags::Nothing;
    night->cullingMask = Bit(TintLayer) | Bit(GameLayers::Marker);
    // The same projection as the view, so depths match and shells hide behind hills.
    night->nearClipPlane = viewCamera.nearClipPlane;
    night->farClipPlane = viewCamera.farClipPlane;
    night->SetFieldOfView(viewCamera.fieldOfView());

    // A quad filling the view just past the near plane; its tint is what fades.
    auto tint = std::make_shared<Material>(TintShader());
    tint->SetColor(ViewPalette::Current().tint); // a cold night; the heat shells glow over it
    tint->SetName("NightTint");
    GameObject* quad = GameObject::Create("NightTint", &nightObj->transform());
    quad->transform().SetLocalPosition({0.f, 0.f, 0.2f});
    quad->transform().SetLocalScale({4.f, 4.f, 1.f});
    auto* r = quad->AddComponent<MeshRenderer>(MeshBuilder::Quad(), tint);
    r->castShadows = false;
    quad->SetLayer(TintLayer);
    nightObj->SetActive(false);

    auto* effect = owner.AddComponent<CameraEffect>();
    effect->nightCamera = Ref<Camera>(night);
    effect->mainCamera = Ref<Camera>(&viewCamera);
    effect->nightMaterial = tint;
    return effect;
}

} // namespace qm

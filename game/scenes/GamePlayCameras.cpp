#include "GamePlayCameras.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/BulletTravel.h>
#include <game/cameras/CameraFollow.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>
#include <game/models/RifleModels.h>
#include <game/sfx/SafeAreaPanel.h>

#include "ScreenLayouts.h"

namespace qm {

namespace {

// The intro camera's place per hunting ground (map id order): offset from the first animal and yaw.
const std::vector<CameraFollow::Offset>& GroundOffsets() {
    static const std::vector<CameraFollow::Offset> offsets = {
        {"Northern Forest", {-3.5f, 1.6f, -5.f}, 35.f},
        {"African Savanna", {4.f, 2.2f, -6.f}, -34.f},
        {"Snowy Mountains", {-4.5f, 2.4f, -5.5f}, 39.f},
        {"Prehistoric Valley", {5.f, 3.f, -7.f}, -35.f},
    };
    return offsets;
}

// The shot styles; each names the rig's animation states "<Name>" and "<Name>Impact".
const std::vector<BulletTravel::ActionData>& Styles() {
    static const std::vector<BulletTravel::ActionData> styles = {
        {"Behind", 0.35f, 2.5f},
        {"Beside", 0.35f, 3.f},
        {"Around", 0.5f, 4.f},
    };
    return styles;
}

// The pieces of a model part as one mesh.
std::shared_ptr<Mesh> MeshOf(const ModelPart& part, const std::string& name) {
    auto mesh = Mesh::Create(name);
    for (const MeshPiece& p : part.pieces) {
        for (std::size_t i = 0; i < p.positions.size(); ++i) {
            mesh->triangles.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
            mesh->vertices.push_back(p.positions[i]);
            mesh->normals.push_back(i < p.normals.size() ? p.normals[i] : glm::vec3(0, 1, 0));
            const glm::vec4 c = i < p.colors.size() ? p.colors[i] : glm::vec4(1.f);
            mesh->colors.push_back(Color(c.r, c.g, c.b, c.a));
        }
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// The bullet model: a root whose first child spins and holds the mesh. Shown a little larger
// than life, so the round reads on a phone screen from the riding camera.
GameObject* BulletModel(Scene& scene, Transform& parent) {
    const ModelDesc desc = RifleModels::Bullet();
    GameObject* root = scene.Create("BulletModel", &parent);
    root->transform().SetLocalScale(glm::vec3(2.5f));
    GameObject* spin = scene.Create("Spin", &root->transform());
    const int part = desc.FindPart("Spin");
    if (part >= 0) {
        auto mat = Material::Create("Standard");
        spin->AddComponent<MeshRenderer>(MeshOf(desc.parts[static_cast<std::size_t>(part)], "Bullet"), mat);
    }
    return root;
}

// The rig's camera poses (in the animator's space, the bullet flying along +z) and the impact
// moves: behind and a little above; beside, looking across; and a turn around the target.
std::shared_ptr<AnimatorController> RigController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("ActionId", AnimatorParameterType::Float);
    c->AddParameter("State", AnimatorParameterType::Int);
    auto hold = [](const std::string& name, glm::vec3 pos, glm::vec3 euler) {
        auto clip = std::make_shared<AnimationClip>(name, 1.f, true);
        clip->AddPositionKey("Camera", 0.f, pos);
        clip->AddEulerKey("Camera", 0.f, euler);
        clip->AddPositionKey("Camera", 1.f, pos);
        clip->AddEulerKey("Camera", 1.f, euler);
        return clip;
    };
    c->AddState("Ride", hold("Ride", {0.f, 0.025f, -0.16f}, {6.f, 0.f, 0.f}));
    c->AddState("Behind", hold("Behind", {0.f, 0.025f, -0.16f}, {6.f, 0.f, 0.f}));
    c->AddState("Beside", hold("Beside", {0.14f, 0.01f, 0.02f}, {0.f, -90.f, 0.f}));
    c->AddState("Around", hold("Around", {-0.05f, 0.03f, -0.14f}, {8.f, 18.f, 0.f}));

    // Behind: the camera stays and watches the bullet go in.
    auto behind = std::make_shared<AnimationClip>("BehindImpact", 2.f, false);
    behind->AddPositionKey("Camera", 0.f, {0.f, 0.025f, -0.16f});
    behind->AddPositionKey("Camera", 2.f, {0.f, 0.3f, 0.4f});
    behind->AddEulerKey("Camera", 0.f, {6.f, 0.f, 0.f});
    behind->AddEulerKey("Camera", 2.f, {12.f, 0.f, 0.f});
    c->AddState("BehindImpact", behind);
    // Beside: a slow pull back to the side, turning from the bullet to the target ahead.
    const float besideAhead = Styles()[1].MaskDistance;
    const glm::vec3 besideEnd{1.6f, 0.4f, 1.2f};
    const glm::vec3 toTarget = glm::vec3(0.f, 0.f, besideAhead) - besideEnd;
    const float besideYaw = glm::degrees(std::atan2(toTarget.x, toTarget.z));
    const float besidePitch = glm::degrees(std::atan2(-toTarget.y, std::hypot(toTarget.x, toTarget.z)));
    auto beside = std::make_shared<AnimationClip>("BesideImpact", 2.f, false);
    beside->AddPositionKey("Camera", 0.f, {0.14f, 0.01f, 0.02f});
    beside->AddPositionKey("Camera", 2.f, besideEnd);
    beside->AddEulerKey("Camera", 0.f, {0.f, -90.f, 0.f});
    beside->AddEulerKey("Camera", 0.6f, {besidePitch, besideYaw, 0.f});
    beside->AddEulerKey("Camera", 2.f, {besidePitch, besideYaw, 0.f});
    c->AddState("BesideImpact", beside);
    // Around: a half turn about the target, which lies MaskDistance ahead where the rig was left.
    const float ahead = Styles()[2].MaskDistance;
    auto around = std::make_shared<AnimationClip>("AroundImpact", 3.f, false);
    for (int k = 0; k <= 6; ++k) {
        const float t = 3.f * static_cast<float>(k) / 6.f;
        const float a = glm::pi<float>() * static_cast<float>(k) / 6.f; // 0..180 degrees
        const float r = 2.2f;
        const glm::vec3 p{r * std::sin(a), 0.8f, ahead - r * std::cos(a)};
        around->AddPositionKey("Camera", t, p);
        around->AddEulerKey("Camera", t, {14.f, -glm::degrees(a), 0.f});
    }
    c->AddState("AroundImpact", around);

    for (int i = 0; i < 3; ++i) {
        const std::string& name = Styles()[static_cast<std::size_t>(i)].Name;
        c->AddTransition("Ride", name, 0.f).When(AnimatorConditionMode::Greater, "ActionId", i - 0.5f)
            .When(AnimatorConditionMode::Less, "ActionId", i + 0.5f);
        c->AddTransition(name, name + "Impact", 0.1f).When(AnimatorConditionMode::Equals, "State", 2);
    }
    return c;
}

// A falling spray of red drops: the blood at the hit point.
GameObject* Blood(Scene& scene) {
    GameObject* o = scene.Create("Blood");
    o->SetLayer(GameLayers::Effects);
    auto* p = o->AddComponent<ParticleSystem>();
    p->burstCount = 40;
    p->emissionRate = 12.f;
    p->startLifetime = 0.9f;
    p->startSpeed = 1.6f;
    p->startSize = 0.07f;
    p->gravityModifier = 0.6f;
    p->coneAngle = 55.f;
    p->startColor = Color(0.55f, 0.02f, 0.02f, 1.f);
    p->endColor = Color(0.3f, 0.f, 0.f, 0.f);
    p->duration = 0.6f;
    p->loop = false;
    o->SetActive(false);
    return o;
}

// Muzzle smoke left where the bullet started; it removes itself.
GameObject* MuzzleSmoke(Scene& scene) {
    GameObject* o = scene.Create("BulletParticles");
    o->SetLayer(GameLayers::Effects);
    auto* p = o->AddComponent<ParticleSystem>();
    p->burstCount = 16;
    p->emissionRate = 0.f;
    p->startLifetime = 1.2f;
    p->startSpeed = 0.8f;
    p->startSize = 0.05f;
    p->endSizeScale = 5.f;
    p->coneAngle = 30.f;
    p->startColor = Color(0.85f, 0.85f, 0.82f, 0.3f);
    p->endColor = Color(0.8f, 0.8f, 0.8f, 0.f);
    p->duration = 0.1f;
    p->loop = false;
    GameObject::Destroy(o, 2.f);
    return o;
}

// Short synthesized cues for the bullet: a crack, a thud and a thin whistle.
std::shared_ptr<AudioClip> Noise(const std::string& name, float seconds, float decay, float tone) {
    // Its own noise source: building sounds must not move the game's seeded random sequence.
    auto state = std::make_shared<std::uint32_t>(static_cast<std::uint32_t>(name.size()) * 2654435761u + 1u);
    return AudioClip::Synthesize(name, seconds, 22050, [state, decay, tone](float t) {
        const float env = std::exp(-t * decay);
        *state = *state * 1664525u + 1013904223u;
        const float n = static_cast<float>(*state >> 8) / static_cast<float>(1u << 23) - 1.f;
        return env * (tone > 0 ? 0.5f * std::sin(6.2831853f * tone * t) + 0.2f * n : 0.8f * n);
    });
}

// The bullet camera and its bullet, with the three-style camera rig and the blood; the
// letterbox panel shows over the flight.
ActionCamera* BuildBulletCamera(Scene& scene, GameObject* action) {
    GameObject* bullet = scene.Create("Bullet");
    bullet->SetActive(false);
    bullet->SetLayer(GameLayers::Effects);
    auto* travel = bullet->AddComponent<BulletTravel>();
    travel->actions = Styles();
    auto* bulletAudio = bullet->AddComponent<AudioSource>();
    bulletAudio->loop = true;
    travel->audioSource = bulletAudio;
    travel->fire = Noise("bullet_fire", 0.35f, 14.f, 0.f);
    travel->hit = Noise("bullet_hit", 0.3f, 18.f, 90.f);
    travel->trail = Noise("bullet_trail", 1.5f, 1.2f, 1600.f);
    travel->bulletModel = Ref<GameObject>(BulletModel(scene, bullet->transform()));
    GameObject* rig = scene.Create("CameraRig", &bullet->transform());
    GameObject* rigAnim = scene.Create("RigAnimator", &rig->transform());
    auto* animator = rigAnim->AddComponent<Animator>(RigController());
    GameObject* rigCamObj = scene.Create("Camera", &rigAnim->transform());
    auto* rigCam = rigCamObj->AddComponent<Camera>();
    rigCam->SetFieldOfView(50.f);
    rigCam->nearClipPlane = 0.01f;
    rigCam->depth = 3.f;
    rigCam->cullingMask = GameLayers::MainCameraMask;
    // The trail behind the bullet, hidden at the impact.
    GameObject* streak = scene.Create("Streak", &rigAnim->transform());
    streak->SetLayer(GameLayers::Effects);
    streak->transform().SetLocalPosition({0.f, 0.f, -0.6f});
    streak->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    streak->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.004f, 1.1f, 8),
                                       Material::Create("Transparent", Color(1.f, 0.95f, 0.8f, 0.25f)));
    GameObject* blur = scene.Create("MotionBlur", &rigCamObj->transform());
    blur->SetLayer(GameLayers::Effects);
    blur->transform().SetLocalPosition({0.f, 0.f, 0.05f});
    blur->transform().SetLocalScale({0.12f, 0.07f, 1.f});
    blur->AddComponent<MeshRenderer>(MeshBuilder::Quad(), Material::Create("Transparent", Color(0.9f, 0.9f, 1.f, 0.06f)));
    travel->cameraAnimator = animator;
    travel->blood = Ref<GameObject>(Blood(scene));

    GameObject* actionObj = scene.Create("ActionCamera");
    auto* actionCamera = actionObj->AddComponent<ActionCamera>();
    actionCamera->audioSource = actionObj->AddComponent<AudioSource>();
    actionCamera->fireSound = Noise("bullet_release", 0.5f, 9.f, 0.f);
    actionCamera->Bullet = Ref<GameObject>(bullet);
    actionCamera->BulletParticles = [](Scene& s) { return MuzzleSmoke(s); };
    actionCamera->actionPanel = Ref<GameObject>(action);
    return actionCamera;
}

} // namespace

GamePlayCameras::Parts GamePlayCameras::Build(Scene& scene, bool bulletCamera, std::string* error) {
    // Panels: the intro, the letterbox over the flight (the fader on top of everything is the
    // application's).
    std::string why;
    auto layout = ScreenLayouts::Load("intro", why);
    if (!layout) {
        ScreenLayouts::Report(error, why);
        return {};
    }
    UIView view = layout->BuildCanvas(scene);
    GameObject* intro = view.Object("IntroPanel");
    Text* title = view.Get<Text>("Card/Title");
    Text* message = view.Get<Text>("Card/Message");
    Text* cash = view.Get<Text>("Card/CashReward");
    Text* gold = view.Get<Text>("Card/GoldReward");
    Button* playButton = view.Get<Button>("IntroPanel/Play");
    Text* hint = view.Get<Text>("NightVisionHint/Hint");
    GameObject* action = view.Object("Action");
    if (!view.ok()) {
        ScreenLayouts::Report(error, view.error());
        GameObject::Destroy(view.rootObject());
        return {};
    }
    intro->AddComponent<SafeAreaPanel>(); // the card and the play button clear of notches
    view.rootObject()->SetActive(true);

    // The intro and end camera, with the night-vision preview riding on it.
    GameObject* followObj = scene.Create("IntroCamera");
    auto* followCam = followObj->AddComponent<Camera>();
    followCam->SetFieldOfView(40.f);
    followCam->depth = 1.f;
    followCam->cullingMask = GameLayers::MainCameraMask;
    auto* follow = followObj->AddComponent<CameraFollow>();
    follow->Offsets = GroundOffsets();
    GameObject* nvObj = scene.Create("NightVisionCamera", &followObj->transform());
    auto* nv = nvObj->AddComponent<Camera>();
    nv->depth = 2.f;
    nv->clearFlags = CameraClearFlags::Depth;
    nv->cullingMask = GameLayers::Bit(GameLayers::Marker) | GameLayers::Bit(GameLayers::Effects);
    GameObject* overlay = scene.Create("Overlay", &nvObj->transform());
    overlay->SetLayer(GameLayers::Effects);
    overlay->transform().SetLocalPosition({0.f, 0.f, 0.5f});
    overlay->transform().SetLocalScale({1.2f, 0.7f, 1.f});
    overlay->AddComponent<MeshRenderer>(MeshBuilder::Quad(), Material::Create("Transparent", Color(0.2f, 1.f, 0.3f, 0.3f)));
    nvObj->SetActive(false);
    followObj->SetActive(false);

    GameObject* gameEnd = scene.Create("GameEnd");
    gameEnd->transform().SetPosition({0.f, 2.f, 0.f});

    GameObject* startObj = scene.Create("StartCamera");
    startObj->SetActive(false); // wakes with its references set
    auto* start = startObj->AddComponent<StartCamera>();
    start->follow = follow;
    start->title = title;
    start->message = message;
    start->cashReward = cash;
    start->goldReward = gold;
    start->gameEnd = Ref<GameObject>(gameEnd);
    start->nightVisionCamera = nv;
    start->mainViewCamera = followCam;
    start->nightVisionHint = hint;
    start->panel = Ref<GameObject>(intro);
    Ref<StartCamera> startRef(start);
    playButton->onClick.AddListener([startRef] {
        if (StartCamera* s = startRef.get()) s->OnPlay();
    });

    ActionCamera* actionCamera = bulletCamera ? BuildBulletCamera(scene, action) : nullptr;

    startObj->SetActive(true);
    return {start, actionCamera};
}

} // namespace qm

#include "SpeciesViewer.h"

#include <algorithm>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/RectTransform.h>
#include <game/data/CardType.h>
#include <game/data/GameLayers.h>
#include <game/models/AnimalModels.h>
#include <game/models/ModelFactory.h>
#include <game/rewards/UICharacters.h>

namespace qm {

namespace {

// The stage's animal only poses: its attack's hit lands on nobody.
class StageAnimal : public Component {
public:
    void Awake() override { Bind("OnAttack", [] {}); }
};

// Every animal is scaled to stand about this tall or this long, whichever comes first, so the
// fox and the elephant both fill the window.
constexpr float kShownHeight = 1.45f;
constexpr float kShownLength = 2.6f;

GameObject* Model(Scene& scene, Transform& stage, int species) {
    const ModelDesc desc = AnimalModels::Build(species);
    ModelOptions plain;
    plain.zones = plain.colliders = plain.markers = false;
    plain.layer = GameLayers::Viewer;
    plain.castShadows = false;
    GameObject* holder = scene.Create(CardTypeName(species), &stage);
    GameObject* model = ModelFactory::Instantiate(desc, &holder->transform(), plain);
    if (model) {
        ModelFactory::AddAnimator(*model, desc);
        model->AddComponent<StageAnimal>();
        glm::vec3 lo, hi;
        desc.Bounds(lo, hi);
        const glm::vec3 size = hi - lo;
        const float s = std::min(kShownHeight / std::max(size.y, 0.1f), kShownLength / std::max(size.z, 0.1f));
        // Feet on the stage, the body over its middle, turned three-quarters to the camera.
        holder->transform().SetLocalScale(glm::vec3(s));
        holder->transform().SetLocalEulerAngles({0.f, 215.f, 0.f});
        model->transform().SetLocalPosition({-(lo.x + hi.x) * 0.5f, -lo.y, -(lo.z + hi.z) * 0.5f});
    } else {
        // The entry stays, empty: showing this species then logs and leaves the stage hidden.
        Log::Warning("SpeciesViewer: no model for " + CardTypeName(species));
        GameObject::Destroy(holder);
        return nullptr;
    }
    holder->SetLayerRecursively(GameLayers::Viewer);
    holder->SetActive(false);
    return holder;
}

} // namespace

UICharacters* SpeciesViewer::Build(Scene& scene, RectTransform* window, const std::vector<int>& species) {
    GameObject* root = scene.Create("SpeciesViewer");
    root->SetActive(false);
    GameObject* group = scene.Create("Stage", &root->transform());
    group->transform().SetPosition({0.f, kHeight, 0.f});

    GameObject* floor = scene.Create("Floor", &group->transform());
    floor->transform().SetLocalPosition({0.f, -0.1f, 0.f});
    floor->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(1.7f, 0.1f, 48),
                                      Material::Create("Standard", Color::Hex(0x3A4A34)));
    floor->SetLayer(GameLayers::Viewer);

    GameObject* eye = scene.Create("StageCamera", &group->transform());
    eye->transform().SetLocalPosition({0.f, 1.35f, -4.4f});
    eye->transform().SetLocalEulerAngles({9.f, 0.f, 0.f});
    auto* cam = eye->AddComponent<Camera>();
    cam->SetFieldOfView(32.f);
    cam->nearClipPlane = 0.2f;
    cam->farClipPlane = 30.f;
    cam->depth = 40.f; // over every camera of the mission, under the interface
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Hex(0x1C2A22);
    cam->cullingMask = GameLayers::Bit(GameLayers::Viewer);

    auto* viewer = root->AddComponent<UICharacters>();
    viewer->group = group;
    viewer->viewCamera = cam;
    viewer->window = window;
    viewer->faceTheLight = true;
    std::vector<int> shown = species;
    if (shown.empty()) {
        for (int s = 0; s < kCardTypeCount; ++s) shown.push_back(s);
    }
    for (int s : shown) {
        GameObject* model = Model(scene, group->transform(), s);
        viewer->models.push_back({CardTypeName(s), static_cast<CardType>(s), Ref<GameObject>(model), false, {}});
    }
    root->SetActive(true);
    return viewer;
}

} // namespace qm

/*
 * Builds display scenes for looking over the models: the species in a row, the rifles in a column,
 * and each ground with three animals on it. Register only stores the builders under their scene
 * names; the work is done when a builder is called. The species and rifle scenes share a flat
 * stage and a label canvas, while the ground scenes use MapScene's own terrain and have no labels.
 * Camera distances and angles are mostly worked out from the measured length of the row, so they
 * follow changes in the models.
 */
#include "GalleryScene.h"

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIKit.h>
#include <game/data/GameLayers.h>
#include <game/models/AnimalModels.h>
#include <game/models/GroundModels.h>
#include <game/models/ModelFactory.h>
#include <game/models/RifleModels.h>

#include "MapScene.h"

namespace qm {

namespace {

// Keeps a label over a point of the world, as the main camera sees it.
class WorldLabel : public Component {
public:
    // A plain pointer, so the target must live as long as its label.
    Transform* target = nullptr;
    glm::vec3 offset{0.f};
    void LateUpdate() override {
        Camera* cam = Camera::main();
        auto* rt = gameObject().GetComponent<RectTransform>();
        Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!cam || !target || !canvas) return;
        const glm::vec3 s = cam->WorldToScreenPoint(target->position() + offset);
        // Screen pixels are divided by the canvas scale to get canvas units: pixel 960 at scale 2
        // becomes 480. The lower bound prevents a division by zero.
        const float k = std::max(canvas->scaleFactor(), 1e-4f);
        rt->SetAnchoredPosition({s.x / k, s.y / k});
    }
};

GameObject* AddCamera(Scene& scene, const glm::vec3& at, const glm::vec3& lookAt, float fov) {
    GameObject* cam = scene.Create("Gallery Camera");
    // WorldLabel looks for the main camera every frame, and this tag marks the object as that
    // camera.
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->SetFieldOfView(fov);
    c->farClipPlane = 600.f;
    c->cullingMask = GameLayers::MainCameraMask | GameLayers::Bit(GameLayers::Weapon);
    cam->transform().SetPosition(at);
    // The direction is the difference of the two points, so they must not coincide.
    cam->transform().SetForward(lookAt - at);
    return cam;
}

void AddSun(Scene& scene, const glm::vec3& dir) {
    GameObject* sun = scene.Create("Sun");
    auto* l = sun->AddComponent<Light>();
    l->intensity = 1.1f;
    sun->transform().SetForward(dir);
}

RectTransform* LabelRoot(Scene& scene) {
    GameObject* canvasObject = scene.Create("Labels");
    Canvas* canvas = Canvas::AddTo(*canvasObject);
    canvas->sortingOrder = 1;
    return canvasObject->GetComponent<RectTransform>();
}

void AddLabel(RectTransform* root, const std::string& text, Transform* target, const glm::vec3& offset, int size) {
    RectTransform* rt = UIKit::Rect(text + " Label", *root, UIKit::Place::At({0, 0}, {600, 60}, {0, 0}, {0.5f, 0.f}));
    UIKit::TextLook look;
    look.size = size;
    look.align = TextAnchor::LowerCenter;
    look.style = FontStyle::Bold;
    look.raycast = true;
    UIKit::AddText(*rt, text, look);
    auto* follow = rt->gameObject().AddComponent<WorldLabel>();
    follow->target = target;
    // The offset is added along the world's axes, so turning the target does not swing its label
    // around.
    follow->offset = offset;
}

// A flat stage: the savanna's light and sky over a plain of its grass.
void Stage(Scene& scene, float half) {
    GroundDesc g = GroundModels::Build(GroundKind::Savanna);
    MapScene::ApplyAtmosphere(g.atmosphere);
    // Halves the density the atmosphere has just set, so it has to come after ApplyAtmosphere.
    RenderSettings::fogDensity *= 0.5f;
    MeshPiece floor;
    const glm::vec4 c(0.42f, 0.47f, 0.36f, 1.f); // a muted field, so every coat stands out
    const glm::vec3 n(0, 1, 0);
    const glm::vec3 p[4] = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    // Corners 0, 1, 2 and 0, 2, 3 form two triangles, both counterclockwise seen from above, in
    // agreement with the upward normal.
    for (int k : {0, 1, 2, 0, 2, 3}) {
        floor.positions.push_back(p[k]);
        floor.normals.push_back(n);
        floor.colors.push_back(c);
    }
    GameObject* ground = scene.Create("Floor");
    ground->AddComponent<MeshRenderer>(ModelFactory::MeshOf(floor, "GalleryFloor"), ModelFactory::VertexColorMaterial());
    AddSun(scene, g.atmosphere.sunDirection);
}

// Lines the species up in profile along +X, feet on the floor; returns the row's length.
float LineUp(Scene& scene, RectTransform* labels, float z, int labelSize) {
    float x = 0.f;
    std::vector<std::pair<GameObject*, float>> placed;
    for (int k = 0; k < AnimalModels::kCount; ++k) {
        const ModelDesc m = AnimalModels::Build(k);
        glm::vec3 lo, hi;
        m.Bounds(lo, hi);
        GameObject* a = ModelFactory::Instantiate(m, scene);
        ModelFactory::AddAnimator(*a, m); // idles, so the gallery shows the animals alive
        // Turned to face -X: the camera on -Z sees the left flank.
        a->transform().SetEulerAngles({0.f, -90.f, 0.f});
        const float length = hi.z - lo.z;
        // Moves half a body before placing and half a body plus a metre after. Lengths of 2 and 3
        // m give centres at 1 and 4.5, and x ends at 7.
        x += length * 0.5f;
        a->transform().SetPosition({x, 0.f, z});
        placed.push_back({a, hi.y});
        x += length * 0.5f + 1.0f;
        if (labels) AddLabel(labels, m.name, &a->transform(), {0.f, hi.y + 0.3f, 0.f}, labelSize);
    }
    // Drops the gap after the last animal, then shifts the row by half its length to centre it on
    // x = 0. In the example above the total is 6, and the centres move to -2 and 1.5.
    const float total = x - 1.0f;
    for (auto& [a, h] : placed) a->transform().SetPosition(a->transform().position() - glm::vec3(total * 0.5f, 0, 0));
    return total;
}

void Rifles(Scene& scene, const glm::vec3& origin, float spacing, RectTransform* labels, int labelSize) {
    const std::vector<RifleSkin> skins = RifleModels::Skins();
    for (int k = 0; k < RifleModels::kVariants; ++k) {
        // A fresh description for each rifle, so one skin is not applied on top of another.
        ModelDesc rifle = RifleModels::Sniper();
        RifleModels::ApplySkin(rifle, skins[static_cast<std::size_t>(k)]);
        ModelOptions o;
        // The same index picks the skin, the part set and the label, so there must be a skin for
        // every variant.
        o.partSet = k;
        o.zones = false;
        GameObject* gun = ModelFactory::Instantiate(rifle, scene, o);
        // Side on, muzzle to the right.
        gun->transform().SetEulerAngles({0.f, 90.f, 0.f});
        // The column grows downwards: from a height of 2 m with 0.33 m spacing, the fourth rifle
        // hangs at 1.01 m.
        gun->transform().SetPosition(origin + glm::vec3(0.f, -spacing * static_cast<float>(k), 0.f));
        if (labels)
            AddLabel(labels, skins[static_cast<std::size_t>(k)].name + " (" + rifle.partSetNames[static_cast<std::size_t>(k)] + ")",
                     &gun->transform(), {-0.9f, -0.1f, 0.f}, labelSize);
    }
}

} // namespace

void GalleryScene::BuildSpecies(Scene& scene, bool far) {
    Stage(scene, 400.f);
    RectTransform* labels = LabelRoot(scene);
    const float row = LineUp(scene, labels, 0.f, far ? 22 : 26);
    if (far) {
        // 50 m away at eye height, with the scope's lowest zoom framing the whole row.
        const float fov = 2.f * glm::degrees(std::atan(0.5f * row * 9.f / 16.f / 50.f)) + 2.f;
        // The angle is vertical. A row of 40 m needs 22.5 m of height at 16:9, so 2 * atan(11.25 /
        // 50) gives about 25.4 degrees, and the 2 added leave a margin.
        AddCamera(scene, {0.f, 1.7f, -50.f}, {0.f, 1.2f, 0.f}, fov);
        // The distant view ends here and has no rifles in front of the row.
        return;
    }
    // Far enough that the row fills the width of a 16:9 view of 40 degrees.
    const float dist = row * 0.5f / (std::tan(glm::radians(20.f)) * 16.f / 9.f) + 1.f;
    // The six rifles on stands in the foreground, muzzles to the right.
    for (int k = 0; k < RifleModels::kVariants; ++k) {
        ModelDesc rifle = RifleModels::Sniper();
        RifleModels::ApplySkin(rifle, RifleModels::Skins()[static_cast<std::size_t>(k)]);
        ModelOptions o;
        o.partSet = k;
        GameObject* gun = ModelFactory::Instantiate(rifle, scene, o);
        gun->transform().SetEulerAngles({0.f, 90.f, 0.f});
        gun->transform().SetLocalScale(glm::vec3(2.5f));
        // Subtracting 2.5 centres six rifles on x = 0. With a 40 m row they stand 3 m apart, from
        // -7.5 to 7.5, a little nearer the camera than the row.
        gun->transform().SetPosition({(static_cast<float>(k) - 2.5f) * row * 0.075f, 0.9f, -dist * 0.55f});
    }
    AddCamera(scene, {0.f, 3.f, -dist}, {0.f, 1.2f, 0.f}, 40.f);
}

void GalleryScene::BuildRifles(Scene& scene) {
    Stage(scene, 50.f);
    // Comes after Stage, which applies the savanna's atmosphere along with its fog.
    RenderSettings::fog = false;
    RectTransform* labels = LabelRoot(scene);
    Rifles(scene, {0.f, 2.0f, 0.f}, 0.33f, labels, 26);
    // Eye and aim share one height, so the view is level; six rifles hang from 2.0 down to 0.35 m,
    // with their middle near 1.2.
    AddCamera(scene, {0.1f, 1.2f, -3.1f}, {0.1f, 1.2f, 0.f}, 40.f);
}

void GalleryScene::BuildGround(Scene& scene, int kind) {
    // A kind out of range shows the nearest valid ground instead of failing.
    const GroundDesc g = GroundModels::Build(std::clamp(kind, 0, GroundModels::kCount - 1));
    MapScene::BuildGround(scene, nullptr, g, {}, false);
    // A few of the ground's animals along its first open view, at 40, 70 and 100 m.
    static const AnimalKind kFauna[4][3] = {{AnimalKind::Deer, AnimalKind::Boar, AnimalKind::Bear},
                                            {AnimalKind::Wolf, AnimalKind::Moose, AnimalKind::Fox},
                                            {AnimalKind::Zebra, AnimalKind::Lion, AnimalKind::Elephant},
                                            {AnimalKind::Dinosaur, AnimalKind::Rhino, AnimalKind::Dinosaur}};
    const float yaw = g.sightLines.empty() ? 0.f : g.sightLines.front();
    // Yaw 0 looks along +Z and yaw 90 along +X; a ground without sight lines uses yaw 0.
    const glm::vec3 dir(std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw)));
    const glm::vec3 side(dir.z, 0.f, -dir.x);
    const float dists[3] = {40.f, 70.f, 100.f};
    for (int i = 0; i < 3; ++i) {
        // Limited to the table's four rows separately from the ground's own range, so a further
        // ground would reuse the last row.
        const ModelDesc m = AnimalModels::Build(kFauna[std::clamp(kind, 0, 3)][i]);
        GameObject* a = ModelFactory::Instantiate(m, scene);
        ModelFactory::AddAnimator(*a, m);
        // The middle animal stands 3 m to one side and the others 3 m to the opposite side, so the
        // near one does not hide the next. At yaw 0 they are at x -3, 3 and -3.
        glm::vec3 p = dir * dists[i] + side * (i == 1 ? 3.f : -3.f);
        // The height is read after the sideways shift, at the spot where the animal really stands.
        p.y = g.HeightAt(p.x, p.z);
        a->transform().SetPosition(p);
        // A quarter turn from the line of sight shows the animal side on.
        a->transform().SetEulerAngles({0.f, yaw + 90.f, 0.f});
    }
    const glm::vec3 eye(0.f, g.HeightAt(0, 0) + 1.7f, 0.f);
    // Aiming 1.5 m lower over 60 m tilts the view down by about 1.4 degrees.
    AddCamera(scene, eye, eye + dir * 60.f + glm::vec3(0, -1.5f, 0), 55.f);
}

void GalleryScene::Register(SceneManager& scenes) {
    scenes.Register("gallery", [](Scene& s) { BuildSpecies(s, false); });
    scenes.Register("gallery-far", [](Scene& s) { BuildSpecies(s, true); });
    scenes.Register("gallery-rifles", [](Scene& s) { BuildRifles(s); });
    for (int k = 0; k < GroundModels::kCount; ++k)
        scenes.Register("gallery-ground" + std::to_string(k), [k](Scene& s) { BuildGround(s, k); });
}

} // namespace qm

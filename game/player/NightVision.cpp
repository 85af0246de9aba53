/*
 * Gives an animal its heat look, outline and weak-spot markers, and swaps them as the thermal
 * switch changes. AttachTo collects the renderers, picks heat materials shared per palette and
 * builds the hidden markers. From then on OnThermal, called through the subscription, chooses
 * between ThermalLook and OutlineLook. Both edit the material lists of the renderers that Meshes
 * returns, adding or removing only the look materials, while ShowShells keeps a second copy of
 * each mesh on the marker layer, above the view's tint.
 */
#include "NightVision.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Shader.h>
#include <game/animals/AI.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>
#include <game/mission/MissionAnimal.h>
#include <game/data/Controller.h>

#include "ViewPalette.h"

namespace qm {

namespace {

// The heat look: drawn a hair outside the body so it lies over the plain pass; the middle of
// the body glows hottest, the silhouette's edge cools toward the material colour.
const char* kThermalVertex = R"(
uniform float _Inflate;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 w = InflatedWorld(_Inflate, vNormal);
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

// The facing value is squared to keep the heat near the middle: a surface with facing 0.5 takes
// only 0.25 of the hot colour and alpha.
const char* kThermalFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 _Color;
uniform vec4 _HotColor;
out vec4 fragColor;
void main() {
    vec3 toCam = normalize(uCameraPos - vWorld);
    float facing = clamp(dot(normalize(vNormal), toCam), 0.0, 1.0);
    vec3 c = mix(_Color.rgb, _HotColor.rgb, facing * facing);
    fragColor = vec4(c, mix(_Color.a, _HotColor.a, facing * facing));
}
)";

// Built and registered on the first call; later calls return the same shader, so heat materials
// differ only in their colours and inflation.
std::shared_ptr<Shader> ThermalShader() {
    static std::shared_ptr<Shader> shader = [] {
        auto s = std::make_shared<Shader>("Thermal", kThermalVertex, kThermalFragment);
        s->lit = false;
        s->blend = BlendMode::Alpha;
        s->depthWrite = false; // an overlay pass: the body keeps the depth, so the shell passes over it
        // Just after the opaque queue, so the bodies have written the depth that the shell is
        // tested against.
        s->queue = Shader::kQueueOpaque + 50;
        Shader::Register(s);
        return s;
    }();
    return shader;
}

// Weak-spot markers show through the body they sit in.
const char* kMarkerVertex = "void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }";
const char* kMarkerFragment = "uniform vec4 _Color;\nout vec4 fragColor;\nvoid main() { fragColor = _Color; }";

std::shared_ptr<Shader> MarkerShader() {
    static std::shared_ptr<Shader> shader = [] {
        auto s = std::make_shared<Shader>("ThermalMarker", kMarkerVertex, kMarkerFragment);
        s->lit = false;
        s->depthTest = false;
        s->depthWrite = false;
        s->queue = Shader::kQueueTransparent + 200; // over the tint and the heat shells
        Shader::Register(s);
        return s;
    }();
    return shader;
}

std::shared_ptr<Material> ThermalMaterial(const char* name, const Color& cool, const Color& hot, float inflate) {
    auto m = std::make_shared<Material>(ThermalShader());
    m->SetName(name);
    m->SetColor(cool);
    m->SetColor("_HotColor", hot);
    m->SetFloat("_Inflate", inflate);
    return m;
}

// An empty material is ignored, so optional looks can be passed without a check.
void Remove(std::vector<std::shared_ptr<Material>>& list, const std::shared_ptr<Material>& m) {
    if (m) std::erase(list, m);
}

void AddOnce(std::vector<std::shared_ptr<Material>>& list, const std::shared_ptr<Material>& m) {
    if (m && std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
}

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// A diamond standing on its point: the brain marker, told from the round lung marker by its
// outline alone.
std::shared_ptr<Mesh> Diamond(float size) {
    auto m = Mesh::Create("Diamond");
    // Half extents: a size of 1 gives a diamond 1 wide and 1.4 tall.
    const float w = size * 0.5f, h = size * 0.7f;
    m->vertices = {{w, 0, 0}, {-w, 0, 0}, {0, h, 0}, {0, -h, 0}, {0, 0, w}, {0, 0, -w}};
    for (int sx : {0, 1}) {
        for (int sy : {2, 3}) {
            for (int sz : {4, 5}) {
                const glm::vec3 a = m->vertices[sx], b = m->vertices[sy], c = m->vertices[sz];
                // Clockwise seen from outside: the winding's normal points into the diamond.
                const bool inward = glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.f;
                // The sum a + b + c points out from the centre, so its dot product with the face
                // normal tells the winding. For the corner on +x, +y and +z the product is
                // positive, so the last two are swapped and the triangle is 0, 4, 2.
                m->triangles.insert(m->triangles.end(), {std::uint32_t(sx), std::uint32_t(inward ? sy : sz), std::uint32_t(inward ? sz : sy)});
            }
        }
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

GameObject* Marker(GameObject& root, const char* name, const glm::vec3& at, std::shared_ptr<Mesh> mesh, const Color& c) {
    GameObject* m = GameObject::Create(name, &root.transform());
    m->transform().SetLocalPosition(at);
    auto mat = std::make_shared<Material>(MarkerShader());
    mat->SetColor(c);
    m->AddComponent<MeshRenderer>(mesh, mat);
    m->SetLayer(GameLayers::Marker);
    // Stays hidden until OnThermal shows it.
    m->SetActive(false);
    return m;
}

} // namespace

bool NightVision::IsTarget() const {
    const MissionAnimal* a = GetComponentInParent<MissionAnimal>();
    return a && a->IsTarget;
}

// Without a MissionAnimal above, or with one that is not an AI, the cast gives null and the animal
// counts as not dead.
bool NightVision::IsDead() const {
    const AI* ai = dynamic_cast<const AI*>(GetComponentInParent<MissionAnimal>());
    return ai && !ai->IsAlive;
}

// The brain is the weak spot until the mission's head shots are done, then the lungs are. With
// headShot 2, a target shows the brain at 0 or 1 killed and the lungs from 2 on; with headShot 0
// it shows the lungs from the start.
bool NightVision::IsBrain() const {
    const GameController* gc = GameController::Instance();
    return IsTarget() && gc && gc->headShotKilled < gc->headShot;
}

bool NightVision::IsLungs() const {
    const GameController* gc = GameController::Instance();
    return IsTarget() && gc && gc->headShotKilled >= gc->headShot;
}

void NightVision::Awake() {
    if (!mainMesh) mainMesh = Ref<MeshRenderer>(GetComponentInChildren<MeshRenderer>(true));
}

void NightVision::OnEnable() {
    subscription_ = GameController::thermal.Subscribe([this](bool v) { OnThermal(v); });
}

// The callback holds a bare this pointer, so it must not outlive the enabled state.
void NightVision::OnDisable() { subscription_.Reset(); }

void NightVision::OnThermal(bool value) {
    // Only switching on is refused for a dead animal; switching off still runs, so a heat look put
    // on earlier is removed.
    if ((value && IsDead()) || !mainMesh) return;
    Show(brain, value && IsBrain());
    if (value) {
        Show(lungs, IsLungs());
        ThermalLook();
    } else {
        Show(lungs, false);
        OutlineLook();
    }
    Show(extraMesh, value);
}

// Skips empty references and repeats, so a renderer listed both as mainMesh and in extraParts is
// handled once.
std::vector<MeshRenderer*> NightVision::Meshes() const {
    std::vector<MeshRenderer*> out;
    if (MeshRenderer* m = mainMesh.get()) out.push_back(m);
    for (const Ref<MeshRenderer>& r : extraParts) {
        if (MeshRenderer* p = r.get(); p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

// An empty look hides the shells but keeps them in shells_ for the next switch; otherwise each
// mesh gets one shell, created on first need.
void NightVision::ShowShells(const std::shared_ptr<Material>& look) {
    for (MeshRenderer* mesh : Meshes()) {
        auto it = std::find_if(shells_.begin(), shells_.end(), [mesh](const auto& s) { return s.first.get() == mesh; });
        GameObject* shell = it != shells_.end() ? it->second.get() : nullptr;
        if (!look) {
            if (shell) shell->SetActive(false);
            continue;
        }
        if (!shell) {
            // The view's tint covers the body; this copy on the marker layer glows over it.
            shell = GameObject::Create("HeatShell", &mesh->transform());
            shell->AddComponent<MeshRenderer>(mesh->mesh(), look)->castShadows = false;
            shell->SetLayer(GameLayers::Marker);
            shells_.emplace_back(Ref<MeshRenderer>(mesh), Ref<GameObject>(shell));
        }
        if (auto* r = shell->GetComponent<MeshRenderer>()) {
            // A reused shell is given the mesh and look again, since the animal may have become a
            // target, or stopped being one, since the last switch.
            r->SetMesh(mesh->mesh());
            r->SetMaterials({look});
        }
        shell->SetActive(true);
    }
}

void NightVision::ThermalLook() {
    const auto& look = IsTarget() ? NightVisionMat : NightVisionNone;
    for (MeshRenderer* mesh : Meshes()) {
        // This is a copy of the list; changes reach the renderer only through SetMaterials below.
        auto list = mesh->materials();
        Remove(list, outlineMaskMat);
        Remove(list, outlineMat);
        // Switching on twice must not stack a second heat pass.
        Remove(list, NightVisionMat);
        Remove(list, NightVisionNone);
        AddOnce(list, look);
        mesh->SetMaterials(std::move(list));
    }
    ShowShells(look);
}

void NightVision::OutlineLook() {
    // While the action camera plays, the outline is left out as well, so the body shows only its
    // own materials.
    if (GameController::ActionCameraPlaying()) {
        OnDeath();
        return;
    }
    ShowShells(nullptr);
    // An animal with an extraMesh gets no outline.
    const bool outlined = IsTarget() && !extraMesh;
    if (outlined && outlineMat) outlineMat->SetFloat("_OutlineWidth", outlineWidth);
    for (MeshRenderer* mesh : Meshes()) {
        auto list = mesh->materials();
        Remove(list, NightVisionMat);
        Remove(list, NightVisionNone);
        if (outlined) {
            AddOnce(list, outlineMaskMat);
            AddOnce(list, outlineMat);
        }
        mesh->SetMaterials(std::move(list));
    }
}

void NightVision::OnDeath() {
    ShowShells(nullptr);
    for (MeshRenderer* mesh : Meshes()) {
        auto list = mesh->materials();
        for (const auto& m : {outlineMat, outlineMaskMat, NightVisionMat, NightVisionNone}) Remove(list, m);
        mesh->SetMaterials(std::move(list));
    }
}

NightVision* NightVision::AttachTo(GameObject& animalRoot, float bodyHeight, float bodyLength) {
    if (NightVision* existing = animalRoot.GetComponent<NightVision>()) return existing;
    // Shared heat looks per palette: every target glows the same, every other animal the same.
    struct Looks {
        std::shared_ptr<Material> hot, none;
    };
    // Lives as long as the program, with one slot per palette, so the palette index must stay
    // below kPaletteCount.
    static Looks looks[Controller::kPaletteCount];
    const int index = ViewPalette::CurrentIndex();
    const ViewPalette& palette = ViewPalette::Get(index);
    Looks& shared = looks[index];
    // Both looks are filled together, so testing one is enough.
    if (!shared.hot) {
        shared.hot = ThermalMaterial("NightVision", palette.targetCool, palette.targetHot, 0.02f);
        shared.none = ThermalMaterial("NightVisionNone", palette.otherCool, palette.otherHot, 0.02f);
    }

    // The parts are found before the markers exist, so a marker is never taken for one.
    const std::vector<MeshRenderer*> parts = animalRoot.GetComponentsInChildren<MeshRenderer>(true);
    auto* nv = animalRoot.AddComponent<NightVision>();
    if (!parts.empty()) nv->mainMesh = Ref<MeshRenderer>(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) nv->extraParts.push_back(Ref<MeshRenderer>(parts[i]));
    nv->NightVisionMat = shared.hot;
    nv->NightVisionNone = shared.none;
    // Not shared like the heat looks: the outline's width depends on this animal's height.
    nv->outlineMat = Material::Create("Outline");
    nv->outlineMat->SetName("Outline");
    nv->outlineMat->SetColor("_OutlineColor", palette.outline);
    Color glowEdge = palette.outlineGlow;
    // With no alpha on the cool side, the glow fades out toward the silhouette.
    glowEdge.a = 0.f;
    nv->outlineMaskMat = ThermalMaterial("OutlineMask", glowEdge, palette.outlineGlow, 0.002f);
    // A height of 1.5 gives 0.03; anything under 0.3 is treated as 0.3 and gives 0.006.
    nv->outlineWidth = 0.02f * std::max(bodyHeight, 0.3f); // metres along the normals
    const float h = std::max(bodyHeight, 0.2f), l = std::max(bodyLength, 0.2f);
    // Markers are placed in proportion to the body: at height 1.5 and length 2 the brain sits at y
    // 1.38, z 1.0 and the lungs at y 0.93, z 0.36.
    nv->brain = Ref<GameObject>(Marker(animalRoot, "BrainMarker", {0.f, h * 0.92f, l * 0.5f}, Diamond(h * 0.16f), palette.brain));
    nv->lungs = Ref<GameObject>(Marker(animalRoot, "LungMarker", {0.f, h * 0.62f, l * 0.18f}, MeshBuilder::Sphere(h * 0.1f, 12, 8), palette.lungs));
    return nv;
}

} // namespace qm

/*
 * Turns the rifle's and the cartridge case's model descriptions into scene objects and hangs them,
 * with cameras, audio and shooting components, below one player root. BuildGamePlayRig makes the
 * root inactive, adds the camera pivot and the weapon, asks BuildRifleModel for the model, bakes
 * light into it, finds its named points and activates the root last. BuildPieces sorts triangles
 * by paint colour, so a skin change only has to touch materials. BuildShell runs later, whenever
 * the gun calls the function stored in it. The model builders index objects by part number, so a
 * description must list a parent before its children.
 */
#include "GamePlayRig.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <engine/anim/Animation.h>
#include <engine/anim/AnimationClip.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/Shader.h>
#include <game/data/Resources.h>
#include <game/data/GameLayers.h>
#include <game/models/RifleModels.h>
#include <game/player/HipPoseFit.h>
#include <game/player/WeaponComponent.h>
#include <game/player/camerarotate.h>
#include <game/player/raycastfire.h>
#include <game/player/genericShooter.h>
#include <game/player/playercontroller.h>
#include <game/player/playerrotate.h>
#include <game/player/weaponselector.h>

namespace qm {

namespace {

bool Same(const glm::vec4& a, const glm::vec4& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-4f))); }

// One mesh from the triangles of pieces, vertex colours multiplied by tint.
struct MeshParts {
    std::shared_ptr<Mesh> mesh = Mesh::Create();
    // Copies three corners without sharing vertices between triangles. The caller keeps tri below
    // TriangleCount, since positions are read unchecked; a missing normal points up and a missing
    // colour is white.
    void Add(const MeshPiece& p, std::size_t tri, bool white) {
        for (std::size_t v = tri * 3; v < tri * 3 + 3; ++v) {
            mesh->vertices.push_back(p.positions[v]);
            mesh->normals.push_back(v < p.normals.size() ? p.normals[v] : glm::vec3(0, 1, 0));
            const glm::vec4 c = white ? glm::vec4(1.f) : (v < p.colors.size() ? p.colors[v] : glm::vec4(1.f));
            mesh->colors.push_back(Color(c.r, c.g, c.b, c.a));
            // One index is added per vertex, so the index count before the push equals the new
            // vertex's number: the second triangle gets 3, 4 and 5.
            mesh->triangles.push_back(static_cast<std::uint32_t>(mesh->triangles.size()));
        }
    }
};

// Triangles painted in a slot's skin-0 colour go to that slot's mesh (white, tinted by the
// slot material); everything else keeps its own colours.
void BuildPieces(Scene& scene, const ModelPart& part, Transform& at, const RifleSkin& base,
                 const std::vector<std::string>& slots, const WeaponComponent::SlotMaterials& slotMats,
                 const std::shared_ptr<Material>& plain) {
    // One mesh per slot that has triangles, so a slot this part does not use creates no object.
    std::map<int, MeshParts> groups; // -1 plain
    for (const MeshPiece& p : part.pieces) {
        for (std::size_t t = 0; t < p.TriangleCount(); ++t) {
            int slot = -1;
            // The first corner's colour decides for the whole triangle; the other two corners are
            // not looked at.
            const glm::vec4 c = p.colors.size() > t * 3 ? p.colors[t * 3] : glm::vec4(1.f);
            for (std::size_t s = 0; s < slots.size(); ++s) {
                glm::vec4 sc;
                // ColorOf must succeed before sc is read, as sc starts unset. The first matching
                // slot wins, so of two slots with the same skin-0 colour the later one gets no
                // triangles.
                if (base.ColorOf(slots[s], sc) && Same(sc, c)) {
                    slot = static_cast<int>(s);
                    break;
                }
            }
            // Slot triangles go in white because the material brings the colour. Keeping the paint
            // as well would multiply it in twice: 0.5 would show as 0.25.
            groups[slot].Add(p, t, slot >= 0);
        }
    }
    for (auto& [slot, g] : groups) {
        g.mesh->RecalculateBounds();
        GameObject* o = scene.Create(slot >= 0 ? slots[static_cast<std::size_t>(slot)] : "Plain", &at);
        o->AddComponent<MeshRenderer>(g.mesh, slot >= 0 ? slotMats[static_cast<std::size_t>(slot)] : plain);
    }
}

// Climbs the parent links and puts each name in front, stopping at part 0, whose name is left out
// because the Animation sits on that object. If part 5 "B" hangs from part 2 "A" and that from
// part 0, the result is "A/B"; the root itself gives an empty path.
std::string PathBelowRoot(const ModelDesc& m, int index) {
    std::string path;
    for (int i = index; i > 0; i = m.parts[static_cast<std::size_t>(i)].parent) {
        path = path.empty() ? m.parts[static_cast<std::size_t>(i)].name : m.parts[static_cast<std::size_t>(i)].name + "/" + path;
    }
    return path;
}

// Returns null when there is no resource root or no such file. The error_code form of exists does
// not throw, so a failed query counts as a missing file too.
std::shared_ptr<AudioClip> Sound(const char* name) {
    const std::string root = Resources::Root();
    if (root.empty()) return nullptr;
    const std::string path = root + "/sounds/" + name + ".wav";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return AudioClip::LoadWAV(path);
}

AudioSource* Source(GameObject* o) {
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
}

// Makes a fresh case on each call. Part 0 is the root object itself and its own position and
// rotation are not applied, which leaves placing the case to the caller.
GameObject* BuildShell(Scene& scene) {
    const ModelDesc d = RifleModels::Shell();
    GameObject* root = scene.Create("Shell");
    auto plain = std::make_shared<Material>();
    std::vector<GameObject*> objs;
    for (std::size_t i = 0; i < d.parts.size(); ++i) {
        const ModelPart& p = d.parts[i];
        // Reads an object made in an earlier pass, so a parent listed after its child would be out
        // of range.
        Transform* parent = p.parent >= 0 ? &objs[static_cast<std::size_t>(p.parent)]->transform() : &root->transform();
        GameObject* o = i == 0 ? root : scene.Create(p.name, parent);
        if (i != 0) {
            o->transform().SetLocalPosition(p.position);
            o->transform().SetLocalRotation(p.rotation);
        }
        MeshParts g;
        for (const MeshPiece& piece : p.pieces) {
            for (std::size_t t = 0; t < piece.TriangleCount(); ++t) g.Add(piece, t, false);
        }
        // A part without triangles still gets its object, as later parts may hang from it, but no
        // renderer.
        if (!g.mesh->vertices.empty()) {
            g.mesh->RecalculateBounds();
            o->AddComponent<MeshRenderer>(g.mesh, plain);
        }
        objs.push_back(o);
    }
    root->AddComponent<CapsuleCollider>(0.006f, 0.05f, 2);
    root->AddComponent<Rigidbody>();
    // Drawn with the rifle by the weapon camera, so it leaves the port at the rifle's scale;
    // the main camera's wider view would draw it, half a metre from the eye, as a brass
    // log flying across the sky.
    root->SetLayerRecursively(GameLayers::Weapon);
    GameObject::Destroy(root, 3.f); // cases clear themselves away
    return root;
}

// The rifle in the hands is drawn by its own camera, always seen from the same side, and the
// sun of a hunting ground mostly lights it from behind: dark metal against the ground. It
// gets a light of its own instead: a key from above the shooter's left shoulder, a soft fill
// from below right and a rim along its top edges, baked into its vertex colours in the
// rifle's frame, and unlit materials so the ground's sun and ambient leave it alone.
void LightForTheWeaponCamera(GameObject& model, WeaponComponent& look) {
    // The three vectors point from the surface towards the light, which is why a plain dot product
    // with the normal gives the brightness. Negative x is the shooter's left.
    const glm::vec3 key = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.4f));
    const glm::vec3 fill = glm::normalize(glm::vec3(0.6f, -0.3f, -0.6f));
    const glm::vec3 rim = glm::normalize(glm::vec3(0.25f, 0.55f, 0.8f));
    const glm::mat4 toRifle = glm::inverse(model.transform().localToWorldMatrix());
    // Part sets are inactive at this stage, so the search has to include inactive objects or they
    // would stay unlit. Colours are multiplied in place, so this may run only once per model: a
    // second pass would turn a factor of 0.42 into about 0.18.
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) {
        Mesh* mesh = r->mesh().get();
        if (!mesh) continue;
        // Takes normals from the renderer's own frame through the world into the rifle's, so a
        // turned part is lit from the same side as the rest. The light is baked for the pose at
        // build time and stays on a part that later moves.
        const glm::mat3 normalTo = glm::mat3(toRifle * r->transform().localToWorldMatrix());
        // Vertices without a colour become white first, so the product below is the light itself.
        if (mesh->colors.size() < mesh->vertices.size()) mesh->colors.resize(mesh->vertices.size(), Color::white());
        for (std::size_t v = 0; v < mesh->vertices.size() && v < mesh->normals.size(); ++v) {
            const glm::vec3 n = glm::normalize(normalTo * mesh->normals[v]);
            // A normal facing away from all three lights keeps the base of 0.42. One pointing
            // straight up gets 0.42 + 0.60 from the key + 0.22 from the rim, about 1.24, so a
            // factor above 1 brightens the paint.
            const float light = 0.42f + 0.75f * std::max(0.f, glm::dot(n, key)) + 0.22f * std::max(0.f, glm::dot(n, fill)) +
                                0.4f * std::max(0.f, glm::dot(n, rim));
            Color& c = mesh->colors[v];
            c = Color(c.r * light, c.g * light, c.b * light, c.a);
        }
        for (const auto& m : r->materials()) {
            if (m) m->SetShader(Shader::Find("Unlit"));
        }
    }
    auto unlit = [](WeaponComponent::SlotMaterials& set) {
        for (auto& m : set) {
            if (m) m->SetShader(Shader::Find("Unlit"));
        }
    };
    // The skin sets are not on any renderer yet, so the loop over renderers cannot reach them;
    // they are switched here to match.
    unlit(look.mainMaterial);
    for (auto& set : look.skinsMaterial) unlit(set);
}

} // namespace

GameObject* BuildRifleModel(Scene& scene, Transform* parent) {
    const ModelDesc d = RifleModels::Sniper();
    const std::vector<RifleSkin> skins = RifleModels::Skins();
    const std::vector<std::string>& slots = RifleModels::Slots();
    GameObject* root = scene.Create(d.parts.empty() ? "Sniper" : d.parts[0].name, parent);
    const bool wasActive = root->activeSelf();
    // Stays inactive while parts and components are added, so WeaponComponent and Animation have
    // their data before they can wake. The earlier state is put back at the end.
    root->SetActive(false);

    // The main materials are separate objects from the skins' materials, so recolouring the rifle
    // leaves the stored skins as they were.
    WeaponComponent::SlotMaterials mains;
    for (const std::string& s : slots) {
        auto m = std::make_shared<Material>();
        m->SetName("Rifle_" + s);
        mains.push_back(m);
    }
    std::vector<WeaponComponent::SlotMaterials> skinMats;
    for (const RifleSkin& skin : skins) {
        WeaponComponent::SlotMaterials set;
        for (const std::string& s : slots) {
            auto m = std::make_shared<Material>();
            glm::vec4 c(1.f);
            skin.ColorOf(s, c);
            m->SetColor(Color(c.r, c.g, c.b, c.a));
            m->SetName(skin.name + "_" + s);
            set.push_back(m);
        }
        skinMats.push_back(std::move(set));
    }
    // Until a skin is applied the model shows skin 0.
    for (std::size_t s = 0; s < mains.size() && !skinMats.empty(); ++s) mains[s]->SetColor(skinMats[0][s]->color());
    auto plain = std::make_shared<Material>();

    std::vector<GameObject*> objs;
    // Entry n collects the parts whose partSet is n.
    std::vector<WeaponComponent::Upgrade> sets(static_cast<std::size_t>(RifleModels::kVariants));
    for (std::size_t i = 0; i < d.parts.size(); ++i) {
        const ModelPart& p = d.parts[i];
        GameObject* o = root;
        if (i != 0) {
            Transform* up = p.parent >= 0 ? &objs[static_cast<std::size_t>(p.parent)]->transform() : &root->transform();
            o = scene.Create(p.name, up);
            o->transform().SetLocalPosition(p.position);
            o->transform().SetLocalRotation(p.rotation);
            o->transform().SetLocalScale(p.scale);
        }
        // Needs at least one skin: the first one's colours are the key for sorting triangles into
        // slots.
        BuildPieces(scene, p, o->transform(), skins.front(), slots, mains, plain);
        // Markers become empty children, so they can be found by name in the tree just like parts.
        for (const Marker& mk : p.markers) {
            GameObject* m = scene.Create(mk.name, &o->transform());
            m->transform().SetLocalPosition(mk.position);
            m->transform().SetLocalRotation(mk.rotation);
        }
        // A part with partSet 1 joins sets[1] and starts hidden; one with -1, or a number beyond
        // the sets, belongs to none and stays visible.
        if (p.partSet >= 0 && p.partSet < static_cast<int>(sets.size())) {
            sets[static_cast<std::size_t>(p.partSet)].Parts.push_back(Ref<GameObject>(o));
            o->SetActive(false);
        }
        objs.push_back(o);
    }

    auto* anim = root->AddComponent<Animation>();
    for (const AnimClip& c : d.clips) {
        auto clip = std::make_shared<AnimationClip>(c.name, c.length, c.loop);
        for (const KeyTrack& t : c.tracks) {
            const int idx = d.FindPart(t.part);
            // A track for a part the model does not have is dropped, and the rest of the clip
            // still plays.
            if (idx < 0) continue;
            const std::string path = PathBelowRoot(d, idx);
            // Each key needs both a time and a value: four times with three vectors give three
            // keys.
            for (std::size_t k = 0; k < t.times.size(); ++k) {
                switch (t.channel) {
                case TrackChannel::Position: if (k < t.vectors.size()) clip->AddPositionKey(path, t.times[k], t.vectors[k]); break;
                case TrackChannel::Scale: if (k < t.vectors.size()) clip->AddScaleKey(path, t.times[k], t.vectors[k]); break;
                case TrackChannel::Rotation: if (k < t.rotations.size()) clip->AddRotationKey(path, t.times[k], t.rotations[k]); break;
                }
            }
        }
        for (const ClipEvent& e : c.events) clip->AddEvent(e.time, e.method);
        anim->AddClip(std::move(clip));
    }

    auto* look = root->AddComponent<WeaponComponent>();
    // Part numbers also index objs, because the loop above pushes exactly one object per part. A
    // missing part gives an empty reference.
    auto find = [&](const char* name) -> Ref<GameObject> {
        const int i = d.FindPart(name);
        return i >= 0 ? Ref<GameObject>(objs[static_cast<std::size_t>(i)]) : Ref<GameObject>();
    };
    look->scopeParent = find("Scope");
    look->clipoParent = find("Clip");
    look->damageParent = find("Barrel");
    look->noselParent = find("Muzzle");
    // These are handles to the same materials the renderers were given. The three moves leave the
    // local lists empty, so nothing below may use them.
    look->mainMaterial = std::move(mains);
    look->skinsMaterial = std::move(skinMats);
    look->Upgrades = std::move(sets);
    root->SetActive(wasActive);
    return root;
}

GamePlayRigParts BuildGamePlayRig(Scene& scene) {
    GamePlayRigParts parts;
    // Built inactive so every component wakes with its references set.
    GameObject* rig = scene.Create("Player");
    rig->SetActive(false);
    rig->SetLayer(GameLayers::Player);
    auto* body = rig->AddComponent<CharacterController>();
    (void)body;

    GameObject* view = scene.Create("View", &rig->transform());
    view->transform().SetLocalPosition({0.f, 1.75f, 0.f});
    GameObject* pivot = scene.Create("MainCamera", &view->transform());
    pivot->SetTag("MainCamera");
    auto* cam = pivot->AddComponent<Camera>();
    cam->SetFieldOfView(65);
    cam->cullingMask = GameLayers::MainCameraMask;
    cam->depth = 0;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 1500.f;
    auto* pitchLook = pivot->AddComponent<camerarotate>();
    parts.view = cam;

    GameObject* wcamObj = scene.Create("WeaponCamera", &pivot->transform());
    auto* wcam = wcamObj->AddComponent<Camera>();
    // Narrower than the main camera's 65 degrees, so the rifle is drawn larger than the world at
    // the same distance: tan(32.5°) / tan(16°) is about 2.2 times.
    wcam->SetFieldOfView(32);
    wcam->depth = 1;
    // Drawn after the main camera, whose depth is 0, and clearing depth only: the world's picture
    // stays, but its depth no longer counts, so a near wall or bush cannot cut into the rifle.
    wcam->clearFlags = CameraClearFlags::Depth;
    wcam->cullingMask = GameLayers::Bit(GameLayers::Weapon);
    // The rifle sits 0.3 to 0.6 from the eye, with its parts nearer still, so the main camera's
    // near plane of 0.1 would be too far out.
    wcam->nearClipPlane = 0.01f;
    wcam->farClipPlane = 10.f;

    // The rifle in the hands.
    GameObject* weaponObj = scene.Create("Sniper_1", &pivot->transform());
    auto* gun = weaponObj->AddComponent<genericShooter>();
    gun->Type = WeaponType::Sniper_1;
    // Low and right of the crosshair, between the thumbs' controls on a 4:3 screen and wider.
    gun->normalposition = {0.11f, -0.235f, 0.6f};
    gun->aimposition = {0.f, -0.09f, 0.3f};
    gun->retractPos = {0.16f, -0.6f, 0.3f};
    gun->runposition = {0.12f, -0.3f, 0.55f};
    gun->normalRotation = {0.f, 0.f, 0.f};
    gun->speed = 1.f;
    gun->ammo = 30;
    gun->isCanvasScope = true;
    gun->scopeIndex = 0;
    gun->weaponcamera = wcam;
    gun->recoilCamera = pivot;
    gun->player = rig;
    gun->myAudioSource = Source(weaponObj);
    GameObject* fireSrc = scene.Create("FireAudio", &weaponObj->transform());
    gun->fireAudioSource = Source(fireSrc);
    // A missing sound file leaves its clip null here.
    gun->fireSound = Sound("shot");
    gun->reloadSound = Sound("reload");
    gun->readySound = Sound("ready");
    gun->emptySound = Sound("empty");
    weaponObj->transform().SetLocalPosition(gun->normalposition);
    auto* fit = weaponObj->AddComponent<HipPoseFit>();
    fit->weapon = gun;
    fit->view = wcam;

    GameObject* model = BuildRifleModel(scene, &weaponObj->transform());
    // Has to come before the flash is added below, or the flash would be shaded and given the
    // rifle's unlit shader as well.
    if (auto* look = model->GetComponent<WeaponComponent>()) LightForTheWeaponCamera(*model, *look);
    // The named points are optional here: when the model lacks one, the gun's matching field is
    // simply not set.
    if (Transform* clip = model->transform().FindDeep("Clip")) gun->clipShell = &clip->gameObject();
    if (Transform* eject = model->transform().FindDeep("Eject")) gun->shellPos = &eject->gameObject();
    if (Transform* m = model->transform().FindDeep("Muzzle")) {
        const ModelDesc d = RifleModels::Sniper();
        GameObject* flash = scene.Create("MuzzleFlash", m);
        // The marker's position is in the model's frame while the flash hangs from the muzzle, so
        // it goes through world space instead of being set as a local position.
        flash->transform().SetPosition(model->transform().TransformPoint(d.MarkerPosition("Flash")));
        auto flashMat = std::make_shared<Material>();
        flashMat->SetColor(Color(1.f, 0.85f, 0.4f, 1.f));
        auto quad = Mesh::Create("Flash");
        quad->vertices = {{-0.03f, -0.03f, 0.f}, {0.f, 0.04f, 0.f}, {0.03f, -0.03f, 0.f}, {-0.03f, 0.03f, 0.01f}, {0.03f, 0.03f, 0.01f}, {0.f, -0.04f, 0.01f}};
        // Each of the two crossed triangles is listed again in reverse order, so the flash shows
        // from both sides. They lie 0.01 apart in z, which keeps them from flickering against each
        // other.
        quad->triangles = {0, 1, 2, 2, 1, 0, 3, 4, 5, 5, 4, 3};
        quad->RecalculateNormals();
        quad->RecalculateBounds();
        flash->AddComponent<MeshRenderer>(quad, flashMat);
        flash->SetActive(false);
        gun->muzzle = flash;
        GameObject* smoke = scene.Create("MuzzleSmoke", m);
        smoke->transform().SetPosition(flash->transform().position());
        auto* ps = smoke->AddComponent<ParticleSystem>();
        ps->emissionRate = 0;
        ps->playOnAwake = false;
        gun->muzzlesmoke = smoke;
        gun->actionCameraStart = flash;
    }
    gun->shell = [](Scene& s) { return BuildShell(s); };
    gun->shellejectdelay = 0.25f;
    // Aimed shots leave along the crosshair: the firer sits on the view line.
    GameObject* firer = scene.Create("RayFirer", &weaponObj->transform());
    // Cancels the aiming offset. With the weapon at (0, -0.09, 0.3) the firer at (0, 0.09, -0.3)
    // lands on the pivot's origin, the eye. At the hip it sits at (0.11, -0.145, 0.3) instead.
    // Changing aimposition after this line would need the firer moved too.
    firer->transform().SetLocalPosition(-gun->aimposition);
    gun->rayfirer = firer;
    parts.firer = raycastfire::AddTo(*firer);
    parts.firer->weaponcamera = wcam;
    // Comes after the model, flash, smoke and firer exist, because it reaches only the children
    // present now. The weapon camera draws this layer alone, so an object hung on the weapon later
    // needs its layer set separately.
    weaponObj->SetLayerRecursively(GameLayers::Weapon);

    auto* pc = rig->AddComponent<playercontroller>();
    pc->mycamera = view;
    pc->recoilCamera = pivot;
    pc->weaponroot = weaponObj;
    pc->head = view;
    auto* yaw = rig->AddComponent<playerrotate>();
    yaw->weapon = gun;
    // A drag from the hip moves the scene with the finger, whatever the screen.
    yaw->hipFieldOfView = pitchLook->hipFieldOfView = gun->normalFOV;
    auto* sel = rig->AddComponent<weaponselector>();
    sel->weapons.push_back(gun);

    // Last of all, once the gun, cameras, player and selector refer to each other.
    rig->SetActive(true);
    parts.root = rig;
    parts.player = pc;
    parts.selector = sel;
    return parts;
}

} // namespace qm

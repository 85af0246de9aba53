/*
 * Turns the scene into one frame. Render copies the sun and settings into a FrameLighting, lets
 * DrawShadows add the shadow map to it, then hands it to DrawCamera for each camera in depth
 * order, and finally sends overlays and OnGUI output as one sprite batch. Both 3D passes work
 * alike: collect Items, sort them so equal draws are neighbours, copy their matrices to models_,
 * upload, then draw runs. They share models_ and stats_, so a pass must finish before the next
 * begins.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "Camera.h"
#include "GUI.h"
#include "Light.h"
#include "MeshRenderer.h"
#include "NullRenderDevice.h"
#include "ParticleSystem.h"
#include "QualitySettings.h"
#include "RenderOverlay.h"
#include "RenderSettings.h"
#include "Screen.h"
#include "Texture.h"

namespace qm {
namespace {

Renderer* g_current = nullptr;

// Points p with dot(n, p) + d >= 0 are on the inner side.
struct Plane {
    glm::vec3 n;
    float d;
};

// The six planes of a view-projection matrix (Gribb and Hartmann), normals pointing inward.
void FrustumPlanes(const glm::mat4& m, Plane out[6]) {
    // glm indexes matrices as m[column][row], so each of these gathers one row. A point is inside
    // when -w <= x, y, z <= w in clip space; x >= -w, for example, becomes the plane r3 + r0.
    // Using r3 + r2 for the near plane assumes clip depth from -1 to 1.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        // Dividing n and d by the same length makes dot(n, p) + d a distance in world units.
        const float len = glm::length(glm::vec3(p[i]));
        out[i] = {glm::vec3(p[i]) / len, p[i].w / len};
    }
}

// True only when one plane has the entire box behind it. A box near a frustum corner can be out of
// view and still pass, which costs a draw but never drops a visible object.
bool Outside(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        // Half the box's thickness along the normal: extents (1, 2, 3) and normal (0, 0.6, 0.8)
        // give 1.2 + 2.4 = 3.6, so the box is out once its centre is more than 3.6 behind the
        // plane.
        const float r = glm::dot(glm::abs(planes[i].n), b.extents);
        if (glm::dot(planes[i].n, b.center) + planes[i].d < -r) return true;
    }
    return false;
}

// Whether a box swept `length` metres along a unit direction stays outside the planes: a
// shadow caster whose shadow, cast along the light, never enters the shadowed view.
bool SweptOutside(const Plane planes[6], const Bounds& b, const glm::vec3& dir, float length) {
    for (int i = 0; i < 6; ++i) {
        const float r = glm::dot(glm::abs(planes[i].n), b.extents);
        // Only movement inward can bring the box in; movement outward counts as 0 because the
        // box's starting place is part of the sweep. With the centre 10 behind, r = 1 and length
        // 20, a dot of 0.5 gives -10 + 10 = 0 and keeps it, while -0.5 leaves -10 and rejects it.
        const float toward = std::max(0.f, glm::dot(planes[i].n, dir)) * length;
        if (glm::dot(planes[i].n, b.center) + planes[i].d + toward < -r) return true;
    }
    return false;
}

// Bit n of the mask stands for layer n: mask 5 (binary 101) accepts layers 0 and 2 but not 1.
bool OnMask(const GameObject& o, std::uint32_t mask) { return (mask >> o.layer()) & 1u; }

// Casters this far beyond the shadowed part of the view, toward the sun, still reach into it
// (a hill or a tall tree just outside the view).
constexpr float kCasterReach = 60.f;

} // namespace

// One mesh with one material, gathered for a single pass. The pointers are borrowed, so Items must
// not outlive the pass that collected them.
struct Renderer::Item {
    const Mesh* mesh;
    const Material* material;
    const glm::mat4* model;
    int queue;
    float distance;
    int order; // position of the renderer, keeps materials of one renderer in list order
    int slot;
    const void* group; // the renderer's first shader: opaque draws are grouped by it
};

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullRenderDevice>()), previous_(g_current) {
    // previous_ was initialised from g_current before this line replaces it. Screen gets its size
    // here too, so code that runs before the first frame already sees the backend's size.
    g_current = this;
    const auto size = device_->drawableSize();
    Screen::SetSize(size.x, size.y);
}

Renderer::~Renderer() {
    // Renderers destroyed newest first hand the current role back one at a time.
    if (g_current == this) g_current = previous_;
}

Renderer* Renderer::Current() { return g_current; }

void Renderer::SetAdaptiveScale(bool on) {
    // Reset runs only on an actual change, so repeating the same setting keeps the scale reached
    // so far.
    if (on != adaptiveOn_) adaptive_.Reset();
    adaptiveOn_ = on;
}

void Renderer::Render() {
    const auto size = device_->drawableSize();
    Screen::SetSize(size.x, size.y);
    stats_ = {};
    float scale = QualitySettings::resolutionScale();
    if (adaptiveOn_) scale = std::min(scale, adaptive_.Update(Time::unscaledDeltaTime()));
    stats_.resolutionScale = scale;
    device_->BeginFrame(scale);

    FrameLighting lighting;
    if (Light* sun = Light::main()) {
        // Without a main light, direction and colour keep the defaults of FrameLighting.
        lighting.lightDirection = glm::normalize(sun->direction());
        lighting.lightColor = sun->color * sun->intensity;
    }
    lighting.ambient = RenderSettings::ambientLight;
    lighting.fog = RenderSettings::fog;
    lighting.fogMode = RenderSettings::fogMode == FogMode::Linear ? 0 : 1;
    lighting.fogStart = RenderSettings::fogStartDistance;
    // Keeps the linear fog range above zero when the end is set at or before the start: start 30
    // and end 20 give an end of 30.01.
    lighting.fogEnd = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 0.01f);
    lighting.fogDensity = RenderSettings::fogDensity;
    lighting.fogColor = RenderSettings::fogColor;
    lighting.skyTop = RenderSettings::skyTopColor;
    lighting.skyHorizon = RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::skyHorizonColor;
    lighting.skyGround = RenderSettings::skyGroundColor;

    // Stable: cameras of equal depth keep the order they were enabled in.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // With no camera the backend still gets a view to clear, black over the whole scaled area,
    // under the interface. It adds no entry to stats_.cameras.
    if (cameras.empty()) {
        CameraView blank;
        blank.viewport = {0, 0, float(size.x) * scale, float(size.y) * scale};
        blank.clear = CameraClearFlags::SolidColor;
        blank.background = Color::black();
        device_->BeginCamera(blank, lighting);
    }
    // A null backend shows nothing, so nobody sees a shadow it works out or a draw it sorts;
    // tests that read those figures ask for them.
    if (!device_->isNull() || detailedStats_) DrawShadows(cameras, lighting);
    // Must follow DrawShadows, which fills the shadow fields of lighting that each camera reads.
    for (Camera* cam : cameras) DrawCamera(*cam, lighting, scale);
    device_->EndScene();

    batch_.Clear();
    // Sorted as a copy, so the shared list keeps its creation order, which also decides between
    // overlays of equal order.
    std::vector<RenderOverlay*> overlays = RenderOverlay::All();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const RenderOverlay* a, const RenderOverlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    for (RenderOverlay* o : overlays) o->DrawOverlay(batch_);
    // A clip left by the last overlay would otherwise cut off the OnGUI draws, which go into the
    // same batch and so lie over the overlays.
    batch_.SetClip(std::nullopt);
    if (Engine::Exists()) {
        GUI::BeginPass(&batch_, size.y);
        Engine::Current().CallOnGUI();
        stats_.guiDraws = GUI::EndPass();
    }
    stats_.spriteCommands = static_cast<int>(batch_.commands().size());
    if (!batch_.empty()) device_->DrawSprites(batch_);
    device_->EndFrame();
}

void Renderer::DrawCamera(const Camera& cam, const FrameLighting& lighting, float scale) {
    CameraPass pass;
    pass.camera = cam.gameObject().name();
    pass.depth = cam.depth;
    pass.clear = cam.clearFlags;
    const Rect px = cam.pixelRect();
    pass.viewport = px;
    // Nothing to cull or sort for a null backend unless its figures are read (tests).
    if (px.width < 1 || px.height < 1 || (device_->isNull() && !detailedStats_)) {
        // The pass is recorded even when nothing is drawn, so stats() still lists the camera, with
        // zero counts.
        stats_.cameras.push_back(std::move(pass));
        return;
    }

    CameraView view;
    // Stats keep the full-size viewport while the backend gets the scaled one: 1280 x 720 at scale
    // 0.5 is drawn as 640 x 360.
    view.viewport = {px.x * scale, px.y * scale, px.width * scale, px.height * scale};
    view.view = cam.worldToCameraMatrix();
    view.projection = cam.projectionMatrix();
    view.position = cam.transform().position();
    view.clear = cam.clearFlags;
    view.background = cam.backgroundColor;
    device_->BeginCamera(view, lighting);

    Plane planes[6];
    FrustumPlanes(view.projection * view.view, planes);
    const glm::vec3 eye = view.position;
    // Particle vertices are used as they are, without a model transform. Static, because Items
    // keep a pointer to it.
    static const glm::mat4 identity(1.f);

    std::vector<Item> items;
    int order = 0;
    for (MeshRenderer* r : MeshRenderer::All()) {
        const GameObject& o = r->gameObject();
        // These skips come before the frustum test, so culled counts only renderers this camera
        // would otherwise have considered.
        if (!r->visible() || !r->mesh() || r->materials().empty() || !OnMask(o, cam.cullingMask)) continue;
        if (r->mesh()->triangles.empty()) continue;
        const Bounds wb = r->worldBounds();
        if (Outside(planes, wb)) {
            ++pass.culled;
            continue;
        }
        const float dist = glm::length(wb.center - eye);
        const glm::mat4* model = &r->transform().localToWorldMatrix();
        int slot = 0;
        bool any = false;
        const void* group = nullptr;
        // A renderer adds one Item per non-null material, all with the same distance and order;
        // slot then keeps them in list order.
        for (const auto& m : r->materials()) {
            if (!m) continue;
            if (!group) group = m->shader().get();
            items.push_back({r->mesh().get(), m.get(), model, m->renderQueue(), dist, order, slot++, group});
            any = true;
        }
        if (any && detailedStats_) pass.objects.push_back(o.name());
        ++order;
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        // Particle systems get no frustum test. They continue the renderers' order numbers, so at
        // equal transparent distance they come after them.
        if (ps->mesh().triangles.empty() || !ps->material() || !OnMask(ps->gameObject(), cam.cullingMask)) continue;
        items.push_back({&ps->mesh(), ps->material().get(), &identity, ps->material()->renderQueue(),
                         glm::length(ps->transform().position() - eye), order++, 0, ps->material()->shader().get()});
        if (detailedStats_) pass.objects.push_back(ps->gameObject().name());
    }
    // Opaque: by shader, material and mesh, so equal draws become one instanced call
    // (depth testing makes their order free); transparent: far first, a renderer's materials
    // together in list order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= Shader::kQueueTransparent) {
            // Distance is swapped between the sides to sort it descending, while order and slot
            // ascend: distances 10 and 4 draw as 10, then 4.
            return std::tie(b.distance, a.order, a.slot) < std::tie(a.distance, b.order, b.slot);
        }
        // Addresses serve only to bring equal shaders, materials and meshes together; which group
        // comes first carries no meaning. Distance orders draws only within a group.
        const auto sa = reinterpret_cast<std::uintptr_t>(a.material->shader().get());
        const auto sb = reinterpret_cast<std::uintptr_t>(b.material->shader().get());
        const auto ma = reinterpret_cast<std::uintptr_t>(a.material), mb = reinterpret_cast<std::uintptr_t>(b.material);
        const auto ka = reinterpret_cast<std::uintptr_t>(a.mesh), kb = reinterpret_cast<std::uintptr_t>(b.mesh);
        return std::tie(sa, ma, ka, a.distance, a.order, a.slot) < std::tie(sb, mb, kb, b.distance, b.order, b.slot);
    });
    models_.clear();
    models_.reserve(items.size());
    // Filled after the sort so that models_[i] belongs to items[i]. The draws below pass both a
    // pointer into this array and the start index, so it must not change until the loop ends.
    for (const Item& it : items) models_.push_back(*it.model);
    device_->SetInstances(models_.data(), static_cast<int>(models_.size()));
    bool skyDrawn = false;
    for (std::size_t i = 0; i < items.size();) {
        // The sky goes in before the first transparent draw, so that transparent surfaces blend
        // over it.
        if (!skyDrawn && items[i].queue >= Shader::kQueueTransparent) {
            device_->DrawSky();
            skyDrawn = true;
        }
        // Items i to j - 1 form one run. Three equal opaque items and a different one make 2
        // batches and 4 drawCalls; a transparent item is always a run of one, since merging could
        // break the far-to-near order.
        std::size_t j = i + 1;
        if (items[i].queue < Shader::kQueueTransparent) {
            while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material) ++j;
        }
        device_->DrawMesh({items[i].mesh, items[i].material, &models_[i], static_cast<int>(j - i), static_cast<int>(i)});
        ++pass.batches;
        pass.drawCalls += static_cast<int>(j - i);
        pass.triangles += items[i].mesh->triangleCount() * (j - i);
        i = j;
    }
    // Reached without a sky when the list held no transparent item, or nothing at all.
    if (!skyDrawn) device_->DrawSky();
    stats_.cameras.push_back(std::move(pass));
}

// Each early return leaves lighting as it came in; the shadow fields are set only after a map has
// been drawn.
void Renderer::DrawShadows(const std::vector<Camera*>& cameras, FrameLighting& lighting) {
    const Light* sun = Light::main();
    const float distance = QualitySettings::shadowDistance();
    const int resolution = QualitySettings::shadowResolution();
    if (!sun || sun->shadows == LightShadows::None || !QualitySettings::shadows() || distance <= 0.f || resolution <= 0) return;
    const Camera* cam = nullptr;
    for (const Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera")) {
            cam = c;
            break;
        }
    }
    // The list is sorted by depth, so this is the camera with the lowest depth.
    if (!cam && !cameras.empty()) cam = cameras.front();
    if (!cam) return;
    // A camera from 0.3 to 500 with a shadow distance of 80 gives the slice 0.3 to 80.
    const float n = std::max(1e-4f, cam->nearClipPlane), f = std::min(cam->farClipPlane, distance);
    if (f <= n) return;

    // The shadowed slice of the view, wrapped in a sphere: the map then keeps its size as the
    // camera turns, and with its centre snapped to whole texels, shadow edges hold still.
    const glm::mat4 inv = glm::inverse(cam->ProjectionBetween(n, f) * cam->worldToCameraMatrix());
    glm::vec3 corners[8];
    glm::vec3 centre(0.f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sides of the clip cube: i = 5 gives x = 1, y = -1, z = 1.
        // Dividing by w below undoes the perspective.
        const glm::vec4 c = inv * glm::vec4(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f, 1.f);
        corners[i] = glm::vec3(c) / c.w;
        centre += corners[i] / 8.f;
    }
    float radius = 0.f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up to a whole metre hides small float differences between frames, which would
    // otherwise change the texel size and make shadow edges crawl.
    radius = std::ceil(radius);
    const glm::vec3 dir = glm::normalize(lighting.lightDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // sun uses z instead of y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.f), dir, up);
    // World size of one map texel: radius 64 at resolution 2048 gives 0.0625. A local x of 10.1
    // then snaps down to 10.0625. The turn matrix has no translation, so this grid stays fixed in
    // the world while the camera moves.
    const float texel = 2.f * radius / float(resolution);
    glm::vec3 local = glm::vec3(turn * glm::vec4(centre, 1.f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = glm::vec3(glm::inverse(turn) * glm::vec4(local, 1.f));
    const float back = radius + kCasterReach;
    ShadowView sv;
    // The eye sits far enough toward the sun to take in casters outside the sphere. With radius 64
    // it is 124 before the centre, and the depth range runs 188, to the sphere's far side.
    sv.view = glm::lookAtLH(centre - dir * back, centre, up);
    sv.projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, back + radius);
    sv.resolution = resolution;

    Plane planes[6];
    FrustumPlanes(sv.projection * sv.view, planes);
    // The shadowed slice of the view itself: a caster counts only if its shadow, swept along
    // the light as far as the map reaches, can fall into it (not those behind the camera, or
    // beside the view with the sun throwing their shadows away from it).
    Plane slice[6];
    FrustumPlanes(cam->ProjectionBetween(n, f) * cam->worldToCameraMatrix(), slice);
    const float sweep = 2.f * radius + kCasterReach;
    std::vector<Item> casters;
    int order = 0;
    for (MeshRenderer* r : MeshRenderer::All()) {
        const GameObject& o = r->gameObject();
        if (!r->castShadows || !r->visible() || !r->mesh() || r->mesh()->triangles.empty() || !OnMask(o, cam->cullingMask)) continue;
        const Material* m = nullptr; // the first opaque material shapes the caster
        for (const auto& mat : r->materials()) {
            if (mat && mat->renderQueue() < Shader::kQueueTransparent) {
                m = mat.get();
                break;
            }
        }
        // A renderer with no opaque material casts no shadow.
        if (!m) continue;
        const Bounds wb = r->worldBounds();
        if (Outside(planes, wb) || SweptOutside(slice, wb, dir, sweep)) continue;
        casters.push_back({r->mesh().get(), m, &r->transform().localToWorldMatrix(), m->renderQueue(), 0.f, order++, 0, m->shader().get()});
    }
    if (casters.empty()) return;
    std::sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) {
        return std::tie(a.group, a.material, a.mesh, a.order) < std::tie(b.group, b.material, b.mesh, b.order);
    });
    // Borrows the array that DrawCamera refills for each camera.
    models_.clear();
    for (const Item& it : casters) models_.push_back(*it.model);
    device_->SetInstances(models_.data(), static_cast<int>(models_.size()));
    device_->BeginShadows(sv);
    for (std::size_t i = 0; i < casters.size();) {
        std::size_t j = i + 1;
        while (j < casters.size() && casters[j].mesh == casters[i].mesh && casters[j].material == casters[i].material) ++j;
        device_->DrawShadowCaster({casters[i].mesh, casters[i].material, &models_[i], static_cast<int>(j - i), static_cast<int>(i)});
        ++stats_.shadowBatches;
        stats_.shadowTriangles += casters[i].mesh->triangleCount() * (j - i);
        i = j;
    }
    device_->EndShadows();
    stats_.shadowCasters = static_cast<int>(casters.size());

    // Clip space to 0..1 texture coordinates and depth.
    const glm::mat4 bias = glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(0.5f)), glm::vec3(0.5f));
    lighting.shadows = true;
    lighting.shadowMatrix = bias * sv.projection * sv.view;
    lighting.shadowStrength = std::clamp(sun->shadowStrength, 0.f, 1.f);
    lighting.shadowSoftness = sun->shadows == LightShadows::Soft ? 1.f : 0.f;
    lighting.shadowTexel = texel;
    // Shadows fade over the last fifth of the distance: from 64 to 80 when it is 80.
    lighting.shadowFadeStart = distance * 0.8f;
    lighting.shadowFadeEnd = distance;
}

std::shared_ptr<Texture> Renderer::Capture() { return device_->ReadPixels(); }

bool Renderer::SaveScreenshot(const std::string& path) {
    auto tex = Capture();
    if (!tex) {
        Log::Error("Renderer: no picture to save to '" + path + "' (headless renderer)");
        return false;
    }
    return tex->SavePNG(path);
}

} // namespace qm

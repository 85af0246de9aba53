/*
 * Builds the map of one hunting ground: relief, water, props, sun, atmosphere and navigation mesh.
 * Build gathers the distinct player stands of the levels on this ground; GroundFor fits the ground
 * to them and Placed takes away props that would be in their way. BuildGround then makes the
 * objects, using the fitted ground for the meshes and the thinned copy for scenery and navigation.
 * Static state outlives a scene: the mesh cache, the record of the last navigation build and the
 * cache folder, which has to be set before a build that should use it.
 */
#include "MapScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/nav/NavMesh.h>
#include <engine/nav/NavMeshBuildSettings.h>
#include <engine/nav/NavMeshGeometry.h>
#include <engine/nav/Navigation.h>
#include <engine/physics/HeightfieldCollider.h>
#include <engine/physics/MeshCollider.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <game/data/GameLayers.h>
#include <game/models/GroundModels.h>
#include <game/models/ModelFactory.h>
#include <game/models/ModelHash.h>
#include <game/models/ModelNoise.h>
#include <game/models/PropModels.h>

#include "HuntingGround.h"
#include "TerrainDetail.h"
#include "VegetationDetail.h"

namespace qm {

namespace {

// Empty until SetCacheFolder is called, and an empty folder makes BuildNavigation skip the
// preparation of a cache directory.
std::string& Folder() {
    static std::string folder;
    return folder;
}

Color ToColor(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

// Being cover has three effects: the prop casts no shadow, it is kept to the surroundings of the
// centre and the stands, and, unless it is an obstacle, it is ranked for thinning. A kind added
// here gets them together.
bool IsCover(PropKind k) { return k == PropKind::GrassTuft || k == PropKind::DryGrass || k == PropKind::Fern; }

bool IsRock(PropKind k) { return k == PropKind::Rock || k == PropKind::SnowRock; }

// Terrain tiles and water per ground content, so reloading a map reuses them.
struct GroundMeshes {
    std::shared_ptr<TerrainDetail::Tiles> terrain;
    // Null when the ground has no water triangles; BuildWater then makes no object.
    std::shared_ptr<Mesh> water;
};

// Grounds are told apart by a hash of their content and not by id or name, so a ground whose
// hashed content changes gets new meshes.
GroundMeshes MeshesOf(const GroundDesc& ground) {
    static std::unordered_map<uint64_t, GroundMeshes> cache;
    ModelHash h;
    h.Ground(ground);
    auto it = cache.find(h.Value());
    if (it != cache.end()) return it->second;
    GroundMeshes m;
    // The tiles are cached and outlive the caller's ground, so they get a copy of their own.
    auto heights = std::make_shared<GroundDesc>(ground);
    heights->props.clear(); // the tiles need the relief and the palette only
    heights->props.shrink_to_fit();
    m.terrain = std::make_shared<TerrainDetail::Tiles>(std::move(heights));
    const MeshPiece water = ground.WaterMesh();
    if (water.TriangleCount() > 0) m.water = ModelFactory::MeshOf(water, ground.name + "/Water");
    // The cache is emptied as a whole once it holds nine grounds, so the tenth starts it afresh.
    // Meshes still in use live on through their shared pointers.
    if (cache.size() > 8) cache.clear();
    cache.emplace(h.Value(), m);
    return m;
}

void BuildTerrain(Scene& scene, Transform& parent, const GroundDesc& ground, const GroundMeshes& meshes, const glm::vec3& focus) {
    GameObject* terrain = scene.Create("Terrain", &parent);
    terrain->SetTag(MapScene::kGroundTag);
    terrain->SetLayer(GameLayers::Default);
    std::vector<MeshRenderer*> tiles;
    for (int i = 0; i < TerrainDetail::kTiles * TerrainDetail::kTiles; ++i) {
        GameObject* tile = scene.Create("Tile" + std::to_string(i), &terrain->transform());
        tile->SetTag(MapScene::kGroundTag);
        // The renderers start without a mesh. TerrainDetail receives them in index order together
        // with the tile meshes.
        auto* r = tile->AddComponent<MeshRenderer>(nullptr, ModelFactory::VertexColorMaterial());
        r->castShadows = false;
        tiles.push_back(r);
    }
    auto* detail = terrain->AddComponent<TerrainDetail>();
    detail->Setup(meshes.terrain, std::move(tiles), ground.atmosphere.fogDensity);
    detail->FocusOn(focus);
    // The collider's grid starts at its object's position: the square's corner.
    GameObject* body = scene.Create("TerrainCollider", &terrain->transform());
    body->SetTag(MapScene::kGroundTag);
    body->SetLayer(GameLayers::Default);
    // The ground is centred on the origin, so the corner lies half a side away on both axes: a
    // size of 256 puts it at (-128, 0, -128).
    body->transform().SetLocalPosition({-0.5f * ground.size, 0.f, -0.5f * ground.size});
    auto* hf = body->AddComponent<HeightfieldCollider>();
    hf->SetSplitsAlongMainDiagonal(true); // the ground's cells split from (x0, z0) to (x1, z1)
    // A row of n cells has n + 1 corners, so 128 cells need 129 by 129 heights. Collider and
    // meshes come from the same ground, which keeps what is hit where it is seen.
    hf->SetHeights(ground.cells + 1, ground.cells + 1, ground.heights, glm::vec2(ground.CellSize()));
}

void BuildWater(Scene& scene, Transform& parent, const GroundMeshes& meshes) {
    if (!meshes.water) return;
    GameObject* water = scene.Create("Water", &parent);
    water->SetTag(MapScene::kWaterTag);
    water->SetLayer(GameLayers::Water);
    auto* r = water->AddComponent<MeshRenderer>(meshes.water, ModelFactory::TransparentMaterial());
    r->castShadows = false;
    // The collider takes its indices as int, hence the copy. It uses the visible mesh's own
    // vertices, so shots meet the water at the surface shown.
    std::vector<int> indices(meshes.water->triangles.begin(), meshes.water->triangles.end());
    water->AddComponent<MeshCollider>(meshes.water->vertices, std::move(indices));
}

void BuildScenery(Scene& scene, Transform& parent, const GroundDesc& placed) {
    GameObject* scenery = scene.Create("Scenery", &parent);
    auto* detail = scenery->AddComponent<VegetationDetail>();
    // The model description is built at the first prop of a kind and reused for the rest; the
    // object beside it is the parent that groups them.
    std::map<PropKind, std::pair<ModelDesc, GameObject*>> kinds;
    for (const PropPlacement& p : placed.props) {
        auto it = kinds.find(p.kind);
        if (it == kinds.end()) {
            GameObject* group = scene.Create(PropModels::Name(p.kind), &scenery->transform());
            it = kinds.emplace(p.kind, std::make_pair(PropModels::Build(p.kind), group)).first;
        }
        ModelOptions options;
        options.zones = false;
        options.markers = false;
        options.colliders = PropModels::IsObstacle(p.kind);
        options.castShadows = !IsCover(p.kind);
        GameObject* go = ModelFactory::Instantiate(it->second.first, &it->second.second->transform(), options);
        go->transform().SetLocalPosition(p.position);
        go->transform().SetLocalEulerAngles({0.f, p.yaw, 0.f});
        go->transform().SetLocalScale(glm::vec3(p.scale));
        // Props with colliders are the ones tagged, and an obstacle that is not a rock counts as
        // wood.
        if (options.colliders) go->SetTag(IsRock(p.kind) ? MapScene::kRockTag : MapScene::kWoodTag);
        // Ranked by place, so the same tufts go at a lower quality level whatever else changes.
        if (IsCover(p.kind) && !options.colliders)
            detail->Add(*go, ModelNoise::Hash01(static_cast<int32_t>(std::floor(p.position.x * 10.f)),
                                                static_cast<int32_t>(std::floor(p.position.z * 10.f)), 0x5EEDu));
    }
}

void BuildSun(Scene& scene, Transform& parent, const AtmosphereDesc& a) {
    GameObject* sun = scene.Create("Sun", &parent);
    auto* light = sun->AddComponent<Light>();
    // The strongest channel becomes the intensity and the colour is scaled to it: (2, 1, 0.5)
    // turns into intensity 2 and colour (1, 0.5, 0.25). The lower bound of 0.001 prevents a
    // division by zero for a black sun.
    const float peak = std::max({a.sunColor.r, a.sunColor.g, a.sunColor.b, 1e-3f});
    light->intensity = peak;
    light->color = Color(a.sunColor.r / peak, a.sunColor.g / peak, a.sunColor.b / peak, 1.f);
    light->shadows = LightShadows::Soft;
    // A direction of almost no length cannot orient the light, so the sun then shines straight
    // down.
    sun->transform().SetForward(glm::length(a.sunDirection) > 1e-4f ? a.sunDirection : glm::vec3(0, -1, 0));
}

} // namespace

const std::string& MapScene::CacheFolder() { return Folder(); }

void MapScene::SetCacheFolder(std::string folder) { Folder() = std::move(folder); }

// BuildNavigation uses these values for both the cache key and the build, so the two have to come
// from here to agree.
NavMeshBuildSettings MapScene::NavigationSettings() {
    NavMeshBuildSettings s;
    s.agentRadius = 0.6f;
    s.agentHeight = 2.0f;
    s.agentMaxClimb = 0.5f;
    s.agentMaxSlope = 45.f;
    s.cellSize = 0.5f; // 512 x 512 voxels over the square keeps the build to a few seconds
    s.cellHeight = 0.2f;
    s.minRegionArea = 16.f;
    s.mergeRegionArea = 40.f;
    return s;
}

// Writes the global render settings, so the map built last decides the look of the whole frame. A
// fog density of 0 switches the fog off.
void MapScene::ApplyAtmosphere(const AtmosphereDesc& a) {
    RenderSettings::ambientLight = ToColor(a.ambient);
    RenderSettings::fog = a.fogDensity > 0.f;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = a.fogDensity;
    RenderSettings::fogColor = ToColor(a.fogColor);
    RenderSettings::skyTopColor = ToColor(a.zenith);
    RenderSettings::skyHorizonColor = ToColor(a.horizon);
    // The lower sky is the horizon at 70 percent with its alpha kept: a channel of 0.5 becomes
    // 0.35.
    RenderSettings::skyGroundColor = ToColor(a.horizon * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
}

GroundDesc MapScene::GroundFor(int id, const std::vector<glm::vec3>& stands) {
    GroundDesc g = GroundModels::Build(id);
    // Done before anything is built from the ground, so meshes, collider and navigation agree on
    // the fitted result.
    g.FitStands(stands);
    return g;
}

// Works on a copy and removes props from it; the rest of the ground is unchanged. Distances are
// measured on the horizontal plane, so the height of a stand plays no part.
GroundDesc MapScene::Placed(const GroundDesc& ground, const std::vector<glm::vec3>& stands) {
    GroundDesc placed = ground;
    // Cover is kept within half the range of a stand but the full range of the centre. Were
    // kCoverRange 80, a tuft 100 metres from the centre would stay only with a stand less than 40
    // metres away.
    auto nearStand = [&](glm::vec2 at) {
        for (const glm::vec3& s : stands)
            if (glm::length(at - glm::vec2(s.x, s.z)) < kCoverRange * 0.5f) return true;
        return false;
    };
    auto leftOut = [&](const PropPlacement& p) {
        const glm::vec2 at(p.position.x, p.position.z);
        // Ground cover is for the near view: it stays around the centre and the stands, but
        // not at the stand's feet, where one tuft would fill the view.
        if (IsCover(p.kind) && glm::length(at) > kCoverRange && !nearStand(at)) return true;
        if (IsCover(p.kind)) {
            for (const glm::vec3& s : stands)
                if (glm::length(at - glm::vec2(s.x, s.z)) < kCoverClearance) return true;
        }
        if (!PropModels::IsObstacle(p.kind)) return false;
        // The prop's scale widens the gap, so larger obstacles keep further off: at scale 3 the
        // centre has to be at least 3 metres beyond kStandClearance.
        for (const glm::vec3& s : stands)
            if (glm::length(at - glm::vec2(s.x, s.z)) < kStandClearance + p.scale) return true;
        return false;
    };
    // The props that stay keep their order.
    placed.props.erase(std::remove_if(placed.props.begin(), placed.props.end(), leftOut), placed.props.end());
    return placed;
}

// Expects the ground after Placed, so that the mesh is made for the scenery that really stands
// there. Returns true when a valid mesh is in place, whether kept, read from the cache or built.
bool MapScene::BuildNavigation(const GroundDesc& ground) {
    const auto started = std::chrono::steady_clock::now();
    const NavGeometry soup = ground.Navigation();
    NavMeshGeometry geometry;
    geometry.vertices = soup.vertices;
    geometry.indices.assign(soup.indices.begin(), soup.indices.end());
    std::string folder = CacheFolder();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // An unusable folder costs just the cache: its name is cleared and the mesh is built
        // without one. A folder that already exists is no error.
        if (ec) {
            Log::Warning("navigation cache folder " + folder + " unusable: " + ec.message());
            folder.clear();
        }
    }
    Navigation& nav = Navigation::Get();
    NavMesh& mesh = nav.navMesh();
    // Reloading the map just loaded (a restarted level) keeps the mesh in use.
    static struct {
        const Navigation* nav = nullptr;
        uint64_t key = 0;
        // The mesh's generation right after the last successful build; another value means the
        // mesh has changed since.
        uint32_t generation = 0;
    } last;
    const uint64_t key = NavMesh::CacheKey(geometry, NavigationSettings());
    // The same key alone is not enough to keep the mesh: it must also be the same Navigation
    // object, unchanged since the last build recorded here, and still valid.
    if (last.nav == &nav && last.key == key && last.generation == mesh.generation() && mesh.isValid()) return true;
    if (!mesh.Build(geometry, NavigationSettings(), folder)) {
        Log::Error("navigation mesh of " + ground.name + " not built");
        return false;
    }
    // Recorded after a successful build, because the generation to remember is the one the build
    // leaves behind.
    last = {&nav, key, mesh.generation()};
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("navigation mesh of " + ground.name + (mesh.loadedFromCache() ? " read from the cache" : " built") + " in " +
              std::to_string(static_cast<int>(ms)) + " ms, " + std::to_string(mesh.polygonCount()) + " polygons");
    return true;
}

GameObject* MapScene::BuildGround(Scene& scene, Transform* root, const GroundDesc& ground, const std::vector<glm::vec3>& stands,
                                  bool navigation) {
    GameObject* top = scene.Create("Ground", root);
    const GroundDesc placed = Placed(ground, stands);
    // Taken from the unthinned ground: the tiles leave out the props anyway, and the water does
    // not depend on Placed.
    const GroundMeshes meshes = MeshesOf(ground);
    // Until a mission places the player, the detail is spent around the first stand (the menu
    // looks from there), else the middle of the square.
    const glm::vec3 focus = stands.empty() ? glm::vec3(0.f) : stands.front();
    BuildTerrain(scene, top->transform(), ground, meshes, focus);
    BuildWater(scene, top->transform(), meshes);
    BuildScenery(scene, top->transform(), placed);
    BuildSun(scene, top->transform(), ground.atmosphere);
    ApplyAtmosphere(ground.atmosphere);
    // The result is not looked at: when the mesh cannot be built, the error is logged and the map
    // stands without a new one.
    if (navigation) BuildNavigation(placed);
    return top;
}

void MapScene::Build(Scene& scene, int id, const Data& data, const std::vector<std::vector<LevelRecord>>& modes) {
    // The id is also the index into Environments, and at throws for an id outside the catalogue.
    const Environment& env = data.Environments.at(static_cast<std::size_t>(id));
    GameObject* root = scene.Create(env.Name);
    auto* ground = root->AddComponent<HuntingGround>();
    ground->Name = env.Name;
    ground->ID = id;
    ground->UnlockedRank = env.UnlockedRank;
    for (const Card& c : data.Cards) {
        if (c.HasEnvironment(id)) ground->species.push_back(c.ID);
    }
    std::vector<LevelRecord> stands;
    for (const auto& levels : modes) {
        for (const LevelRecord& L : levels) {
            if (L.Ground != id) continue;
            bool known = false;
            for (const LevelRecord& s : stands) {
                // Stands less than a centimetre apart in both x and z count as one; height and
                // heading are not compared. Of (10, 0, 5) and (10.005, 3, 5) the first one met is
                // kept, with its yaw.
                known = known || (std::abs(s.playerPosition.x - L.playerPosition.x) < 0.01f &&
                                  std::abs(s.playerPosition.z - L.playerPosition.z) < 0.01f);
            }
            if (!known) stands.push_back(L);
        }
    }
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < stands.size(); ++i) {
        GameObject* fp = scene.Create("FiringPosition_" + std::to_string(i), &root->transform());
        // The level's stand as written; the player rig puts the player on the ground.
        const glm::vec3 p = stands[i].playerPosition;
        fp->transform().SetLocalPosition(p);
        fp->transform().SetLocalEulerAngles({0.f, stands[i].playerYaw, 0.f});
        ground->firingPositions.push_back(Ref<GameObject>(fp));
        // Kept in the order of firingPositions. The first point is also where BuildGround centres
        // the terrain detail.
        points.push_back(p);
    }
    // The ground is fitted to the same points that later keep props away, so both steps have to
    // receive this list.
    BuildGround(scene, &root->transform(), GroundFor(id, points), points);
}

} // namespace qm

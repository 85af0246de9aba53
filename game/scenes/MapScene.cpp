#include "MapScene.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>

#include "HuntingGround.h"

namespace qm {

void MapScene::Build(Scene& scene, int id, const Data& data, const std::vector<std::vector<LevelRecord>>& modes) {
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
                known = known || (std::abs(s.playerPosition.x - L.playerPosition.x) < 0.01f &&
                                  std::abs(s.playerPosition.z - L.playerPosition.z) < 0.01f);
            }
            if (!known) stands.push_back(L);
        }
    }
    for (std::size_t i = 0; i < stands.size(); ++i) {
        GameObject* fp = scene.Create("FiringPosition_" + std::to_string(i), &root->transform());
        fp->transform().SetLocalPosition(stands[i].playerPosition);
        fp->transform().SetLocalEulerAngles({0.f, stands[i].playerYaw, 0.f});
        ground->firingPositions.push_back(Ref<GameObject>(fp));
    }
}

} // namespace qm

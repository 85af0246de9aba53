// Every level of both modes on its ground: each required target can be hit from the firing
// position, and two minutes of play run without a fault.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <engine/core/Log.h>
#include <game/data/Resources.h>
#include <game/scenes/LevelFile.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class LevelWalk : public PlayFixture {
protected:
    // Two minutes of sixty levels: coarse frames keep it short under the sanitizers.
    LevelWalk() : PlayFixture(false) { step = 1.0 / 15.0; }
    /// The shot ray's length of the raised rifle.
    float Range() {
        auto* pc = dynamic_cast<playercontroller*>(gc->playerController.get());
        genericShooter* g = pc ? pc->GetComponentInChildren<genericShooter>(false) : nullptr;
        return g ? g->range : 100.f;
    }
    /// The height of the rig's feet over the first surface below the sky above them, metres
    /// (negative: inside the ground).
    float AboveGround() {
        auto* pc = dynamic_cast<playercontroller*>(gc->playerController.get());
        if (!pc) return 1e9f;
        const glm::vec3 feet = pc->transform().position();
        RaycastHit hit;
        if (!Physics::Raycast(feet + glm::vec3(0, 60, 0), {0, -1, 0}, hit, 120.f, GameLayers::Bit(GameLayers::Default))) return 1e9f;
        return feet.y - hit.point.y;
    }
    /// Names the required targets none of whose zones the ray from the eye meets first.
    std::string Unreachable(float range) {
        const glm::vec3 eye = gc->mainCamera->transform().position();
        std::ostringstream out;
        for (AI* target : Targets()) {
            bool reached = false;
            float nearest = 1e9f;
            std::string blocker;
            for (BodyComponent* z : target->GetComponentsInChildren<BodyComponent>(true)) {
                const glm::vec3 to = Centre(*z) - eye;
                nearest = std::min(nearest, glm::length(to));
                RaycastHit hit;
                if (!Physics::Raycast(eye, glm::normalize(to), hit, range, GameLayers::ShotMask)) continue;
                BodyComponent* first = hit.transform ? hit.transform->gameObject().GetComponent<BodyComponent>() : nullptr;
                if (first && first->health.get() == z->health.get()) reached = true;
                else if (hit.transform) blocker = hit.transform->gameObject().name();
                if (reached) break;
            }
            if (!reached) out << " [" << target->Name << " at " << nearest << " m, blocked by '" << blocker << "']";
        }
        return out.str();
    }
};

// The walk in shards of a few levels, each its own process, so they run side by side.
struct Shard {
    int mode, first, count;
};
constexpr int kShardSize = 5;
void PrintTo(const Shard& s, std::ostream* os) { *os << "mode " << s.mode << " levels " << s.first << "+" << s.count; }

class LevelWalkShard : public LevelWalk, public ::testing::WithParamInterface<Shard> {};

TEST_P(LevelWalkShard, TwoMinutesEachWithEveryTargetInReach) {
    const double seconds = std::getenv("QM_E2E_WALK_SECONDS") ? std::atof(std::getenv("QM_E2E_WALK_SECONDS")) : 120.0;
    const Shard shard = GetParam();
    auto levels = LevelFile::Read(shard.mode);
    ASSERT_TRUE(levels);
    const int end = std::min(shard.first + shard.count, static_cast<int>(levels->size()));
    for (int l = shard.first; l < end; ++l) {
        SCOPED_TRACE("mission " + std::to_string(shard.mode) + ":" + std::to_string(l));
        Start(shard.mode, l);
        if (HasFatalFailure()) return;
        PressPlay();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Unreachable(gc->currentLevel ? Range() : 0.f), "");
        EXPECT_NEAR(AboveGround(), 0.f, 0.3f) << "the player stands on the ground, not inside or over it";
        // Nobody shoots: the mission runs out its clock, or an alerted animal ends it.
        Run(seconds);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        const int limit = levels->at(static_cast<std::size_t>(l)).LevelTime;
        if (limit > 0 && limit + 5 < seconds) { // the countdown slides in before it runs
            EXPECT_TRUE(gc->IsGameEnd() && !gc->IsGameWin) << "the clock ran out";
        }
        std::printf("walked mission %d:%d\n", shard.mode, l);
    }
}

// Every level of every mode of the shipped content, five to a shard.
std::vector<Shard> AllShards() {
    std::vector<Shard> out;
    Resources::SetRoot(QM_SOURCE_DIR "/content");
    for (int m = 0; std::filesystem::exists(Resources::PathOf(LevelFile::ResourceName(m))); ++m) {
        auto levels = LevelFile::Read(m);
        if (!levels) break;
        for (int l = 0; l < static_cast<int>(levels->size()); l += kShardSize) out.push_back({m, l, kShardSize});
    }
    return out;
}

std::string ShardName(const ::testing::TestParamInfo<Shard>& info) {
    return "mode" + std::to_string(info.param.mode) + "_levels" + std::to_string(info.param.first) + "to" +
           std::to_string(info.param.first + info.param.count - 1);
}

INSTANTIATE_TEST_SUITE_P(Walk, LevelWalkShard, ::testing::ValuesIn(AllShards()), ShardName);

TEST_F(LevelWalk, TheShardsCoverEveryLevelOfTheCatalogue) {
    Controller* c = Controller::Instance();
    ASSERT_NE(c, nullptr);
    int covered = 0;
    for (const Shard& s : AllShards()) covered += std::min(s.count, static_cast<int>(c->data.Modes[static_cast<std::size_t>(s.mode)].Levels.size()) - s.first);
    int levels = 0;
    for (const Mode& m : c->data.Modes) levels += static_cast<int>(m.Levels.size());
    EXPECT_EQ(covered, levels);
}

} // namespace
} // namespace qm::test

// Every level of both modes on its ground: each required target can be hit from the firing
// position, and two minutes of play run without a fault.
#include <cstdlib>
#include <sstream>

#include <engine/core/Log.h>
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

TEST_F(LevelWalk, EveryLevelOfBothModesPlaysTwoMinutesWithEveryTargetInReach) {
    const double seconds = std::getenv("QM_E2E_WALK_SECONDS") ? std::atof(std::getenv("QM_E2E_WALK_SECONDS")) : 120.0;
    Controller* c = Controller::Instance();
    ASSERT_NE(c, nullptr);
    for (int m = 0; m < static_cast<int>(c->data.Modes.size()); ++m) {
        auto levels = LevelFile::Read(m);
        ASSERT_TRUE(levels);
        for (int l = 0; l < static_cast<int>(levels->size()); ++l) {
            SCOPED_TRACE("mission " + std::to_string(m) + ":" + std::to_string(l));
            Start(m, l);
            if (HasFatalFailure()) return;
            PressPlay();
            if (HasFatalFailure()) return;
            EXPECT_EQ(Unreachable(gc->currentLevel ? Range() : 0.f), "");
            // Nobody shoots: the mission runs out its clock, or an alerted animal ends it.
            Run(seconds);
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
            const int limit = levels->at(static_cast<std::size_t>(l)).LevelTime;
            if (limit > 0 && limit + 5 < seconds) { // the countdown slides in before it runs
                EXPECT_TRUE(gc->IsGameEnd() && !gc->IsGameWin) << "the clock ran out";
            }
        }
    }
}

} // namespace
} // namespace qm::test

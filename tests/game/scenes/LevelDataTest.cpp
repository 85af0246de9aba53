// The shipped level files agree with the catalogue and rise in difficulty.

#include <algorithm>
#include <cmath>
#include <regex>

#include <gtest/gtest.h>

#include <game/data/Controller.h>
#include <game/data/Resources.h>
#include <game/scenes/LevelFile.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

const std::vector<CardType> kDangerous = {CardType::Bear, CardType::Boar,  CardType::Lion, CardType::Elephant,
                                          CardType::Rhino, CardType::Dinosaur, CardType::Wolf};

class ShippedLevels : public GameWorld {
protected:
    void SetUp() override {
        std::string error;
        auto d = Controller::XmlDeserialize<Data>(&error);
        ASSERT_TRUE(d) << error;
        data = std::move(*d);
        for (std::size_t m = 0; m < data.Modes.size(); ++m) {
            auto levels = LevelFile::Read(static_cast<int>(m), &error);
            ASSERT_TRUE(levels) << error;
            modes.push_back(std::move(*levels));
        }
    }
    const Card& CardOf(int id) const {
        for (const Card& c : data.Cards) {
            if (c.ID == id) return c;
        }
        return data.Cards.front();
    }
    static float Distance(const LevelRecord& L, const AnimalRecord& a) {
        return std::hypot(a.position.x - L.playerPosition.x, a.position.z - L.playerPosition.z);
    }
    static std::vector<const AnimalRecord*> Required(const LevelRecord& L) {
        std::vector<const AnimalRecord*> out;
        for (const AnimalRecord& a : L.animals) {
            if (a.IsTarget && !a.IsExtraEnemy) out.push_back(&a);
        }
        return out;
    }
    Data data;
    std::vector<std::vector<LevelRecord>> modes;
};

TEST_F(ShippedLevels, MatchTheCatalogueLevelByLevel) {
    ASSERT_EQ(modes.size(), 2u);
    for (std::size_t m = 0; m < modes.size(); ++m) {
        ASSERT_EQ(modes[m].size(), data.Modes[m].Levels.size()) << "mode " << m;
        for (std::size_t i = 0; i < modes[m].size(); ++i) {
            const LevelRecord& L = modes[m][i];
            const Level& cat = data.Modes[m].Levels[i];
            const std::string where = "mode " + std::to_string(m) + " level " + std::to_string(i);
            EXPECT_EQ(L.Ground, cat.MapID) << where;
            EXPECT_EQ(L.Card, cat.Card) << where;
            EXPECT_FALSE(L.Title.empty()) << where;
            EXPECT_FALSE(L.Description.empty()) << where;
            EXPECT_GT(L.LevelXp, 0) << where;
            EXPECT_GT(L.CashReward, 0) << where;
            for (const AnimalRecord& a : L.animals) {
                EXPECT_TRUE(CardOf(a.type).HasEnvironment(L.Ground)) << where << ": species " << a.type;
                EXPECT_EQ(CardOf(a.type).ID, a.type) << where;
            }
            for (const AnimalRecord* a : Required(L)) EXPECT_EQ(a->type, L.Card) << where;
        }
    }
}

TEST_F(ShippedLevels, StayOnTheMapAndKeepThePlayerOnFlatGround) {
    for (std::size_t m = 0; m < modes.size(); ++m) {
        for (const LevelRecord& L : modes[m]) {
            auto inside = [](const glm::vec3& p) { return std::abs(p.x) <= 110.f && std::abs(p.z) <= 110.f; };
            EXPECT_TRUE(inside(L.playerPosition)) << L.Title;
            EXPECT_FLOAT_EQ(L.playerPosition.y, 0.f);
            for (const AnimalRecord& a : L.animals) {
                EXPECT_TRUE(inside(a.position)) << L.Title;
                EXPECT_TRUE(inside(a.start)) << L.Title;
                EXPECT_FALSE(a.escape.empty()) << L.Title;
                for (const glm::vec3& p : a.escape) EXPECT_TRUE(inside(p)) << L.Title;
                // a flight leads away from the player
                EXPECT_GT(std::hypot(a.escape.back().x - L.playerPosition.x, a.escape.back().z - L.playerPosition.z),
                          Distance(L, a))
                    << L.Title;
            }
        }
    }
}

// A number never ends one line with its unit on the next: "30 m" and "97 seconds" are joined
// by a no-break space.
TEST_F(ShippedLevels, NumbersKeepTheirUnits) {
    const std::regex loose("[0-9]+ (m|km|s|sec|seconds|minutes|XP)\\b");
    for (const auto& levels : modes) {
        for (const LevelRecord& L : levels) {
            EXPECT_FALSE(std::regex_search(L.Description, loose)) << L.Title << ": " << L.Description;
            EXPECT_NE(L.Description.find("\u00A0"), std::string::npos) << L.Title << " gives no distance";
        }
    }
}

TEST_F(ShippedLevels, DifficultyRises) {
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const auto& levels = modes[m];
        float nearest = 1e9f, farthest = 0;
        int extras = 0, heads = 0, lungs = 0, timed = 0, chargers = 0, patrols = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelRecord& L = levels[i];
            const auto req = Required(L);
            ASSERT_GE(req.size(), 1u) << L.Title;
            EXPECT_LE(req.size(), 4u) << L.Title;
            if (i > 0) {
                EXPECT_GE(req.size(), Required(levels[i - 1]).size()) << L.Title;
            }
            float far = 0;
            for (const AnimalRecord* a : req) far = std::max(far, Distance(L, *a));
            if (i > 0) {
                float prev = 0;
                for (const AnimalRecord* a : Required(levels[i - 1])) prev = std::max(prev, Distance(levels[i - 1], *a));
                EXPECT_GT(far, prev - 8.f) << L.Title; // allowing for the scatter of each level
            }
            nearest = std::min(nearest, far);
            farthest = std::max(farthest, far);
            for (const AnimalRecord& a : L.animals) {
                extras += a.IsExtraEnemy ? 1 : 0;
                heads += a.HitCondition == 1 ? 1 : 0;
                lungs += a.HitCondition == 3 ? 1 : 0;
                patrols += a.IsRandomMove ? 1 : 0;
                if (a.IsAttackPlayer) {
                    ++chargers;
                    EXPECT_NE(std::find(kDangerous.begin(), kDangerous.end(), static_cast<CardType>(a.type)), kDangerous.end())
                        << L.Title << ": a harmless species charges";
                }
                if (a.HitCondition != 0) {
                    EXPECT_TRUE(a.IsTarget && !a.IsExtraEnemy) << L.Title;
                }
            }
            timed += L.LevelTime > 0 ? 1 : 0;
        }
        EXPECT_LE(nearest, 35.f) << "mode " << m;
        // The last levels are long shots, but within the rifle's 100 m shot ray.
        EXPECT_GT(farthest, 85.f) << "mode " << m;
        EXPECT_LE(farthest, 95.f) << "mode " << m;
        EXPECT_EQ(Required(levels.front()).size(), 1u);
        EXPECT_EQ(Required(levels.back()).size(), 4u);
        EXPECT_GT(extras, 0) << "mode " << m;
        EXPECT_GT(heads, 0) << "mode " << m;
        EXPECT_GT(lungs, 0) << "mode " << m;
        EXPECT_GT(timed, 0) << "mode " << m;
        EXPECT_GT(chargers, 0) << "mode " << m;
        EXPECT_GT(patrols, 0) << "mode " << m;
        EXPECT_EQ(levels.front().LevelTime, 0) << "the first level has no clock";
    }
}

TEST(LevelFileReader, RefusesBrokenFilesWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Levels><Level", "malformed XML"},
        {"<Mode/>", "root element is not 'Levels'"},
        {"<Levels><Level Ground='0'><Player/></Level></Levels>", "Level[0]: Level lacks 'Card'"},
        {"<Levels><Level Ground='0' Card='0'/></Levels>", "Level[0]: no Player"},
        {"<Levels><Level Ground='0' Card='0'><Player x='east'/></Level></Levels>", "Player/@x: 'east' is not a number"},
        {"<Levels><Level Ground='0' Card='0'><Player/><Animal type='0'/></Level></Levels>", "an Animal has no Pose"},
    };
    for (auto [xml, reason] : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::ReadText(xml, &error)) << xml;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    auto ok = LevelFile::ReadText("<Levels><Level Ground='1' Card='2'><Player z='-3'/><Animal type='2' IsTarget='0'>"
                                  "<Pose x='4' yaw='90'/></Animal></Level></Levels>");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 1u);
    const AnimalRecord& a = (*ok)[0].animals.at(0);
    EXPECT_FALSE(a.IsTarget);
    EXPECT_EQ(a.AlertType, 3); // defaults of a marker
    EXPECT_EQ(a.start, a.position);
    EXPECT_EQ((*ok)[0].LevelXp, 50);
}

} // namespace
} // namespace qm::test

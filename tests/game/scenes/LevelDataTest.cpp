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

// The species that may charge the player; DifficultyRises fails a level in which an animal of
// another type does.
const std::vector<CardType> kDangerous = {CardType::Bear, CardType::Boar,  CardType::Lion, CardType::Elephant,
                                          CardType::Rhino, CardType::Dinosaur, CardType::Wolf};

// Reads the catalogue and the level files once for each test, so the tests below compare the
// shipped data with itself and need no scene.
class ShippedLevels : public GameWorld {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on
    // both containers being filled.
    void SetUp() override {
        std::string error;
        auto d = Controller::XmlDeserialize<Data>(&error);
        ASSERT_TRUE(d) << error;
        data = std::move(*d);
        // Levels are read in the order of the catalogue's modes, so modes[m] and data.Modes[m]
        // describe the same mode.
        for (std::size_t m = 0; m < data.Modes.size(); ++m) {
            auto levels = LevelFile::Read(static_cast<int>(m), &error);
            ASSERT_TRUE(levels) << error;
            modes.push_back(std::move(*levels));
        }
    }
    // An unknown id gives the first card instead of an error. Callers that care have to compare
    // the ID of the result with the one they asked for.
    const Card& CardOf(int id) const {
        for (const Card& c : data.Cards) {
            if (c.ID == id) return c;
        }
        return data.Cards.front();
    }
    // Measured on the ground plane, without height: an animal 30 m along x and 40 m along z from
    // the player is 50 m away.
    static float Distance(const LevelRecord& L, const AnimalRecord& a) {
        return std::hypot(a.position.x - L.playerPosition.x, a.position.z - L.playerPosition.z);
    }
    // The animals that have to be shot: targets that are not extra enemies. The pointers lead into
    // the level's own list, so they last only as long as that list is alive and unchanged.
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
    // Fatal, because the loops below index the catalogue by the same numbers; so is the size check
    // for each mode.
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
                // Catches a type that is missing from the catalogue: CardOf would return the first
                // card, whose ID then differs from the type.
                EXPECT_EQ(CardOf(a.type).ID, a.type) << where;
            }
            // Other animals in the level may be of other species; the required ones have to match
            // the card that the level announces.
            for (const AnimalRecord* a : Required(L)) EXPECT_EQ(a->type, L.Card) << where;
        }
    }
}

TEST_F(ShippedLevels, StayOnTheMapAndKeepThePlayerOnFlatGround) {
    for (std::size_t m = 0; m < modes.size(); ++m) {
        for (const LevelRecord& L : modes[m]) {
            // Tests each axis by itself, so the limit is a square of 220 m a side: a corner at
            // (110, 110) is inside although it lies about 156 m from the centre.
            auto inside = [](const glm::vec3& p) { return std::abs(p.x) <= 110.f && std::abs(p.z) <= 110.f; };
            EXPECT_TRUE(inside(L.playerPosition)) << L.Title;
            EXPECT_FLOAT_EQ(L.playerPosition.y, 0.f);
            // The limit covers the animal's pose, its start and its whole escape path, since it
            // can be at any of these during a level.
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
    // Looks for a plain space between figure and unit. "30 m" matches, the same text with a
    // no-break space does not, and the word boundary keeps "30 metres" from matching as "30 m".
    const std::regex loose("[0-9]+ (m|km|s|sec|seconds|minutes|XP)\\b");
    for (const auto& levels : modes) {
        for (const LevelRecord& L : levels) {
            EXPECT_FALSE(std::regex_search(L.Description, loose)) << L.Title << ": " << L.Description;
            // Without this, a description that holds no figure at all would pass the check above.
            EXPECT_NE(L.Description.find("\u00A0"), std::string::npos) << L.Title << " gives no distance";
        }
    }
}

// Compares each level with the one before it, and gathers totals over a mode to check that its
// kinds of challenge all occur somewhere.
TEST_F(ShippedLevels, DifficultyRises) {
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const auto& levels = modes[m];
        // Starts very high so that the first level's value replaces it.
        float nearest = 1e9f, farthest = 0;
        int extras = 0, heads = 0, lungs = 0, timed = 0, chargers = 0, patrols = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelRecord& L = levels[i];
            const auto req = Required(L);
            ASSERT_GE(req.size(), 1u) << L.Title;
            EXPECT_LE(req.size(), 4u) << L.Title;
            if (i > 0) {
                // The number of required animals may stay the same from one level to the next but
                // never falls.
                EXPECT_GE(req.size(), Required(levels[i - 1]).size()) << L.Title;
            }
            // A level's reach is the distance to its farthest required animal; nearer ones do not
            // lower it.
            float far = 0;
            for (const AnimalRecord* a : req) far = std::max(far, Distance(L, *a));
            if (i > 0) {
                float prev = 0;
                for (const AnimalRecord* a : Required(levels[i - 1])) prev = std::max(prev, Distance(levels[i - 1], *a));
                // After a level with a reach of 60 m, the next one has to exceed 52 m. Small steps
                // back are accepted, a clear drop is not.
                EXPECT_GT(far, prev - 8.f) << L.Title; // allowing for the scatter of each level
            }
            // Both values are taken from the reaches. Levels reaching 30, 50 and 90 m give 30 as
            // nearest and 90 as farthest, however close their other animals stand.
            nearest = std::min(nearest, far);
            farthest = std::max(farthest, far);
            // Counts all animals, extra enemies included, and not just the required ones.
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
                // A hit condition may be set on a required animal only; 0 means that there is none
                // to check here.
                if (a.HitCondition != 0) {
                    EXPECT_TRUE(a.IsTarget && !a.IsExtraEnemy) << L.Title;
                }
            }
            timed += L.LevelTime > 0 ? 1 : 0;
        }
        // At least one level of the mode has to be within easy reach.
        EXPECT_LE(nearest, 35.f) << "mode " << m;
        // The last levels are long shots, but within the rifle's 100 m shot ray.
        EXPECT_GT(farthest, 85.f) << "mode " << m;
        EXPECT_LE(farthest, 95.f) << "mode " << m;
        // Together with the rule that the number never falls, this makes a mode climb from one
        // required animal to four.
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

// Feeds the reader one broken text at a time and checks that it returns nothing and names the
// element and the value at fault. The last part checks what it accepts.
TEST(LevelFileReader, RefusesBrokenFilesWithAReason) {
    // Pairs a text with a piece of the message it must cause. 4294967296 is 2 to the power 32 and
    // would become the valid ground 0 if cut to 32 bits, so it has to be refused instead. 1e39 is
    // likewise beyond the largest float, about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"<Levels><Level", "malformed XML"},
        {"<Mode/>", "root element is not 'Levels'"},
        {"<Levels><Level Ground='0'><Player/></Level></Levels>", "Level[0] lacks 'Card'"},
        {"<Levels><Level Ground='0' Card='0'/></Levels>", "Level[0]: no Player"},
        {"<Levels><Level Ground='0' Card='0'><Player x='east'/></Level></Levels>",
         "Level[0]/Player/@x: 'east' is not a number"},
        {"<Levels><Level Ground='0' Card='0'><Player/><Animal type='0'/></Level></Levels>", "an Animal has no Pose"},
        // Numbers that do not fit, or are no number at all, are named with their element.
        {"<Levels><Level Ground='4294967296' Card='0'><Player/></Level></Levels>",
         "Level[0]/@Ground: '4294967296' is not an integer"},
        {"<Levels><Level Ground='-9999999999' Card='0'><Player/></Level></Levels>", "'-9999999999' is not an integer"},
        {"<Levels><Level Ground='0' Card='0' LevelTime='12s'><Player/></Level></Levels>", "'12s' is not an integer"},
        {"<Levels><Level Ground='0' Card='0' CashReward='-5'><Player/></Level></Levels>", "@CashReward: '-5' is outside"},
        {"<Levels><Level Ground='0' Card='0' LevelXp='2147483647'><Player/></Level></Levels>",
         "@LevelXp: '2147483647' is outside 0..1000000"},
        {"<Levels><Level Ground='0' Card='11'><Player/></Level></Levels>", "@Card: '11' is outside 0..10"},
        {"<Levels><Level Ground='0' Card='0'><Player y='nan'/></Level></Levels>", "Player/@y: 'nan' is not a number"},
        {"<Levels><Level Ground='0' Card='0'><Player yaw='inf'/></Level></Levels>", "@yaw: 'inf' is not a number"},
        {"<Levels><Level Ground='0' Card='0'><Player z='1e39'/></Level></Levels>", "@z: '1e39' is not a number"},
        {"<Levels><Level Ground='0' Card='0'><Player x='1e9'/></Level></Levels>", "@x: '1e9' is outside"},
        {"<Levels><Level Ground='0' Card='0'><Player/></Level><Level Ground='0' Card='0'><Player/>"
         "<Animal type='0' AlertType='7'><Pose/></Animal></Level></Levels>",
         "Level[1]/Animal[0]/@AlertType: '7' is outside 0..4"},
        {"<Levels><Level Ground='0' Card='0'><Player/><Animal type='0' IsTarget='2'><Pose/></Animal></Level></Levels>",
         "Level[0]/Animal[0]/@IsTarget: '2' is outside 0..1"},
        {"<Levels><Level Ground='0' Card='0'><Player/><Animal type='0'><Pose/><Escape><Point x='1'/>"
         "<Point z='-inf'/></Escape></Animal></Level></Levels>",
         "Level[0]/Animal[0]/Escape/Point[1]/@z: '-inf' is not a number"},
    };
    for (auto [xml, reason] : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::ReadText(xml, &error)) << xml;
        // A partial match is enough here; the exact wording of a whole message is checked once,
        // further down.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // Reading by mode number, not from text, is what puts the resource name in front of the
    // message.
    Resources::Override(LevelFile::ResourceName(0), "<Levels><Level Ground='0' Card='0'><Player x='nan'/></Level></Levels>");
    EXPECT_FALSE(LevelFile::Read(0, &error));
    EXPECT_EQ(error, "levels/mode0: Level[0]/Player/@x: 'nan' is not a number") << "file, element and value";
    // Overrides would otherwise stay in force for whatever reads the level files next.
    Resources::ClearOverrides();
    // Spaces around a number and a leading plus sign are accepted, and attributes left out take
    // their defaults.
    auto ok = LevelFile::ReadText("<Levels><Level Ground='1' Card='2'><Player z=' -3 '/><Animal type='+2' IsTarget='0'>"
                                  "<Pose x='4' yaw='90'/></Animal></Level></Levels>");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 1u);
    const AnimalRecord& a = (*ok)[0].animals.at(0);
    EXPECT_FALSE(a.IsTarget);
    EXPECT_EQ(a.AlertType, 3); // defaults of a marker
    // With no start given, the animal starts where its pose puts it.
    EXPECT_EQ(a.start, a.position);
    EXPECT_EQ((*ok)[0].LevelXp, 50);
    EXPECT_EQ((*ok)[0].playerPosition.z, -3.f);
    EXPECT_EQ(a.type, 2);
}

TEST(LevelFileReader, CapsTheAnimalsOfALevel) {
    // Builds one level with the given number of animals, set 1 m apart along x.
    auto level = [](int animals) {
        std::string xml = "<Levels><Level Ground='0' Card='0'><Player/>";
        for (int i = 0; i < animals; ++i) xml += "<Animal type='0'><Pose x='" + std::to_string(i) + "'/></Animal>";
        return xml + "</Level></Levels>";
    };
    // Exactly the maximum still has to load, which fixes the limit as inclusive.
    auto most = LevelFile::ReadText(level(LevelFile::kMaxAnimals));
    ASSERT_TRUE(most);
    EXPECT_EQ((*most)[0].animals.size(), std::size_t(LevelFile::kMaxAnimals));
    std::string error;
    // The message has to give the full count of 2000, so the reader cannot stop counting at the
    // first animal over the limit.
    EXPECT_FALSE(LevelFile::ReadText(level(2000), &error));
    EXPECT_NE(error.find("Level[0]: 2000 animals, more than the 64 a level may hold"), std::string::npos) << error;
}

} // namespace
} // namespace qm::test

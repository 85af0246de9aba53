/*
 * Checks how goal lists are parsed and how the controller counts play towards them, pays their
 * rewards and keeps the counts. The fixture serves a list of three goals and three counters, then
 * creates a controller that uses it. Tests report play through UpdateAchievement and
 * UpdateStatistic and read the results back by id. The counts are kept in PlayerPrefs, so a test
 * can destroy the controller, create another and find them again.
 */
#include "DataFixture.h"

#include <engine/core/GameObject.h>
#include <engine/prefs/PrefStore.h>
#include <game/data/CardType.h>
#include <game/data/Goals.h>
#include <game/data/StoredRange.h>

#include <limits>
#include <map>

namespace qm::test {
namespace {

// Adds the root element that Goals::Parse requires, so a test case need only spell out the
// entries.
std::string GoalsText(const std::string& body) { return "<Goals>" + body + "</Goals>"; }

// Three goals and three counters over kills, deer kills and the longest shot.
const char* kSmallGoals = R"(
  <Achievement id="Hunt5" title="Hunter" detail="d" icon="MenuArt/Paw" type="Kill" max="5" reward="100"/>
  <Achievement id="Deer2" title="Deer" detail="d" icon="CardIcons/Deer" type="SpeciesKill" species="Deer" max="2" reward="40"/>
  <Achievement id="Far80" title="Far" detail="d" icon="MenuArt/Scope" type="LongestShot" max="80" reward="70"/>
  <Statistic id="Kills" title="Kills" type="Kill"/>
  <Statistic id="Bears" title="Bears" type="SpeciesKill" species="Bear"/>
  <Statistic id="Far" title="Longest" type="LongestShot"/>)";

// Derives from GameWorld rather than DataFixture, whose constructor creates the controller at once
// and would leave no moment to put the goal list in place first.
class GoalsTest : public GameWorld {
protected:
    GoalsTest() {
        Resources::Override("Goals", GoalsText(kSmallGoals));
        MakeController(SmallCatalogue());
    }
    // Keyed by id, so a test can compare the whole list in one step: a missing, extra or wrongly
    // counted goal fails the comparison, whatever the order.
    static std::map<std::string, int> Counts(const Controller& c) {
        std::map<std::string, int> out;
        for (const auto& a : c.achievements()) out[a.id] = a.CurrentCount;
        return out;
    }
    static std::map<std::string, float> Values(const Controller& c) {
        std::map<std::string, float> out;
        for (const auto& s : c.statistics()) out[s.id] = s.Count;
        return out;
    }
};

TEST_F(GoalsTest, TheGamesListsRead) {
    // The fixture has put the small list in place of "Goals". Dropping it lets the next line load
    // the game's own list.
    Resources::ClearOverrides();
    auto own = Resources::LoadText("Goals");
    ASSERT_TRUE(own);
    std::string error;
    const auto goals = Goals::Parse(*own, error);
    ASSERT_TRUE(goals) << error;
    EXPECT_GE(goals->achievements.size(), 10u);
    EXPECT_GE(goals->statistics.size(), 6u);
}

TEST_F(GoalsTest, UnusableListsAreRefusedWithTheReason) {
    // Each text is paired with a fragment of the expected reason. "3x" shows that a number must be
    // digits to its end, and the last Statistic that a species is refused on a type that does not
    // use it.
    const std::pair<std::string, const char*> cases[] = {
        {"<Goals>", "malformed XML"},
        {"<List/>", "root element is 'List'"},
        {GoalsText(R"(<Achievement id="a b" title="T" type="Kill" max="1" reward="1"/>)"), "'a b' is not 1..64"},
        {GoalsText(R"(<Achievement id="A" title="T" type="Kill" max="1" reward="1"/><Achievement id="A" title="U" type="Kill" max="1" reward="1"/>)"), "used twice"},
        {GoalsText(R"(<Achievement id="A" type="Kill" max="1" reward="1"/>)"), "has no title"},
        {GoalsText(R"(<Achievement id="A" title="T" type="Jump" max="1" reward="1"/>)"), "type 'Jump'"},
        {GoalsText(R"(<Achievement id="A" title="T" type="Kill" max="0" reward="1"/>)"), "max '0'"},
        {GoalsText(R"(<Achievement id="A" title="T" type="Kill" max="3x" reward="1"/>)"), "max '3x'"},
        {GoalsText(R"(<Achievement id="A" title="T" type="Kill" max="3" reward="-1"/>)"), "reward '-1'"},
        {GoalsText(R"(<Statistic id="S" title="T" type="SpeciesKill" species="Unicorn"/>)"), "species 'Unicorn'"},
        {GoalsText(R"(<Statistic id="S" title="T" type="Kill" species="Deer"/>)"), "only a SpeciesKill"},
        {GoalsText(R"(<Trophy/>)"), "unknown element 'Trophy'"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(Goals::Parse(text, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST_F(GoalsTest, ANewPlayerStartsAtZeroAndWithoutAListThereIsNone) {
    for (const auto& a : controller->achievements()) EXPECT_EQ(a.CurrentCount, 0);
    EXPECT_EQ(controller->achievements().size(), 3u);
    EXPECT_TRUE(controller->GoalsError().empty());

    GameObject::Destroy(&controller->gameObject());
    // Destroy takes effect as the frame runs. Were the old controller still present, the new one
    // would count as a duplicate and destroy itself.
    engine.RunFrames(1);
    // One unknown element spoils the whole list: both lists stay empty and GoalsError names the
    // element.
    Resources::Override("Goals", std::string("<Goals><Trophy/></Goals>"));
    MakeController(SmallCatalogue());
    EXPECT_TRUE(controller->achievements().empty());
    EXPECT_TRUE(controller->statistics().empty());
    EXPECT_NE(controller->GoalsError().find("Trophy"), std::string::npos);
    controller->UpdateAchievement(RecordType::Kill, 1); // nothing to count, nothing breaks
}

// Kill reports add up, a species report reaches only entries for that species, and LongestShot
// keeps the larger value. The bear kill therefore leaves Deer2 at 1, and a shot of 40 after one of
// 85 leaves Far80 at 85, which also shows that a count may pass the goal's max of 80.
TEST_F(GoalsTest, PlayCountsByKindAndSpeciesAndTheLongestShotKeepsTheMost) {
    Controller& c = *controller;
    const int deer = static_cast<int>(CardType::Deer), bear = static_cast<int>(CardType::Bear);
    c.UpdateAchievement(RecordType::Kill, 2);
    c.UpdateAchievement(RecordType::SpeciesKill, 1, deer);
    c.UpdateAchievement(RecordType::SpeciesKill, 1, bear);
    c.UpdateAchievement(RecordType::LongestShot, 85);
    c.UpdateAchievement(RecordType::LongestShot, 40);
    // Zero and negative amounts are ignored, so Hunt5 stays at the 2 reported first.
    c.UpdateAchievement(RecordType::Kill, 0);
    c.UpdateAchievement(RecordType::Kill, -4);
    EXPECT_EQ(Counts(c), (std::map<std::string, int>{{"Hunt5", 2}, {"Deer2", 1}, {"Far80", 85}}));

    c.UpdateStatistic(RecordType::Kill, 3);
    c.UpdateStatistic(RecordType::SpeciesKill, 1, bear);
    c.UpdateStatistic(RecordType::SpeciesKill, 1, deer);
    c.UpdateStatistic(RecordType::LongestShot, 62.5f);
    c.UpdateStatistic(RecordType::LongestShot, 12.f);
    // NaN must be dropped before it is added: any sum with it is NaN, so Kills would lose its 3
    // for good.
    c.UpdateStatistic(RecordType::Kill, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Values(c), (std::map<std::string, float>{{"Kills", 3.f}, {"Bears", 1.f}, {"Far", 62.5f}}));

    // A count near the top of the stored range stays in it.
    c.UpdateAchievement(RecordType::Kill, std::numeric_limits<int>::max());
    // Hunt5 was at 2, so a plain int sum would overflow on the first of these calls. The count
    // stops at kMaxStoredAmount and stays there on the second.
    c.UpdateAchievement(RecordType::Kill, std::numeric_limits<int>::max());
    EXPECT_EQ(Counts(c)["Hunt5"], kMaxStoredAmount);
}

TEST_F(GoalsTest, AReachedGoalGrantsItsGoldOnceAndCountsSurviveARestart) {
    Controller& c = *controller;
    const int gold = c.Gold();
    EXPECT_FALSE(c.CollectAchievement("Hunt5")); // not reached
    // Goes past the max of 5 on purpose: the goal counts as reached, and the full 7 is what must
    // be read back after the restart.
    c.UpdateAchievement(RecordType::Kill, 7);
    c.UpdateStatistic(RecordType::Kill, 7);
    // An id that is not in the list is refused in the same way as a goal not yet reached.
    EXPECT_FALSE(c.CollectAchievement("Nope"));
    EXPECT_TRUE(c.CollectAchievement("Hunt5"));
    EXPECT_FALSE(c.CollectAchievement("Hunt5"));
    EXPECT_EQ(c.Gold(), gold + 100);

    // Plays a restart: the controller goes, PlayerPrefs stays, and a new controller has to find
    // the counts and the collected mark there. The frame must run before the new one is made.
    GameObject::Destroy(&c.gameObject());
    engine.RunFrames(1);
    Controller& again = MakeController(SmallCatalogue());
    EXPECT_EQ(Counts(again)["Hunt5"], 7);
    EXPECT_EQ(Values(again)["Kills"], 7.f);
    // Hunt5 is the first entry of the small list, hence index 0.
    EXPECT_TRUE(again.achievements()[0].IsCollected);
    EXPECT_FALSE(again.CollectAchievement("Hunt5"));
    EXPECT_EQ(again.Gold(), gold + 100);
}

// The keys are a fixed prefix followed by the entry's id. The values are written past the
// controller, as a damaged profile would hold them. A negative count reads as 0, and an infinite
// one also reads as 0 rather than as the top of the range.
TEST_F(GoalsTest, DamagedStoredCountsReadWithinRange) {
    PlayerPrefs::SetInt("QuillmoorAchievement_Hunt5", -30);
    PlayerPrefs::SetFloat("QuillmoorStatistic_Far", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Counts(*controller)["Hunt5"], 0);
    EXPECT_EQ(Values(*controller)["Far"], 0.f);
}

} // namespace
} // namespace qm::test

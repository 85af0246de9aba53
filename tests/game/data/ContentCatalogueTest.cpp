// The shipped catalogue holds what the game relies on.

#include <set>

#include <gtest/gtest.h>

#include <game/data/Controller.h>
#include <game/data/Resources.h>

namespace qm::test {
namespace {

// Holds the catalogue that the tests below read. GoogleTest builds a new fixture and runs SetUp
// for each test, so every test starts from content read again from disk.
class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests put their own text in place of resources. Without this, one of those could
        // be read here instead of the real content.
        Resources::ClearOverrides();
        Resources::SetRoot(QM_SOURCE_DIR "/content");
        std::string error;
        auto loaded = Controller::XmlDeserialize<Data>(&error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, and the return here also
        // keeps the next line from dereferencing an empty result.
        ASSERT_TRUE(loaded) << error;
        data = std::move(*loaded);
    }
    Data data;
};

TEST_F(ShippedCatalogue, PassesTheDataModelChecks) { EXPECT_EQ(Controller::Validate(data), ""); }

TEST_F(ShippedCatalogue, EverySpeciesOnceWithGroundsAndRanks) {
    ASSERT_EQ(data.Cards.size(), static_cast<std::size_t>(kCardTypeCount));
    std::set<int> ids;
    for (const Card& c : data.Cards) {
        ids.insert(c.ID);
        EXPECT_EQ(c.Name, CardTypeName(c.ID));
        EXPECT_FALSE(c.Environments.empty()) << c.Name;
        // The two lists run in parallel: the rank at position i opens the ground at position i, so
        // their lengths must agree.
        EXPECT_EQ(c.Environments.size(), c.UnlockedRank.size()) << c.Name;
        // A negative ground turns into a huge unsigned value in the cast, so this one comparison
        // refuses both ends of the range.
        for (int g : c.Environments) EXPECT_LT(static_cast<std::size_t>(g), data.Environments.size()) << c.Name;
        EXPECT_GT(c.TotalLevels, 0) << c.Name;
    }
    // The number of cards is already known to equal kCardTypeCount, so the same number of distinct
    // ids means that no species appears twice.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kCardTypeCount));
}

TEST_F(ShippedCatalogue, GroundsIncludeAValleyForTheDinosaur) {
    ASSERT_GE(data.Environments.size(), 4u);
    std::set<std::string> names;
    for (const Environment& e : data.Environments) names.insert(e.Name);
    EXPECT_EQ(names.size(), data.Environments.size()); // names are scene names: unique
    const Card* dino = nullptr;
    for (const Card& c : data.Cards) {
        if (c.Type() == CardType::Dinosaur) dino = &c;
    }
    ASSERT_NE(dino, nullptr);
    // Must stop the test on failure, because the next line indexes the first entry.
    ASSERT_EQ(dino->Environments.size(), 1u);
    EXPECT_NE(data.Environments[static_cast<std::size_t>(dino->Environments[0])].Name.find("Prehistoric"), std::string::npos);
}

TEST_F(ShippedCatalogue, EveryWeaponWithARisingLadder) {
    ASSERT_EQ(data.Weapons.size(), static_cast<std::size_t>(kWeaponTypeCount));
    for (int id = 0; id < kWeaponTypeCount; ++id) {
        const Weapon& w = data.Weapons[static_cast<std::size_t>(id)];
        // A weapon's position in the list must equal its id, so that an id can be used directly as
        // an index.
        EXPECT_EQ(w.ID, id);
        EXPECT_FALSE(w.Name.empty());
        // Comparing two bools checks both directions: Sniper_1 must be free, and every other
        // weapon must cost something.
        EXPECT_EQ(w.Price <= 0, w.Type() == WeaponType::Sniper_1) << w.Name; // the first sniper alone is free
        ASSERT_EQ(w.Upgrades.size(), 5u) << w.Name;
        // Starts at 1 because each rung is compared with the one below it. Every comparison is
        // strict, so two equal neighbours fail.
        for (std::size_t r = 1; r < w.Upgrades.size(); ++r) {
            const WeaponUpgrade &a = w.Upgrades[r - 1], &b = w.Upgrades[r];
            EXPECT_GT(b.Power, a.Power) << w.Name << " rung " << r;
            EXPECT_GT(b.Zoom, a.Zoom) << w.Name << " rung " << r;
            EXPECT_GT(b.Accuracy, a.Accuracy) << w.Name << " rung " << r;
            EXPECT_GT(b.ClipSize, a.ClipSize) << w.Name << " rung " << r;
            EXPECT_GT(b.InfraredTime, a.InfraredTime) << w.Name << " rung " << r;
            EXPECT_GT(b.Price, a.Price) << w.Name << " rung " << r;
            EXPECT_EQ(b.ID, static_cast<int>(r));
        }
    }
}

TEST_F(ShippedCatalogue, PacksOfEveryKindAtTheStorePositions) {
    std::set<int> kinds;
    for (const Pack& p : data.Packs) {
        kinds.insert(p.ID);
        EXPECT_GT(p.Value, 0.f) << p.Name;
        EXPECT_GT(p.Price, 0.f) << p.Name;
        // The range test relies on the four energy types standing next to each other in PackType.
        const bool energy = p.Type() >= PackType::Energy_1 && p.Type() <= PackType::Energy_4;
        EXPECT_EQ(p.PriceType(), energy ? PriceType::Cash : PriceType::Ad) << p.Name;
    }
    // The set counts distinct ids, so several packs may share a kind as long as each kind occurs.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kPackTypeCount));
    ASSERT_GT(data.Packs.size(), 14u);
    EXPECT_EQ(data.Packs[12].Type(), PackType::RemoveAds);
    EXPECT_EQ(data.Packs[14].Type(), PackType::UnlockAllGuns);
}

TEST_F(ShippedCatalogue, TwoModesOfThirtyLevelsOnGroundsTheirSpeciesLive) {
    ASSERT_EQ(data.Modes.size(), 2u);
    for (const Mode& m : data.Modes) {
        EXPECT_EQ(m.Levels.size(), 30u) << m.Name;
        for (const Level& l : m.Levels) {
            // Checked while still signed, before the cast below. Both map checks stop the test, so
            // no later line uses a bad ground.
            ASSERT_GE(l.MapID, 0);
            ASSERT_LT(static_cast<std::size_t>(l.MapID), data.Environments.size()) << l.Name;
            // The card is looked up by id, not by position, and stays null when no card has that
            // id.
            const Card* card = nullptr;
            for (const Card& c : data.Cards) {
                if (c.ID == l.Card) card = &c;
            }
            ASSERT_NE(card, nullptr) << l.Name;
            EXPECT_TRUE(card->HasEnvironment(l.MapID)) << l.Name << ": " << card->Name << " is not hunted there";
        }
    }
    for (const Level& l : data.Modes[1].Levels) EXPECT_EQ(l.Card, static_cast<int>(CardType::Dinosaur)) << l.Name;
}

} // namespace
} // namespace qm::test

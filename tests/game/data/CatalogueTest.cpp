/*
 * Checks how the catalogue gets from XML into records and how the controller answers questions
 * about them. XmlDeserializeText parses the text and names the element that fails; Validate then
 * checks a parsed catalogue for missing parts and numbers out of range. Lookups hand out
 * references into the controller's data, with a fallback or wrap-around instead of a failure. What
 * the player owns or has unlocked is not in the records but in PlayerPrefs, under keys built from
 * them, so several tests write those keys directly to set up a state.
 */
#include "DataFixture.h"

#include <climits>
#include <cmath>

#include <engine/core/Log.h>

namespace qm::test {
namespace {

class Catalogue : public DataFixture {};

TEST_F(Catalogue, ReadsEveryRecordByElementName) {
    ASSERT_TRUE(controller->HasCatalogue()) << controller->CatalogueError();
    const Data& d = controller->data;
    ASSERT_EQ(d.Cards.size(), 2u);
    EXPECT_EQ(d.Cards[0].Name, "Deer");
    EXPECT_EQ(d.Cards[0].Environments, (std::vector<int>{0, 1}));
    EXPECT_EQ(d.Cards[0].UnlockedRank, (std::vector<int>{0, 5}));
    EXPECT_EQ(d.Cards[1].Health, 0); // absent elements keep their defaults
    ASSERT_EQ(d.Weapons.size(), 2u);
    ASSERT_EQ(d.Weapons[0].Upgrades.size(), 5u);
    EXPECT_FLOAT_EQ(d.Weapons[0].Upgrades[2].Power, 12.5f);
    EXPECT_EQ(d.Weapons[0].Upgrades[4].Price, 400);
    EXPECT_EQ(d.Packs[1].Type(), PackType::RemoveAds);
    EXPECT_EQ(d.Packs[1].PriceType(), PriceType::Ad);
    ASSERT_EQ(d.Modes.size(), 2u);
    EXPECT_EQ(d.Modes[0].Levels.size(), 30u);
    EXPECT_EQ(&controller->Cards(), &d.Cards); // the lists themselves, not copies
}

TEST_F(Catalogue, LookupsByTypeFallBackToTheFirstRecord) {
    EXPECT_EQ(controller->GetCard(CardType::Bear).Name, "Bear");
    // The catalogue has no dinosaur, so the first card answers; in the same way Sniper_6 below
    // gives the first weapon.
    EXPECT_EQ(controller->GetCard(CardType::Dinosaur).Name, "Deer");
    EXPECT_EQ(controller->GetWeapon(WeaponType::Sniper_1).Name, "Hawk");
    EXPECT_EQ(controller->GetWeapon(WeaponType::Sniper_6).Name, "Rifle");
    EXPECT_EQ(controller->GetEnvironmentCards(1), (std::vector<int>{0, 1}));
    // The list by ground has no such fallback: an unknown ground gives an empty list.
    EXPECT_TRUE(controller->GetEnvironmentCards(7).empty());
}

TEST_F(Catalogue, IndexLookupsWrapIntoTheList) {
    struct Case {
        int mode, level;
        const char* name;
    };
    // There are two modes, and the first has 30 levels. Level 31 wraps to 1 and mode 2 to 0.
    // Negative numbers count from the end: -31 % 30 is -1 in C++, which must become 29. INT_MIN %
    // 30 is -8 and so gives 22, while INT_MIN is even and gives mode 0.
    for (const Case& c : {Case{0, 31, "L1"}, Case{0, 30, "L0"}, Case{2, 29, "L29"}, Case{0, -1, "L29"},
                          Case{-2, -31, "L29"}, Case{INT_MIN, INT_MIN, "L22"}}) {
        EXPECT_EQ(controller->getCurrentLevel(c.mode, c.level).Name, c.name) << c.mode << ":" << c.level;
    }
    EXPECT_EQ(controller->getCurrentMode(-1).Name, "Short");
    // -7 % 2 is -1, which wraps to mode 1.
    controller->SelectedMode = -7; // a stored selection that went negative
    EXPECT_EQ(controller->getCurrentMode().Name, "Short");
    EXPECT_EQ(controller->getCurrentLevel().MapID, 1);
}

TEST_F(Catalogue, WeaponProfileValues) {
    // Both are references into the controller's list, so the address comparisons below can tell
    // which rung was returned.
    Weapon& hawk = controller->GetWeapon(WeaponType::Sniper_1);
    Weapon& rifle = controller->GetWeapon(WeaponType::Rifle);
    EXPECT_EQ(hawk.GetName(), "Weapon_Sniper_1");
    EXPECT_TRUE(hawk.IsPurchased()); // free, although its key was never written
    EXPECT_FALSE(rifle.IsPurchased());
    // The purchase is stored as 1 under the weapon's name, not in the record.
    rifle.SetIsPurchased(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon_Rifle"), 1);
    EXPECT_TRUE(rifle.IsPurchased());

    EXPECT_EQ(hawk.UpgradeStatus(), "Platinum");
    // The value is clamped before it is stored: with five rungs the highest index is 4.
    hawk.SetUpgradeLevel(99);
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon_Sniper_1UpgradeLevel"), 4);
    EXPECT_FALSE(hawk.HasUpgrade());
    // At the top there is no next rung and the first one is returned, so a caller has to ask
    // HasUpgrade() before it offers the result.
    EXPECT_EQ(&hawk.NextUpgrade(), &hawk.Upgrades[0]);
    EXPECT_EQ(hawk.UpgradeStatus(), "Diamond");
    hawk.SetUpgradeLevel(-3);
    EXPECT_EQ(hawk.UpgradeLevel(), 0);
    EXPECT_TRUE(hawk.HasUpgrade());
    EXPECT_EQ(&hawk.NextUpgrade(), &hawk.Upgrades[1]);

    // The status goes by the stored number: 5 is past the ladder and reads Platinum again, as 0
    // does, not Diamond like the top rung.
    const char* status[] = {"Platinum", "Classic", "Siver", "Gold", "Diamond", "Platinum"};
    for (int level = 0; level < 6; ++level) {
        PlayerPrefs::SetInt("Weapon_Sniper_1UpgradeLevel", level);
        EXPECT_EQ(hawk.UpgradeStatus(), status[level]) << level;
    }
    // A stored level outside the ladder never indexes outside it.
    for (int stored : {99, -5, INT_MAX, INT_MIN}) {
        PlayerPrefs::SetInt("Weapon_Sniper_1UpgradeLevel", stored);
        // Numbers that are too high use the last rung, negative ones the first: 99 and INT_MAX
        // give 4, -5 and INT_MIN give 0.
        EXPECT_EQ(&hawk.CurrentUpgrade(), &hawk.Upgrades[stored > 0 ? 4 : 0]);
        (void)hawk.NextUpgrade();
        // The level read back must be within 0..4 before the 1 is added, because INT_MAX + 1 is
        // undefined for a signed int.
        hawk.SetUpgradeLevel(hawk.UpgradeLevel() + 1); // the inventory's step never overflows
    }
    Weapon odd;
    // An ID without a weapon type name puts the number itself in the key.
    odd.ID = 42;
    EXPECT_EQ(odd.GetName(), "Weapon_42");
}

TEST_F(Catalogue, CardUnlockFollowsTheSelectedGround) {
    Card& deer = controller->GetCard(CardType::Deer);
    const Card& bear = controller->GetCard(CardType::Bear);
    // Selecting a level also selects its ground, and the card answers below all depend on that
    // ground.
    controller->SetSelectedLevel(0); // ground 0
    EXPECT_EQ(deer.getLevelID(), "Card_0_Mission_0");
    EXPECT_EQ(deer.getUnlockedRank(), 0);
    // A card that does not list the ground gets rank 20 instead of an entry from its list.
    EXPECT_EQ(bear.getUnlockedRank(), 20); // not hunted in ground 0
    EXPECT_TRUE(deer.IsUnlocked());

    controller->SetSelectedLevel(1); // ground 1; Level is now 1
    EXPECT_EQ(deer.getLevelID(), "Card_0_Mission_1");
    // Grounds and ranks are parallel lists: ground 1 is the second entry of {0, 1}, so its rank is
    // the second entry of {0, 5}.
    EXPECT_EQ(deer.getUnlockedRank(), 5);
    EXPECT_FALSE(deer.IsUnlocked());
    // With the key at 0, any unlocking below comes from Level alone: 5 reaches rank 5, 3 does not.
    PlayerPrefs::SetInt("Card_0_Mission_1_Unlocked", 0);
    controller->SetSelectedLevel(5); // ground 1 again, Level reaches the threshold
    EXPECT_TRUE(deer.IsUnlocked());
    controller->SetSelectedLevel(3); // ground 1 but Level back below it: locked again
    EXPECT_FALSE(deer.IsUnlocked());
    // A stored unlock holds even though Level, still 3, is below the rank.
    deer.SetIsUnlocked(true);
    EXPECT_TRUE(deer.IsUnlocked());
    PlayerPrefs::SetInt("Card_0_Mission_1_Unlocked", 2); // only exactly 1 counts
    EXPECT_FALSE(deer.IsUnlocked());

    EXPECT_FALSE(deer.IsCompleted());
    // Completion is read from a key of its own for this card and ground; the unlock key, now 2,
    // plays no part in it.
    PlayerPrefs::SetInt("Card_0_Mission_1_Level", 3);
    EXPECT_TRUE(deer.IsCompleted());
    EXPECT_TRUE(deer.HasEnvironment(1));
    EXPECT_FALSE(bear.HasEnvironment(0));
}

TEST_F(Catalogue, EnvironmentUnlockWritesItsKey) {
    controller->data.Environments[1].SetIsUnlocked(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Environment_Plain_Unlocked"), 1);
}

TEST(CatalogueXml, MalformedOrForeignDocumentsFailWithAReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    // Reasons are fragments of the message. Positions in a path count from zero, so int[1] is the
    // second number, the one that is not valid. 1e39 is past the largest float, about 3.4e38, and
    // 4294967296 is 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {"<Data><Cards><Card></Data>", "malformed XML"},
        {"", "no record"},
        {"<Weapon><Name>x</Name></Weapon>", "root element is 'Weapon', expected 'Data'"},
        {"<Data><Weapons><Weapon><Price>cheap</Price></Weapon></Weapons></Data>",
         "Data/Weapons/Weapon[0]/Price: 'cheap' is not an integer"},
        {"<Data><Cards><Card><Environments><int>1</int><int>x</int></Environments></Card></Cards></Data>",
         "Data/Cards/Card[0]/Environments/int[1]"},
        {"<Data><Packs><Pack><Value>1,5</Value></Pack></Packs></Data>", "is not a number"},
        // Values a float can hold but no catalogue means, and integers past 32 bits.
        {"<Data><Weapons><Weapon><Upgrades><WeaponUpgrade><ClipSize>nan</ClipSize></WeaponUpgrade></Upgrades></Weapon>"
         "</Weapons></Data>",
         "Data/Weapons/Weapon[0]/Upgrades/WeaponUpgrade[0]/ClipSize: 'nan' is not a number"},
        {"<Data><Packs><Pack><Price>inf</Price></Pack></Packs></Data>", "Price: 'inf' is not a number"},
        {"<Data><Packs><Pack><Price>1e39</Price></Pack></Packs></Data>", "Price: '1e39' is not a number"},
        {"<Data><Weapons><Weapon><Price>4294967296</Price></Weapon></Weapons></Data>", "'4294967296' is not an integer"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Controller::XmlDeserializeText<Data>(c.xml, &error)) << c.xml;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The root element has to match the requested type, so the Weapon that was refused as Data
    // above is accepted here. Spaces around a number are allowed.
    auto weapon = Controller::XmlDeserializeText<Weapon>("<Weapon><Name>x</Name><Price> 12 </Price></Weapon>");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->Price, 12);
}

TEST(CatalogueXml, DataModelFaultsAreNamed) {
    auto base = Controller::XmlDeserializeText<Data>(SmallCatalogue());
    ASSERT_TRUE(base);
    // An empty answer means no fault. The unchanged catalogue has to pass first, or the cases
    // below would not show that their one change was the cause.
    EXPECT_EQ(Controller::Validate(*base), "");
    struct Case {
        // Each function makes a single change, so the reason can be traced to it.
        std::function<void(Data&)> breakIt;
        const char* reason;
    };
    // Messages name the record, the rung and the value, so a bad entry can be found in a long
    // file. NaN needs care: it compares false with both limits, so a test for below or above the
    // range would let it through. Numbers are printed rounded, which is why INT_MIN appears as
    // -2.14748e+09.
    const Case cases[] = {
        {[](Data& d) { d.Cards.clear(); }, "no card"},
        {[](Data& d) { d.Weapons.clear(); }, "no weapon"},
        {[](Data& d) { d.Modes.clear(); }, "no mode"},
        {[](Data& d) { d.Modes[1].Levels.clear(); }, "mode 1 'Short' has no levels"},
        {[](Data& d) { d.Weapons[1].Upgrades.clear(); }, "weapon 'Hawk' has no upgrade rungs"},
        {[](Data& d) { d.Modes[0].Levels[4].MapID = 9; }, "level 4 names ground 9"},
        {[](Data& d) { d.Cards[1].UnlockedRank.clear(); }, "card 'Bear' lists grounds but no unlock ranks"},
        // Numbers out of the range their use allows (records made by code can hold any float).
        {[](Data& d) { d.Weapons[0].Upgrades[2].ClipSize = 1e30f; }, "weapon 'Rifle' rung 2 ClipSize 1e+30 is outside 0..1000"},
        {[](Data& d) { d.Weapons[0].Upgrades[0].ClipSize = -1; }, "ClipSize -1 is outside"},
        {[](Data& d) { d.Weapons[0].Upgrades[0].Power = std::nanf(""); }, "Power nan is outside"},
        {[](Data& d) { d.Weapons[0].Upgrades[0].Zoom = INFINITY; }, "Zoom inf is outside"},
        {[](Data& d) { d.Weapons[0].Upgrades[0].Accuracy = -1; }, "Accuracy -1 is outside"},
        {[](Data& d) { d.Weapons[1].Upgrades[4].InfraredTime = 1e6f; }, "weapon 'Hawk' rung 4 InfraredTime 1e+06"},
        {[](Data& d) { d.Weapons[1].Upgrades[1].Price = -100; }, "weapon 'Hawk' rung 1 Price -100 is outside"},
        {[](Data& d) { d.Weapons[1].Price = INT_MIN; }, "weapon 'Hawk' Price -2.14748e+09 is outside"},
        {[](Data& d) { d.Packs[0].Price = -INFINITY; }, "pack 'Cash' Price -inf is outside"},
        {[](Data& d) { d.Packs[1].Value = 3e9f; }, "pack 'No ads' Value 3e+09 is outside"},
    };
    for (const Case& c : cases) {
        // Works on a copy, since a change left in the base would show up in each later case.
        Data d = *base;
        c.breakIt(d);
        EXPECT_NE(Controller::Validate(d).find(c.reason), std::string::npos) << Controller::Validate(d);
    }
}

// The same fixture with a document that parses well but holds no card, so the refusal comes from
// validation and not from the parser.
class BrokenCatalogue : public DataFixture {
protected:
    BrokenCatalogue() : DataFixture("<Data><Cards/></Data>") {}
};

TEST_F(BrokenCatalogue, IsRefusedAndLookupsStaySafe) {
    EXPECT_FALSE(controller->HasCatalogue());
    EXPECT_EQ(controller->CatalogueError(), "the catalogue has no card");
    EXPECT_TRUE(controller->data.Cards.empty());
    // With no first record to fall back on, lookups answer with an empty one, so callers still get
    // a usable reference.
    EXPECT_EQ(controller->GetCard(CardType::Deer).Name, "");
    EXPECT_EQ(controller->GetWeapon(WeaponType::Pistol).Upgrades.size(), 0u);
    EXPECT_EQ(controller->getCurrentLevel(3, 7).MapID, 0);
    // That holds one step further down as well: a weapon without rungs still gives a current
    // upgrade, with zero power.
    EXPECT_EQ(controller->GetWeapon(WeaponType::Pistol).CurrentUpgrade().Power, 0.f);
}

TEST(CatalogueFile, MissingFileIsNamed) {
    Engine engine;
    // Clears the replacement text for GameFile, so that the controller really goes to the disk.
    Resources::Override("GameFile", std::nullopt);
    // The resource root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string previous = Resources::Root();
    Resources::SetRoot("/nonexistent");
    // Must exist before Create(), because the catalogue is read, and the failure logged, in that
    // call.
    LogCapture log;
    Controller* c = Controller::Create();
    EXPECT_FALSE(c->HasCatalogue());
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/GameFile.xml")) << c->CatalogueError();
    Resources::SetRoot(previous);
}

} // namespace
} // namespace qm::test

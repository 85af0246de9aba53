/*
 * Drives the achievement and statistic screens against a small goal list that replaces the game's
 * own. Records reach the controller first; a screen makes its rows through a factory the test
 * supplies, and fills them from those records when its object becomes active. A test that changes
 * a record therefore switches the screen off and on before it reads the rows. Collecting goes
 * through a row and ends as gold in the controller.
 */
#include "RewardsFixture.h"

#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Resources.h>
#include <game/rewards/AchievementItem.h>
#include <game/rewards/GameAchievement.h>
#include <game/rewards/GameStatistic.h>
#include <game/rewards/StatisticItem.h>
#include <game/scenes/ScreenLayouts.h>

namespace qm::test {
namespace {

class GoalScreens : public RewardsFixture {
protected:
    GoalScreens() {
        // The controller that the base fixture made is replaced, so that the new one starts with
        // the goal list below. The override has to come before MakeController.
        GameObject::Destroy(&controller->gameObject());
        engine.RunFrames(1);
        Resources::Override("Goals", std::string(R"xml(<Goals>
  <Achievement id="Hunt5" title="Hunter" detail="Hunt 5" icon="MenuArt/Paw" type="Kill" max="5" reward="100"/>
  <Achievement id="Head2" title="Aim" detail="Heads" icon="Icon(Star, 64)" type="HeadShot" max="2" reward="30"/>
  <Statistic id="Far" title="Longest Shot" detail="m" icon="MenuArt/Scope" type="LongestShot"/>
</Goals>)xml"));
        MakeController();
    }
    // The achievements screen with its rows, shown.
    GameAchievement& Achievements() {
        GameObject* root = &RectTransform::Create("Achievements", static_cast<Transform*>(nullptr))->gameObject();
        // Inactive until the group and the row factory are set, because activation is what builds
        // the rows.
        root->SetActive(false);
        auto* screen = root->AddComponent<GameAchievement>();
        screen->uiGroup = Ref<RectTransform>(RectTransform::Create("Rows", &root->transform()));
        // Called with the index of the row to make; it returns a row with its widgets attached,
        // ready for the screen to fill. It captures nothing, so it may outlive this function.
        screen->row = [](RectTransform& group, int i) {
            RectTransform* rt = RectTransform::Create("Row" + std::to_string(i), &group);
            auto* row = rt->gameObject().AddComponent<AchievementItem>();
            row->count = Ref<Text>(RectTransform::Create("Count", rt)->gameObject().AddComponent<Text>());
            row->filler = Ref<Image>(RectTransform::Create("Fill", rt)->gameObject().AddComponent<Image>());
            row->completed = Ref<Button>(RectTransform::Create("Collect", rt)->gameObject().AddComponent<Button>());
            row->collected = Ref<GameObject>(&RectTransform::Create("Collected", rt)->gameObject());
            return row;
        };
        root->SetActive(true);
        return *screen;
    }
    // Switching the object off and on makes the screen read the records again.
    static void Reopen(Component& screen) {
        screen.gameObject().SetActive(false);
        screen.gameObject().SetActive(true);
    }
};

// Progress is capped at the goal: 3 of 5 fills 0.6, and 7 kills still read "5 / 5" with a full
// bar. Reaching the goal shows the button but doesn't collect by itself.
TEST_F(GoalScreens, RowsShowProgressAndTheCollectButtonOnlyForAReachedGoal) {
    const struct {
        int kills;
        const char* count;
        float fill;
        bool button;
    } cases[] = {{0, "0 / 5", 0.f, false}, {3, "3 / 5", 0.6f, false}, {5, "5 / 5", 1.f, true}, {7, "5 / 5", 1.f, true}};
    GameAchievement& screen = Achievements();
    ASSERT_EQ(screen.rows.size(), 2u);
    // The object was created as "Row0"; filling it gives it the goal's title.
    EXPECT_EQ(screen.rows[0]->gameObject().name(), "Hunter");
    int credited = 0;
    for (const auto& c : cases) {
        // The call adds to the count while the table holds totals, so the difference is passed: 0,
        // 3, 2 and 2.
        controller->UpdateAchievement(RecordType::Kill, c.kills - credited);
        credited = c.kills;
        Reopen(screen);
        const AchievementItem& row = *screen.rows[0];
        EXPECT_EQ(row.count->text(), c.count);
        EXPECT_FLOAT_EQ(row.filler->fillAmount(), c.fill) << c.count;
        EXPECT_EQ(row.completed->gameObject().activeSelf(), c.button) << c.count;
        EXPECT_FALSE(row.collected->activeSelf());
    }
}

TEST_F(GoalScreens, CollectingGrantsTheGoldOnceAndMarksTheRow) {
    controller->UpdateAchievement(RecordType::Kill, 5);
    const int gold = controller->Gold();
    GameAchievement& screen = Achievements();
    AchievementItem& row = *screen.rows[0];
    row.completed->onClick.Invoke();
    // Invoking the handler works although the button is hidden by now, so it is the row itself
    // that must refuse a second payment. The direct Collect below meets the same refusal.
    row.completed->onClick.Invoke();
    row.Collect();
    EXPECT_EQ(controller->Gold(), gold + 100);
    EXPECT_FALSE(row.completed->gameObject().activeSelf());
    EXPECT_TRUE(row.collected->activeSelf());
    // The collected mark has to come back from the stored state, not just from the row's widgets.
    Reopen(screen);
    EXPECT_TRUE(screen.rows[0]->collected->activeSelf());
    // No head shots were recorded against a goal of 2, so collecting pays nothing.
    screen.rows[1]->Collect(); // not reached
    EXPECT_EQ(controller->Gold(), gold + 100);
}

TEST_F(GoalScreens, StatisticRowsShowTheStoredValue) {
    // Values are rounded to whole numbers and padded to two digits: 84.6 gives "85" and 7 gives
    // "07", while longer numbers keep their length.
    const std::pair<float, const char*> cases[] = {{0.f, "00"}, {7.f, "07"}, {84.6f, "85"}, {1234.f, "1234"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(StatisticItem::CountText(value), text);

    ScreenLayouts::RegisterSprites(); // the pictograms, as a scene's build makes them known
    // Stored before the screen opens, so the first filling already shows it; 62.4 rounds to "62".
    controller->UpdateStatistic(RecordType::LongestShot, 62.4f);
    GameObject* root = &RectTransform::Create("Statistics", static_cast<Transform*>(nullptr))->gameObject();
    root->SetActive(false);
    auto* screen = root->AddComponent<GameStatistic>();
    screen->uiGroup = Ref<RectTransform>(RectTransform::Create("Rows", &root->transform()));
    screen->row = [](RectTransform& group, int i) {
        RectTransform* rt = RectTransform::Create("Row" + std::to_string(i), &group);
        auto* row = rt->gameObject().AddComponent<StatisticItem>();
        row->count = Ref<Text>(RectTransform::Create("Count", rt)->gameObject().AddComponent<Text>());
        row->icon = Ref<Image>(RectTransform::Create("Icon", rt)->gameObject().AddComponent<Image>());
        return row;
    };
    root->SetActive(true);
    // The list also holds two achievements, which must not appear among the statistics.
    ASSERT_EQ(screen->rows.size(), 1u);
    EXPECT_EQ(screen->rows[0]->count->text(), "62");
    EXPECT_NE(screen->rows[0]->icon->sprite(), nullptr);
    // The longer shot takes the place of the old value and isn't added to it, which would show
    // 153.
    controller->UpdateStatistic(RecordType::LongestShot, 91.f);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(screen->rows[0]->count->text(), "91");
}

} // namespace
} // namespace qm::test

// The menu's reasons to come back: the daily reward pop-up, the daily bonus calendar, the
// prize wheel, the achievements and the statistics, each its own layout
// (content/ui/menu/dailyreward.xml, dailybonus.xml, spinwheel.xml, achievements.xml,
// statistics.xml), and the home screen's corner buttons into them (dailybuttons.xml). The
// calendar's days and the wheel's prizes are set here; every payment goes through the hub's
// wallet.

#include <array>
#include <functional>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/rewards/AchievementItem.h>
#include <game/rewards/DailyBonus.h>
#include <game/rewards/DailyBonusItem.h>
#include <game/rewards/DailyGateMarker.h>
#include <game/rewards/DailyReward.h>
#include <game/rewards/DailyRewardClaim.h>
#include <game/rewards/GameAchievement.h>
#include <game/rewards/GameStatistic.h>
#include <game/rewards/MagicWheelManager.h>
#include <game/rewards/StatisticItem.h>

#include "MenuScreens.h"

namespace qm {

namespace {

using ScreenType = UIScreenHandler::ScreenType;

// The calendar's week: cash on odd days, energy between, the most on the last day.
struct Prize {
    // Chooses the whole payment kind: true pays energy, false pays cash. The same flag picks the
    // icon, the colour and the reward type wherever a Prize is turned into a calendar day or a
    // wheel item.
    bool energy;
    int amount;
};
// The index is the day counted from zero, so kWeek[6] is the 1000 cash of "DAY 7". The card
// placement in BuildCalendar splits the days four and three, so a week of another length needs
// that arithmetic changed as well.
constexpr std::array<Prize, 7> kWeek{{{false, 100}, {true, 2}, {false, 250}, {true, 3}, {false, 500}, {true, 5}, {false, 1000}}};
// The wheel's eight prizes, clockwise from the top.
constexpr std::array<Prize, 8> kWheel{{{false, 100}, {true, 2}, {false, 200}, {true, 1}, {false, 500}, {true, 3}, {false, 1000}, {true, 5}}};
// Canvas units between two days of the calendar, and between two rows of a list.
constexpr float kDayStep = 264.f;
// Distance between the calendar's two rows of cards. Each row stands half of it from the centre,
// at y = 142 and y = -142.
constexpr float kDayRowStep = 284.f;
// Space between list rows, also used as the margin above the first row and below the last.
constexpr float kRowGap = 16.f;

// A prize's picture and colour, as the layout's hidden looks carry them.
struct Look {
    // Null when the layout has no image at the path asked for.
    std::shared_ptr<Sprite> sprite;
    Color color;
};
// Copies the picture and colour out of the view, so the result stays usable in row makers that run
// after the view is gone. A missing image gives an empty Look instead of stopping the build.
Look LookAt(UIView& view, std::string_view path) {
    Image* img = view.Get<Image>(path);
    return img ? Look{img->sprite(), img->color()} : Look{};
}

// A layout screen of the reward screens, added to the hub: the back button, the top bar, no
// tab bar, the pop-up sound. Nothing (with the faults kept) when it cannot be built.
struct BuiltScreen {
    UILayout layout; // for the screen's row templates
    UIView view;
    GameObject* root;
};
std::optional<BuiltScreen> BuildScreen(MenuBuild& b, const char* file, const char* root, ScreenType type) {
    auto layout = b.Read(file);
    if (!layout) return std::nullopt;
    UIView view = layout->BuildInto(b.screens);
    GameObject* o = view.Object(root);
    // Without its root the screen is never added to the hub, and the faults are handed over here
    // because the caller gets nothing to check. On success the caller runs Check itself, once its
    // own lookups are done.
    if (!o) {
        b.Check(view);
        return std::nullopt;
    }
    b.AddScreen(type, o, true, false, false);
    // Relies on AddScreen having just appended this screen, so nothing that adds another may come
    // between the two lines.
    b.hub.Screens.back().activeSound = PopupSound();
    return BuiltScreen{*layout, std::move(view), o};
}

// A list screen: its component, and a row per record made from the row template, one under
// another in the screen's List/Rows; each row's common parts found, bind finds the rest.
template <typename Screen, typename Row>
Screen* BuildList(MenuBuild& b, const char* file, const char* rootName, ScreenType type, const char* rowTemplate,
                  float rowHeight, std::size_t records, std::function<void(UIView&, Row&)> bind) {
    // Only the frame of the list is made here. The rows come later, when the screen component
    // calls the row function stored on it, which is why that function carries everything it needs.
    auto built = BuildScreen(b, file, rootName, type);
    if (!built) return nullptr;
    auto* screen = built->root->AddComponent<Screen>();
    RectTransform* rows = built->view.Find(std::string(rootName) + "/List/Rows");
    screen->uiGroup = RefOf(rows);
    // Each record takes its height plus one gap, and one more gap closes the list. Ten rows of 140
    // give 10 * 156 + 16 = 1576 units, and no records leave just 16.
    if (rows) rows->SetSizeDelta({0.f, static_cast<float>(records) * (rowHeight + kRowGap) + kRowGap});
    // Captured below as a plain pointer, so the MenuBuild must still exist whenever a row is made.
    std::vector<std::string>* faults = &b.faults;
    // Makes row i under the given group, counting from zero, and returns null when the template
    // yields no root. The layout is captured by value because `built` ends with this function.
    screen->row = [layout = built->layout, faults, rowTemplate, rowHeight, bind](RectTransform& group, int i) -> Row* {
        UIView row = layout.Instantiate(rowTemplate, group, "Row" + std::to_string(i));
        RectTransform* rt = row.root();
        if (!rt) return nullptr;
        // Anchor and pivot both sit at the top centre, so the offset below measures from the top
        // of the group to the top of the row, whatever the group's height.
        rt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rt->SetPivot({0.5f, 1.f});
        // Negative y runs downwards. With rows of 140, row 0 starts at -16 and row 2 at -16 - 2 *
        // 156 = -328.
        rt->SetAnchoredPosition({0.f, -kRowGap - static_cast<float>(i) * (rowHeight + kRowGap)});
        auto* item = rt->gameObject().AddComponent<Row>();
        item->title = RefOf(row.Get<Text>("Title"));
        item->detail = RefOf(row.Get<Text>("Detail"));
        item->count = RefOf(row.Get<Text>("Count"));
        item->icon = RefOf(row.Get<Image>("Icon"));
        // An empty function is allowed: the statistics rows have nothing beyond the common parts.
        if (bind) bind(row, *item);
        // Collected after bind so that parts it failed to find are reported along with the common
        // ones.
        for (const std::string& e : row.errors()) faults->push_back(e);
        return item;
    };
    b.Check(built->view);
    return screen;
}

// Adds a T to the object, or gives an empty Ref when the object is missing, so callers can test
// the result instead of the object.
template <typename T> Ref<T> On(GameObject* o) { return o ? Ref<T>(o->AddComponent<T>()) : Ref<T>(); }

void BuildRewardClaim(MenuBuild& b) {
    // The clock checks as the menu is made; the hub's opening shows the pop-up when it offers one.
    b.scene.Create("DailyReward")->AddComponent<DailyReward>();
    // Built among the boxes and not registered through AddScreen: the hub reaches this pop-up
    // through its rewardClaim reference, set at the end.
    auto view = b.Build("dailyreward", b.boxes);
    if (!view) return;
    GameObject* root = view->Object("DailyRewardClaim");
    if (!root) {
        b.Check(*view);
        return;
    }
    auto* claim = root->AddComponent<DailyRewardClaim>();
    // An entry is pushed even for a step the layout lacks, which keeps rewards[i] matched to step
    // i.
    for (int i = 0; i < DailyReward::kSteps; ++i) claim->rewards.push_back(RefOf(view->Object("DailyRewardClaim/Step" + std::to_string(i))));
    claim->claimButton = RefOf(view->Get<Button>("DailyRewardClaim/Claim"));
    claim->claimLabel = RefOf(view->Get<Text>("DailyRewardClaim/Claim/Label"));
    claim->panel = RefOf(view->Object("DailyRewardClaim/Panel"));
    claim->wallet = b.Hub();
    // The listeners hold this Ref and resolve it at each click, so a click after the component is
    // gone does nothing.
    const Ref<DailyRewardClaim> c(claim);
    if (Button* btn = claim->claimButton.get()) btn->onClick.AddListener([c] {
        if (DailyRewardClaim* r = c.get()) r->OnClaimReward();
    });
    // Closing runs OnEnd alone; the claim itself belongs to the other button.
    if (Button* btn = view->Get<Button>("DailyRewardClaim/Panel/Close")) btn->onClick.AddListener([c] {
        if (DailyRewardClaim* r = c.get()) r->OnEnd();
    });
    b.hub.rewardClaim = c;
    b.Check(*view);
}

// Works in two stages: the seven days are written into the component as data now, and the cards
// are made later by the row function, which looks up the same kWeek entry by day index.
void BuildCalendar(MenuBuild& b) {
    auto built = BuildScreen(b, "dailybonus", "DailyBonus", ScreenType::DailyBonus);
    if (!built) return;
    UIView& view = built->view;
    GameObject* root = built->root;
    const UILayout layout = built->layout;
    const Look cash = LookAt(view, "DailyBonus/Looks/CashPrize"), energy = LookAt(view, "DailyBonus/Looks/EnergyPrize");

    auto* cal = root->AddComponent<DailyBonus>();
    for (int d = 0; d < static_cast<int>(kWeek.size()); ++d) {
        const Prize& p = kWeek[static_cast<std::size_t>(d)];
        DailyBonus::RewardItem day;
        day.title = "DAY " + std::to_string(d + 1);
        // A day carries only the sprite. The matching colour is applied when the card is made, in
        // the row function.
        day.icon = (p.energy ? energy : cash).sprite;
        day.reward = p.amount;
        day.rewardType = p.energy ? DailyBonus::RewardType::Energy : DailyBonus::RewardType::Cash;
        cal->rewardItems.push_back(day);
    }
    cal->uiGroup = RefOf(view.Find("DailyBonus/Days"));
    cal->nextRewarTime = RefOf(view.Get<Text>("DailyBonus/StatusPill/Status"));
    cal->wallet = b.Hub();
    std::vector<std::string>* faults = &b.faults;
    // Makes the card of day d, which must lie in 0 to 6 because it indexes kWeek directly. The
    // object's name counts from one, so d = 0 makes "Day1".
    cal->row = [layout, cash, energy, faults](RectTransform& group, int d) -> DailyBonusItem* {
        UIView card = layout.Instantiate("DayCard", group, "Day" + std::to_string(d + 1));
        RectTransform* rt = card.root();
        if (!rt) return nullptr;
        // Four days above, three below, each row centred.
        const int row = d < 4 ? 0 : 1, inRow = row == 0 ? 4 : 3, col = row == 0 ? d : d - 4;
        // Columns are measured from the middle of their row. Day 0 is column 0 of 4, so x = (0 -
        // 1.5) * 264 = -396 and y = 142; day 6 is column 2 of 3, so x = (2 - 1) * 264 = 264 and y
        // = -142.
        rt->SetAnchoredPosition({(static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * kDayStep,
                                 row == 0 ? kDayRowStep * 0.5f : -kDayRowStep * 0.5f});
        auto* item = rt->gameObject().AddComponent<DailyBonusItem>();
        item->title = RefOf(card.Get<Text>("Title"));
        item->reward = RefOf(card.Get<Text>("Reward"));
        item->icon = RefOf(card.Get<Image>("Icon"));
        item->claim = RefOf(card.Object("Claim"));
        item->claimed = RefOf(card.Object("Claimed"));
        // The button sits on the card's root, so the whole card takes the click, not just its
        // "Claim" part.
        item->button = RefOf(card.rootObject()->GetComponent<Button>());
        if (Image* icon = item->icon.get()) icon->SetColor((kWeek[static_cast<std::size_t>(d)].energy ? energy : cash).color);
        const Ref<DailyBonusItem> self(item);
        if (Button* btn = item->button.get()) btn->onClick.AddListener([self] {
            if (DailyBonusItem* i = self.get()) i->OnItemClick();
        });
        for (const std::string& e : card.errors()) faults->push_back(e);
        return item;
    };
    b.Check(view);
}

// The slots already exist in the layout, so their pictures and amounts are filled in here at once,
// unlike the calendar's cards. The same loop gives the manager its prize list in slot order.
void BuildWheel(MenuBuild& b) {
    auto built = BuildScreen(b, "spinwheel", "SpinWheel", ScreenType::SpinWheel);
    if (!built) return;
    UIView* view = &built->view;
    GameObject* root = built->root;
    const Look cash = LookAt(*view, "SpinWheel/Looks/CashPrize"), energy = LookAt(*view, "SpinWheel/Looks/EnergyPrize");
    auto* w = root->AddComponent<MagicWheelManager>();
    w->wheel = RefOf(view->Object("SpinWheel/Disc"));
    w->freeButton = RefOf(view->Get<Button>("SpinWheel/Controls/Free"));
    w->freeText = RefOf(view->Get<Text>("SpinWheel/Free/Label"));
    w->playButton = RefOf(view->Get<Button>("SpinWheel/Controls/Paid"));
    w->claimButton = RefOf(view->Get<Button>("SpinWheel/Card/Claim"));
    w->rewardCard = RefOf(view->Object("SpinWheel/Card"));
    w->title = RefOf(view->Get<Text>("SpinWheel/Card/Title"));
    w->rewardCount = RefOf(view->Get<Text>("SpinWheel/Card/Count"));
    w->icon = RefOf(view->Get<Image>("SpinWheel/Card/Icon"));
    w->wallet = b.Hub();
    // Read from the component so that the label shows the price the wheel itself holds.
    if (Text* price = view->Get<Text>("SpinWheel/Paid/Label")) price->SetText(std::to_string(w->wheelPrice));
    for (int i = 0; i < static_cast<int>(kWheel.size()); ++i) {
        const Prize& p = kWheel[static_cast<std::size_t>(i)];
        const Look& look = p.energy ? energy : cash;
        const std::string slot = "SpinWheel/Slot" + std::to_string(i) + "/Prize";
        MagicWheelManager::Item item;
        item.name = p.energy ? "ENERGY" : "CASH";
        item.type = p.energy ? MagicWheelManager::RewardType::Energy : MagicWheelManager::RewardType::Cash;
        item.reward = p.amount;
        item.rewardIcon = look.sprite;
        item.rewardColor = look.color;
        // Slot i stands 45 degrees further round: turning the disc back by that brings it under the pointer.
        item.angle = static_cast<float>((360 - 45 * i) % 360);
        item.transformInWheel = RefOf(view->Find(slot));
        if (Image* icon = view->Get<Image>(slot + "/Icon")) {
            icon->SetSprite(look.sprite);
            icon->SetColor(look.color);
        }
        if (Text* t = view->Get<Text>(slot + "/Amount")) t->SetText(std::to_string(p.amount));
        w->items.push_back(item);
    }
    b.Check(*view);
}

void BuildAchievements(MenuBuild& b) {
    const Controller* c = Controller::Instance();
    // Without a Controller the screen is still built, with a list sized for no records.
    auto* screen = BuildList<GameAchievement, AchievementItem>(
        b, "achievements", "Achievements", ScreenType::Achievements, "GoalRow", 140.f, c ? c->achievements().size() : 0,
        [](UIView& row, AchievementItem& item) {
            item.reward = RefOf(row.Get<Text>("Reward/Amount"));
            item.filler = RefOf(row.Get<Image>("Fill"));
            item.completed = RefOf(row.Get<Button>("Collect"));
            item.collected = RefOf(row.Object("Collected"));
        });
    // Set here because BuildList knows nothing of payments; screen is null when the layout could
    // not be built.
    if (screen) screen->wallet = b.Hub();
}

void BuildStatistics(MenuBuild& b) {
    const Controller* c = Controller::Instance();
    BuildList<GameStatistic, StatisticItem>(b, "statistics", "Statistics", ScreenType::Statistics, "StatRow", 120.f,
                                            c ? c->statistics().size() : 0, {});
}

// The corner buttons on the home screen.
void BuildHomeButtons(MenuBuild& b) {
    RectTransform* home = nullptr;
    // Looks the home screen up in the hub's list, so it must have been added before this runs.
    // Entries whose object is gone are passed over.
    for (const UIScreenHandler::Screen& s : b.hub.Screens)
        if (s.Type == ScreenType::Main && s._Object.get()) home = s._Object->GetComponent<RectTransform>();
    if (!home) {
        b.faults.push_back("dailybuttons: the home screen is not there to carry them");
        return;
    }
    // Parented to the home screen itself, not to the common screens root, so the buttons belong to
    // it.
    auto view = b.Build("dailybuttons", *home);
    if (!view) return;
    const std::pair<const char*, ScreenType> opens[] = {{"Calendar/Button", ScreenType::DailyBonus},
                                                         {"Wheel/Button", ScreenType::SpinWheel},
                                                         {"Achievements/Button", ScreenType::Achievements},
                                                         {"Statistics/Button", ScreenType::Statistics}};
    for (const auto& [path, type] : opens) {
        // The init-capture copies the screen type into the listener; before C++20 a structured
        // binding could not be captured by its name alone.
        OnHubClick(*view, path, b.Hub(), [type = type](UIScreenHandler& u) {
            u.ClickSound(1);
            u.SetScreen(type);
        });
    }
    // Only these two corners lead to timed rewards, so only they get a marker component with its
    // dot.
    for (const char* corner : {"Calendar", "Wheel"}) {
        GameObject* o = view->Object(corner);
        if (Ref<DailyGateMarker> m = On<DailyGateMarker>(o); m.get()) m->marker = RefOf(view->Object(std::string(corner) + "/Dot"));
    }
    b.Check(*view);
}

} // namespace

// The home screen must already be in the hub when this is called, since BuildHomeButtons attaches
// to it. If it is missing, that step records a fault and the others still run.
void BuildMenuDailyScreens(MenuBuild& build) {
    BuildCalendar(build);
    BuildWheel(build);
    BuildAchievements(build);
    BuildStatistics(build);
    BuildHomeButtons(build);
    BuildRewardClaim(build);
}

} // namespace qm

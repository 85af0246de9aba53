// The controller's profile values of the daily rewards, and the achievements and statistics
// with their stored counts.

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>
#include <engine/prefs/PrefStore.h>

#include "Controller.h"
#include "Resources.h"
#include "StoredRange.h"

namespace qm {

namespace {

// The id is part of the stored key, so changing an id in the goals resource starts that record
// again from its defaults.
std::string AchievementKey(const std::string& id) { return "QuillmoorAchievement_" + id; }
std::string CollectedKey(const std::string& id) { return "QuillmoorAchievement_" + id + "_Collected"; }
std::string StatisticKey(const std::string& id) { return "QuillmoorStatistic_" + id; }

// The finite test comes before the clamp because clamp lets NaN through; infinity also reads as 0,
// not as the upper limit.
float StoredFloat(const std::string& key) {
    const float v = PlayerPrefs::GetFloat(key, 0.f);
    return std::isfinite(v) ? std::clamp(v, 0.f, static_cast<float>(kMaxStoredAmount)) : 0.f;
}

// Whether a record of that type and species takes a credit of type for species.
bool Credits(RecordType recordType, int recordSpecies, RecordType type, int species) {
    // Species counts only for SpeciesKill; a credit of another type reaches every record of that
    // type, whatever species either side carries.
    return recordType == type && (type != RecordType::SpeciesKill || recordSpecies == species);
}

} // namespace

// Daily rewards ------------------------------------------------------------------------------

std::string Controller::LastRewardTime() const { return PlayerPrefs::GetString("LastRewardTime", ""); }
void Controller::SetLastRewardTime(const std::string& text) { PlayerPrefs::SetString("LastRewardTime", text); }
int Controller::LastReward() const { return StoredChoice("LastReward", 0, 0, 7); }
// Stored as given; the limits are applied by the getter on reading.
void Controller::SetLastReward(int step) { PlayerPrefs::SetInt("LastReward", step); }
int Controller::RewardIndex() const { return StoredInt("RewardIndex", -1, -1, kMaxStoredAmount); }
void Controller::SetRewardIndex(int day) { PlayerPrefs::SetInt("RewardIndex", day); }
// The key is the bare year number, so each year has its own entry and a new year does not read the
// old one's day.
int Controller::DailyGate(int year, int today) const { return StoredChoice(std::to_string(year), today, 1, 367); }
void Controller::SetDailyGate(int year, int day) { PlayerPrefs::SetInt(std::to_string(year), day); }

// Achievements and statistics ----------------------------------------------------------------

void Controller::LoadGoals() {
    // Emptied first, so a failed load leaves no goals and the updates below find nothing to
    // credit.
    goals_ = {};
    auto text = Resources::LoadText("Goals");
    if (!text) {
        goalsError_ = "Goals.xml: cannot read " + Resources::PathOf("Goals");
    } else if (auto read = Goals::Parse(*text, goalsError_)) {
        goals_ = std::move(*read);
        // Clears an error left from before, which would otherwise be logged below as a refusal.
        goalsError_.clear();
    }
    if (!goalsError_.empty()) Log::Error("achievements and statistics refused: " + goalsError_);
}

std::vector<Achievement::Item> Controller::achievements() const {
    // Works on a copy: goals_ keeps the definitions, while counts and marks are read from the
    // store on every call.
    std::vector<Achievement::Item> out = goals_.achievements;
    for (Achievement::Item& a : out) {
        a.CurrentCount = StoredInt(AchievementKey(a.id), 0, 0, kMaxStoredAmount);
        a.IsCollected = PlayerPrefs::GetInt(CollectedKey(a.id), 0) == 1;
    }
    return out;
}

std::vector<Statistic::Item> Controller::statistics() const {
    std::vector<Statistic::Item> out = goals_.statistics;
    for (Statistic::Item& s : out) s.Count = StoredFloat(StatisticKey(s.id));
    return out;
}

void Controller::UpdateAchievement(Achievement::Type type, int count, int species) {
    // Dropping zero and negative counts keeps an update from lowering stored progress.
    if (count < 1) return;
    for (const Achievement::Item& a : goals_.achievements) {
        if (!Credits(a.type, a.species, type, species)) continue;
        const std::string key = AchievementKey(a.id);
        const long long now = StoredInt(key, 0, 0, kMaxStoredAmount);
        // LongestShot keeps the best value, other types add up: with 120 stored, a count of 95
        // leaves 120 for LongestShot and gives 215 otherwise. The sum is made in long long so it
        // cannot overflow before the cap.
        const long long next = type == RecordType::LongestShot ? std::max<long long>(now, count) : now + count;
        PlayerPrefs::SetInt(key, static_cast<int>(std::min<long long>(next, kMaxStoredAmount)));
    }
}

void Controller::UpdateStatistic(Statistic::Type type, float count, int species) {
    // NaN needs its own test, since NaN <= 0 is false and it would reach the store.
    if (!std::isfinite(count) || count <= 0.f) return;
    for (const Statistic::Item& s : goals_.statistics) {
        if (!Credits(s.type, s.species, type, species)) continue;
        const std::string key = StatisticKey(s.id);
        const float now = StoredFloat(key);
        const float next = type == RecordType::LongestShot ? std::max(now, count) : now + count;
        PlayerPrefs::SetFloat(key, std::min(next, static_cast<float>(kMaxStoredAmount)));
    }
}

bool Controller::CollectAchievement(const std::string& id) {
    // The first record with the id decides; an incomplete or already collected one returns false
    // and grants nothing.
    for (const Achievement::Item& a : achievements()) {
        if (a.id != id) continue;
        if (!a.IsComplete() || a.IsCollected) return false;
        // The mark goes first: a grant must never be collectable twice.
        PlayerPrefs::SetInt(CollectedKey(a.id), 1);
        // Added in long long and capped, so gold near the limit gains only what still fits.
        SetGold(static_cast<int>(std::min<long long>(static_cast<long long>(Gold()) + a.reward, kMaxStoredAmount)));
        return true;
    }
    return false;
}

} // namespace qm

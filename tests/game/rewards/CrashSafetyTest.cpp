// A process killed while the result screen counts its rewards: the profile on disk is the
// one before the win or one the reward sequence passes through, never a mix.

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <engine/prefs/SqlitePrefStore.h>

#include "game/rewards/ResultFixture.h"

namespace qm::test {
namespace {

class CrashSafety : public ResultFixture {
protected:
    void Seed() {
        controller->SetLevel(6);
        controller->SetUnlockLevel(6);
        controller->SetPreviousProgressionUnlockedLevel(2);
        controller->SetXps(200); // this win's experience raises the rank
    }
    /// Plays the win; after `frames` frames of the reward sequence calls stop().
    template <typename F> void Play(int frames, F stop) {
        EndMission(true, 3, 100, 50);
        ShowScreen();
        ASSERT_TRUE(RunUntil([&] { return end->progressionNoThanksBtn->activeSelf(); }));
        end->OnContinueProgression(false);
        for (int i = 0; i < frames && !end->IsRewardDone(); ++i) engine.RunFrames(1);
        stop();
    }
};

using Profile = std::map<std::string, MemoryPrefStore::Value, std::less<>>;

/// The profile file, killing the process just after its n-th write has reached the disk.
class KillingStore : public SqlitePrefStore {
public:
    KillingStore(std::string file, int killAfter) : SqlitePrefStore(std::move(file)), left_(killAfter) {}
    void SetInt(std::string_view k, int v) override { SqlitePrefStore::SetInt(k, v), Count(); }
    void SetFloat(std::string_view k, float v) override { SqlitePrefStore::SetFloat(k, v), Count(); }
    void SetString(std::string_view k, std::string_view v) override { SqlitePrefStore::SetString(k, v), Count(); }

private:
    void Count() {
        if (--left_ == 0) raise(SIGKILL);
    }
    int left_;
};

Profile ReadBack(const std::string& file, const Profile& like) {
    SqlitePrefStore store(file);
    Profile out;
    for (const auto& [key, value] : like) {
        if (!store.HasKey(key)) continue;
        if (std::holds_alternative<int>(value)) out[key] = store.GetInt(key);
        else if (std::holds_alternative<float>(value)) out[key] = store.GetFloat(key);
        else out[key] = store.GetString(key);
    }
    return out;
}

TEST_F(CrashSafety, KilledMidCountTheProfileIsOneTheSequencePassedThrough) {
    // The states a whole win passes through, from a run that is not interrupted.
    Seed();
    std::vector<Profile> states{prefs->Values()};
    Play(100000, [] {});
    for (const auto& s : prefs->after) states.push_back(s);
    const Profile& last = states.back();
    ASSERT_GE(states.size(), 10u);
    GameObject::Destroy(screen);
    GameObject::Destroy(&gc->gameObject());
    engine.RunFrames(1);
    const int writes = static_cast<int>(states.size()) - 1;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("qm-crash-" + std::to_string(getpid()));
    auto project = [&](const Profile& state) {
        Profile p;
        for (const auto& [key, value] : state) {
            if (last.count(key)) p[key] = value;
        }
        return p;
    };
    // The profile on disk after the child was killed.
    auto killed = [&](int frames, int afterWrite) -> Profile {
        std::filesystem::remove_all(folder);
        const std::string file = SqlitePrefStore::FileIn(folder.string());
        const pid_t child = fork();
        if (child < 0) return {};
        if (child == 0) {
            // The same win on a profile on disk, killed with no chance to tidy up: after some
            // frames of the reward sequence, or just after one write.
            PlayerPrefs::Install(std::make_shared<SqlitePrefStore>(file));
            Seed();
            PlayerPrefs::Install(std::make_shared<KillingStore>(file, afterWrite));
            Play(frames, [] { raise(SIGKILL); });
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        return ReadBack(file, last);
    };
    // The last state of the sequence equal to a profile (states.size() for none).
    auto indexOf = [&](const Profile& found) {
        for (std::size_t i = states.size(); i-- > 0;) {
            if (project(states[i]) == found) return i;
        }
        return states.size();
    };

    // Killed mid-count, every few frames through the sequence.
    std::vector<std::size_t> reached;
    for (int frames = 0; frames <= 640; frames += 10) {
        const std::size_t at = indexOf(killed(frames, -1));
        ASSERT_LT(at, states.size()) << "killed after " << frames << " frames: the profile on disk is no state of the sequence";
        if (!reached.empty()) {
            EXPECT_GE(at, reached.back()) << "killed after " << frames << " frames: a later kill found an earlier state";
        }
        reached.push_back(at);
    }
    // The kills landed before, between and after the counts' grants (the last count's grant
    // and the final ones come in one frame).
    EXPECT_GE(std::set<std::size_t>(reached.begin(), reached.end()).size(), 4u);
    EXPECT_EQ(reached.back(), states.size() - 1);

    // Killed just after each single write: the profile is exactly the state after it.
    for (int n = 1; n <= writes; ++n) EXPECT_EQ(killed(100000, n), project(states[n])) << "killed after write " << n;
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qm::test

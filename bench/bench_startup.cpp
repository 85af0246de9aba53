// The game's start as a player meets it, timed as whole processes of the game binary: from
// launch to the first frame on which the main menu takes input (--exit-when menu), headless
// and, when a display is there (run under scripts/with-display), in a window. A cold start has
// a fresh profile (no navigation-mesh or icon cache, the privacy question answered); a warm
// start finds both caches and consent on record. Goals: cold headless under 1 s, cold in a
// window under 2 s with the start-up mark and the loading screen's waits; warm well under.
//
//   build/release/bench/bench_startup                           # headless only
//   scripts/with-display build/release/bench/bench_startup      # and windowed

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

const std::string kProfile = QM_BINARY_DIR "/bench-startup-profile";

// Runs the game to the menu and back out; false when it could not start or failed.
bool RunToMenu(bool windowed, bool answer) {
    std::vector<std::string> args{QM_APP, "--exit-when", "menu", "--frames", "2000", "--profile-dir", kProfile};
    if (!windowed) args.push_back("--headless");
    if (answer) args.insert(args.end(), {"--consent", "accept"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Start(benchmark::State& state, bool windowed, bool cold) {
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under scripts/with-display");
        return;
    }
    std::filesystem::remove_all(kProfile);
    if (!cold && !RunToMenu(windowed, true)) state.SkipWithError("the game did not reach the menu");
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            std::filesystem::remove_all(kProfile);
            state.ResumeTiming();
        }
        const auto began = std::chrono::steady_clock::now();
        if (!RunToMenu(windowed, cold)) {
            state.SkipWithError("the game did not reach the menu");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
}

void BM_ColdStartHeadless(benchmark::State& state) { Start(state, false, true); }
void BM_WarmStartHeadless(benchmark::State& state) { Start(state, false, false); }
void BM_ColdStartWindowed(benchmark::State& state) { Start(state, true, true); }
void BM_WarmStartWindowed(benchmark::State& state) { Start(state, true, false); }

} // namespace

BENCHMARK(BM_ColdStartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_WarmStartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdStartWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_WarmStartWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

BENCHMARK_MAIN();

// Engine core costs: preference reads and durable writes, and running many sequences.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/Sequence.h>
#include <engine/prefs/SqlitePrefStore.h>

using namespace qm;
namespace fs = std::filesystem;

namespace {

// The process id keeps two runs at the same time out of each other's folder. Both preference cases
// use it, so each deletes it before opening its store and again at the end.
fs::path BenchFolder() { return fs::temp_directory_path() / ("qm-bench-prefs-" + std::to_string(::getpid())); }

void BM_PrefRead(benchmark::State& state) {
    fs::remove_all(BenchFolder());
    SqlitePrefStore store(SqlitePrefStore::FileIn(BenchFolder().string()));
    // Writes keys 0 to 199, so both keys read below exist. This filling is not timed.
    for (int i = 0; i < 200; ++i) store.SetInt("QuillmoorKey" + std::to_string(i), i);
    int i = 0;
    for (auto _ : state) {
        // Odd passes read key 17 and even ones key 150, so successive reads never ask for the same
        // key.
        benchmark::DoNotOptimize(store.GetInt(i % 2 ? "QuillmoorKey17" : "QuillmoorKey150"));
        ++i;
    }
    fs::remove_all(BenchFolder());
}
BENCHMARK(BM_PrefRead);

void BM_PrefDurableWrite(benchmark::State& state) {
    fs::remove_all(BenchFolder());
    SqlitePrefStore store(SqlitePrefStore::FileIn(BenchFolder().string()));
    int i = 0;
    // The value goes up by one each pass, so no write repeats the value already stored.
    for (auto _ : state) store.SetInt("QuillmoorCash", i++);
    fs::remove_all(BenchFolder());
}
BENCHMARK(BM_PrefDurableWrite)->Repetitions(5)->ReportAggregatesOnly(true);

// Adds nothing to Component; it is there because sequences are started on a component.
struct Holder : Component {};

// Never finishes, so the number of running sequences stays constant while frames are timed. The
// counter is held by reference and must outlive every resumption. At 60 frames a second the wait
// spans about 15 frames, then the second increment is followed by a single frame's pause.
Sequence Blink(int& counter) {
    for (;;) {
        ++counter;
        co_await Wait(0.25f);
        ++counter;
        co_await NextFrame();
    }
}

void BM_TenThousandSequencesPerFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    engine.scenes().Register("B", [](Scene&) {});
    Scene* scene = engine.scenes().LoadScene("B");
    int counter = 0;
    const int n = static_cast<int>(state.range(0));
    // Ten sequences per object: the argument 10000 gives 1,000 objects. An argument that is not a
    // multiple of ten is rounded down.
    for (int i = 0; i < n / 10; ++i) {
        auto* h = scene->Create("h")->AddComponent<Holder>();
        for (int k = 0; k < 10; ++k) h->StartSequence(Blink(counter));
    }
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["sequences"] = static_cast<double>(engine.sequences().Count());
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TenThousandSequencesPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The game binary: flags, wiring, and the one place where scenes are registered.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/input/Input.h>
#include <engine/prefs/SqlitePrefStore.h>
#include <engine/render/QualitySettings.h>
#include <engine/input/InputTape.h>
#include <engine/ui/InputFeed.h>
#include <engine/ui/UISystem.h>
#include <game/mission/MissionReplay.h>
#include <game/models/IconLibrary.h>
#include <game/scenes/GalleryScene.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/GameScenes.h>
#include <game/scenes/MainMenuScene.h>
#include <game/scenes/MapScene.h>
#include <game/scenes/StartUpScene.h>
#include <platform/StandInPlatform.h>

#include "DemoScene.h"
#include "Options.h"
#include "PlatformLoop.h"
#include "ProfileStore.h"
#include "ScratchProfile.h"

namespace {

using namespace qm;

// Marks the boot scene as alive; the game's own scenes replace it as they arrive.
class BootMarker : public Component {
public:
    void Start() override { Log::Info("boot scene started"); }
};

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Boot", [](Scene& s) { s.Create("Boot")->AddComponent<BootMarker>(); });
    scenes.Register("ui-demo", [](Scene& s) { app::BuildDemoScene(s); });
    GalleryScene::Register(scenes);
}

// A profile folder named on the command line must be usable: a mistyped or read-only folder
// is an error, never a silent fall-back to the home profile or to memory.
bool UsableFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        why = ec ? ec.message() : "not a folder";
        return false;
    }
    const std::string probe = (std::filesystem::path(folder) / ".quillmoor-probe").string();
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(f);
    std::filesystem::remove(probe, ec);
    return true;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Where the run begins: the whole game at its start-up scene, the menu, a mission, or a
// demo or tool scene by name.
bool StartScene(SceneManager& scenes, const GameBoot& boot, const app::Options& opt) {
    if (MissionReplay* replay = MissionReplay::Current(); replay && !opt.replay.empty()) {
        return boot.ok() && GameScenes::StartMission(scenes, replay->tapeMode(), replay->tapeLevel());
    }
    const bool game = opt.mission || opt.scene.empty() || SameName(opt.scene, StartUpScene::kName) ||
                      SameName(opt.scene, MainMenuScene::kName);
    if (game && !boot.ok()) return false;
    if (opt.mission) return GameScenes::StartMission(scenes, opt.mission->first, opt.mission->second);
    if (opt.scene.empty() || SameName(opt.scene, StartUpScene::kName)) return GameScenes::StartGame(scenes);
    if (SameName(opt.scene, MainMenuScene::kName)) return GameScenes::OpenMenu(scenes);
    return scenes.LoadSceneAsync(opt.scene) != nullptr;
}

// A replay file, read and checked before anything else starts: a damaged one is refused with
// the reason. Takes its screen size into opt, since pointer positions depend on it.
std::optional<InputTape> ReadReplay(app::Options& opt) {
    std::string error;
    auto tape = InputTape::Load(opt.replay, error);
    if (!tape) {
        std::fprintf(stderr, "quillmoor: the replay cannot be played: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::string screen = tape->Info("screen");
    int w = 0, h = 0;
    if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
        opt.width = w;
        opt.height = h;
    }
    return tape;
}

int RunGame(const app::Options& given) {
    app::Options opt = given;
    std::optional<InputTape> tape;
    if (!opt.replay.empty() && !(tape = ReadReplay(opt))) return 2;
    if (std::string why; !opt.profileDir.empty() && !UsableFolder(opt.profileDir, why)) {
        std::fprintf(stderr, "quillmoor: the profile folder '%s' cannot be used: %s\n", opt.profileDir.c_str(), why.c_str());
        return 2;
    }
    Engine engine;
    const std::string folder = opt.profileDir.empty() ? SqlitePrefStore::DefaultFolder("quillmoor") : opt.profileDir;
    const app::ProfileStore opened = app::OpenProfileStore(folder);
    SqlitePrefStore* store = opened.file.get();
    std::shared_ptr<PrefStore> profile = opened.store;
    // A mission started from the command line plays on a scratch copy unless asked to keep it.
    if ((opt.mission && !opt.writeProfile) || tape) profile = std::make_shared<app::ScratchProfile>(opened.store);
    PlayerPrefs::Install(profile);
    IconLibrary::SetCacheFolder(folder + "/cache/icons");
    IconLibrary::Prepare(); // drawn once, read from the cache on later starts

    Random::InitState(opt.seedGiven ? opt.seed
                                    : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    RegisterScenes(engine.scenes());
    // The phone's services (on the desktop, the stand-ins), then the game scenes and the
    // lasting services (the controller reads the catalogue and starts the analytics).
    PlatformSettings settings;
    settings.eventLog.collectionEnabled = false; // as an SDK set to wait: the player's consent turns it on
    std::string error;
    if (auto app = AppSettings::ReadFile(QM_SOURCE_DIR "/content/app-settings.json", &error)) settings.app = std::move(*app);
    else Log::Warning("app settings: " + error + "; using the built-in ones");
    // The values the remote settings stand-in serves, as a server would.
    settings.remoteConfig.valuesFile = QM_SOURCE_DIR "/content/remote-config.json";
    StandInPlatform platform(folder, std::move(settings));
    platform.Attach(engine);
    // The player hears once when progress stops reaching the disk; the link ends with the platform.
    store->OnSaveProblem([&platform](SqlitePrefStore::SaveProblem problem, const std::string&) {
        platform.toasts().Show(problem == SqlitePrefStore::SaveProblem::DiskFull
                                   ? "Storage is full: progress cannot be saved right now"
                                   : "Progress cannot be saved right now",
                               ToastLength::Long);
    });
    struct Unlink {
        SqlitePrefStore& store;
        ~Unlink() { store.OnSaveProblem(nullptr); }
    } unlink{*store};
    GameBoot boot(engine, {folder, QM_SOURCE_DIR "/content", QM_GENERATED_CONTENT_DIR "/sounds"});
    // Adverts are drawn in a window; headless runs, and screenshots that ask for none, let
    // the ad networks time them unseen.
    if (!opt.headless && (opt.screenshot.empty() || !opt.showAd.empty())) boot.DrawAds();
    if (opt.quality >= 0) QualitySettings::SetQualityLevel(opt.quality); // this run only; the profile keeps its own
    // Every outside input passes the feed; the replay service records each mission from it.
    InputFeed* feed = engine.Own<InputFeed>();
    MissionReplay* replay = engine.Own<MissionReplay>(*feed, folder + "/replays");
    replay->SetAutoSave(opt.record);
    if (tape) {
        if (!replay->Prepare(std::move(*tape), error)) {
            std::fprintf(stderr, "quillmoor: the replay cannot be played: %s\n", error.c_str());
            return 2;
        }
        feed->HoldOutsideInput(true); // the tape drives the run, not the window
    }
    if (!StartScene(engine.scenes(), boot, opt)) return 2;
    return app::RunPlatformLoop(engine, opt);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = qm::app::ParseOptions(args, error);
    if (!opt) {
        if (!error.empty()) std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        std::fputs(qm::app::Usage(), stderr);
        return error.empty() ? 0 : 2;
    }
    if (opt->verbose) qm::Log::SetConsoleDetail(true);
    return RunGame(*opt);
}

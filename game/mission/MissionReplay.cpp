/*
 * Records a mission's input together with the state it started from, and judges a playback by
 * comparing kills and result. Prepare checks a tape and keeps it; MissionBuilding then either
 * takes it up, restoring seed, clock and setup, or draws a new seed and starts recording. EndFrame
 * watches for the end and hands over to FinishReplay or FinishRecording. MissionBuilding empties
 * mission_, so the new controller has to be known before the next EndFrame, or the recording is
 * dropped.
 */
#include "MissionReplay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/render/Screen.h>
#include <engine/ui/InputFeed.h>
#include <game/data/Controller.h>

namespace qm {
namespace {

MissionReplay* g_replay = nullptr;
constexpr const char* kKind = "quillmoor mission";
// Kills compare this closely: the same inputs on the same build give the same numbers, so
// anything past rounding is a replay that went another way.
constexpr float kTimeTolerance = 1e-4f, kDistanceTolerance = 1e-3f;

// Seventeen significant digits bring a double back exactly, as nine do for the float overload
// below, so a restored clock equals the recorded one.
std::string Text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}
std::string Text(float v) {
    char b[24];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

// The whole text must be one finite number: "12x", " 5" and an empty text fail. A failed call may
// still have written out ("12x" leaves 12), so the result has to be tested before out is used.
template <typename T> bool Number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if constexpr (std::is_floating_point_v<T>) {
        if (ec == std::errc() && !std::isfinite(out)) return false;
    }
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

const char* PartName(BodyPart p) {
    switch (p) {
    case BodyPart::Head: return "head";
    case BodyPart::Lungs: return "lungs";
    case BodyPart::Leg: return "leg";
    default: return "body";
    }
}

std::string Describe(const GameController::Kill& k) {
    char b[96];
    std::snprintf(b, sizeof b, "%s at %.2f s from %.1f m", PartName(k.part), static_cast<double>(k.time), static_cast<double>(k.distance));
    return b;
}

std::string Result(const GameController& gc) { return gc.IsEndShown() ? (gc.IsGameWin ? "won" : "lost") : "unfinished"; }

} // namespace

MissionReplay::MissionReplay(InputFeed& feed, std::string folder) : feed_(feed), folder_(std::move(folder)), previous_(g_replay) {
    g_replay = this;
}

// Replays nest: the newest is current, and destroying it brings back the one before. Destroying
// one that is not current leaves the current one in place.
MissionReplay::~MissionReplay() {
    if (g_replay == this) g_replay = previous_;
}

MissionReplay* MissionReplay::Current() { return g_replay; }

// Nothing is stored until every check has passed, so a refused tape leaves an earlier prepared one
// and its verdict as they were.
bool MissionReplay::Prepare(InputTape tape, std::string& error) {
    if (tape.Info("kind") != kKind) {
        error = "not a mission replay of this game";
        return false;
    }
    std::uint64_t seed = 0;
    int mode = 0, level = 0;
    if (!Number(tape.Info("mode"), mode) || !Number(tape.Info("level"), level) || mode < 0 || level < 0) {
        error = "the replay names no mission";
        return false;
    }
    if (!Number(tape.Info("seed"), seed)) {
        error = "the replay has no seed";
        return false;
    }
    // These locals serve only the check; MissionBuilding reads the same entries again. Limits are
    // inclusive, so an accumulator of 1 and a time scale of 100 pass.
    double t = 0, ut = 0, ft = 0, lt = 0, acc = 0;
    float scale = 0;
    long long frames = 0;
    if (!Number(tape.Info("time"), t) || !Number(tape.Info("unscaledTime"), ut) || !Number(tape.Info("fixedTime"), ft) ||
        !Number(tape.Info("levelLoadTime"), lt) || !Number(tape.Info("fixedAccumulator"), acc) ||
        !Number(tape.Info("timeScale"), scale) || !Number(tape.Info("frameCount"), frames) || t < 0 || ut < 0 || ft < 0 ||
        lt < 0 || acc < 0 || acc > 1 || scale < 0 || scale > 100 || frames < 0) {
        error = "the replay's clock is missing or out of range";
        return false;
    }
    if (tape.Info("result").empty()) {
        error = "the replay has no result to compare with";
        return false;
    }
    tapeMode_ = mode;
    tapeLevel_ = level;
    prepared_ = std::move(tape);
    replayDone_ = replayMatched_ = false;
    verdict_.clear();
    return true;
}

void MissionReplay::MissionBuilding(int mode, int level) {
    // Forgets the previous mission's controller, so that EndFrame cannot take its end for the end
    // of the new one.
    mission_ = {};
    Engine& engine = Engine::Current();
    FrameClock& clock = engine.clock();
    Controller* c = Controller::Instance();
    if (prepared_) {
        InputTape tape = std::move(*prepared_);
        // A prepared tape serves one mission; when that mission is built again, the replaying_
        // test further down applies instead.
        prepared_.reset();
        // A mismatch is only logged. The playback still runs, and the comparison at its end tells
        // whether it went the same way.
        if (mode != tapeMode_ || level != tapeLevel_) {
            Log::Warning("replay: the mission built is " + std::to_string(mode) + ":" + std::to_string(level) +
                         ", the replay is of " + std::to_string(tapeMode_) + ":" + std::to_string(tapeLevel_));
        }
        std::uint64_t seed = 0;
        Number(tape.Info("seed"), seed);
        Random::InitState(seed);
        // Prepare checked every value; the clock is taken up as the recording found it.
        Number(tape.Info("time"), clock.time);
        Number(tape.Info("unscaledTime"), clock.unscaledTime);
        // The tape has no entry for this clock, so it takes the unscaled time.
        clock.realtimeSinceStartup = clock.unscaledTime;
        Number(tape.Info("fixedTime"), clock.fixedTime);
        Number(tape.Info("levelLoadTime"), clock.levelLoadTime);
        Number(tape.Info("timeScale"), clock.timeScale);
        long long frames = 0;
        Number(tape.Info("frameCount"), frames);
        clock.frameCount = frames;
        double acc = 0;
        Number(tape.Info("fixedAccumulator"), acc);
        engine.SetFixedAccumulator(acc);
        if (c) {
            // Starts from the present setup, so a number that is absent or unreadable keeps its
            // present value. The two flags differ: anything but "1", even a missing entry, makes
            // them false.
            Controller::MissionSetup s = c->CurrentMissionSetup();
            int v = 0;
            if (Number(tape.Info("weapon"), v)) s.weapon = v;
            if (Number(tape.Info("weaponUpgrade"), v)) s.weaponUpgrade = v;
            if (Number(tape.Info("zoomlvl"), v)) s.zoomlvl = v;
            if (Number(tape.Info("damagelvl"), v)) s.damagelvl = v;
            s.tutorialSeen = tape.Info("tutorialSeen") == "1";
            s.leftHanded = tape.Info("leftHanded") == "1";
            c->ApplyMissionSetup(s);
        }
        // The recording branch resets the input as well, so both begin from the same state.
        if (Input::Exists()) Input::Get().Reset();
        // The feed may still be recording an unfinished mission; that recording is given up for
        // the playback.
        if (feed_.recording()) feed_.StopRecording();
        Log::Info("replay: playing " + std::to_string(tape.frames.size()) + " frames of mission " + std::to_string(mode) + ":" +
                  std::to_string(level));
        feed_.StartPlayback(std::move(tape));
        replaying_ = true;
        recordingMission_ = false;
        return;
    }
    if (replaying_) return; // a replay's mission loading again (its restart) is not recorded
    // Each mission starts from a seed of its own, drawn from the run's randomness, so a run
    // started with --seed records the same seeds again.
    const std::uint64_t seed = Random::Next();
    // Restarting the random numbers at the seed that goes into the header lets a playback draw the
    // same ones.
    Random::InitState(seed);
    if (Input::Exists()) Input::Get().Reset();
    header_ = InputTape{};
    auto& info = header_.info;
    info["kind"] = kKind;
    info["mode"] = std::to_string(mode);
    info["level"] = std::to_string(level);
    info["seed"] = std::to_string(seed);
    // The clock is written before the mission's first recorded frame, under the names Prepare
    // requires; a name changed here must change there and in the playback branch too.
    info["time"] = Text(clock.time);
    info["unscaledTime"] = Text(clock.unscaledTime);
    info["fixedTime"] = Text(clock.fixedTime);
    info["levelLoadTime"] = Text(clock.levelLoadTime);
    info["timeScale"] = Text(clock.timeScale);
    info["frameCount"] = std::to_string(clock.frameCount);
    info["fixedAccumulator"] = Text(engine.fixedAccumulator());
    info["screen"] = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    if (c) {
        const Controller::MissionSetup s = c->CurrentMissionSetup();
        info["weapon"] = std::to_string(s.weapon);
        info["weaponUpgrade"] = std::to_string(s.weaponUpgrade);
        info["zoomlvl"] = std::to_string(s.zoomlvl);
        info["damagelvl"] = std::to_string(s.damagelvl);
        info["tutorialSeen"] = s.tutorialSeen ? "1" : "0";
        info["leftHanded"] = s.leftHanded ? "1" : "0";
    }
    feed_.StartRecording();
    recordingMission_ = true;
}

// Writes time, part number and distance for each kill, with semicolons between kills, such as
// "12.5,0,80;20,2,95.5". No kills give an empty text, which KillsOf reads back as an empty list.
std::string MissionReplay::KillsText(const std::vector<GameController::Kill>& kills) {
    std::string out;
    for (const auto& k : kills) {
        if (!out.empty()) out += ';';
        out += Text(k.time) + "," + std::to_string(static_cast<int>(k.part)) + "," + Text(k.distance);
    }
    return out;
}

std::vector<GameController::Kill> MissionReplay::KillsOf(const InputTape& tape) {
    std::vector<GameController::Kill> out;
    const std::string text = tape.Info("kills");
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // The first and last comma cut out three fields. With one comma a equals b and the item is
        // refused; with three, as in "1,2,3,4", the middle "2,3" is no number and fails too.
        const auto a = item.find(','), b = item.rfind(',');
        GameController::Kill k;
        int part = 0;
        if (a == std::string_view::npos || a == b || !Number(item.substr(0, a), k.time) ||
            !Number(item.substr(a + 1, b - a - 1), part) || !Number(item.substr(b + 1), k.distance) || part < 0 || part > 3) {
            return {}; // a damaged list compares as no kills at all, never as a partial one
        }
        k.part = static_cast<BodyPart>(part);
        out.push_back(k);
    }
    return out;
}

// The recording stays in last_ after saving, so a second call writes a second file. An empty path
// means failure, with the reason in error.
std::string MissionReplay::SaveLast(std::string& error) {
    if (!last_) {
        error = "no mission has been played to its end yet";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string stem = "mission-" + last_->Info("mode") + "-" + last_->Info("level") + "-" + last_->Info("seed");
    std::string path = (std::filesystem::path(folder_) / (stem + kExtension)).string();
    // Never over another replay: the same mission from the same seed played twice keeps both.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        // Counting starts at 2, so the names run stem, stem-2, stem-3 until one is free.
        path = (std::filesystem::path(folder_) / (stem + "-" + std::to_string(n) + kExtension)).string();
    }
    if (!last_->Save(path, error)) return {};
    ++saved_;
    lastSaved_ = true;
    return path;
}

void MissionReplay::FinishRecording(GameController& gc) {
    InputTape tape = feed_.StopRecording();
    // The frames come from the feed and the starting state from the header, which is moved out
    // here; MissionBuilding makes a fresh one for the next recording.
    tape.info = std::move(header_.info);
    tape.info["result"] = Result(gc);
    tape.info["kills"] = KillsText(gc.kills);
    recordingMission_ = false;
    last_ = std::move(tape);
    lastSaved_ = false;
    // Without automatic saving the tape waits in last_ for SaveLast until the next finished
    // recording replaces it.
    if (!autoSave_) return;
    std::string error;
    const std::string path = SaveLast(error);
    if (path.empty()) Log::Warning("replay: the mission's replay was not saved: " + error);
    else Log::Info("replay saved to " + path);
}

void MissionReplay::FinishReplay() {
    replaying_ = false;
    replayDone_ = true;
    const InputTape& tape = feed_.tape();
    // Kills and result are copied out of the feed's tape before StopPlayback ends the playback
    // below.
    const std::vector<GameController::Kill> want = KillsOf(tape);
    const std::string wantResult = tape.Info("result");
    GameController* gc = mission_.get();
    // A controller that is gone counts as no kills and an unfinished mission, so the comparison
    // still gives a verdict.
    const std::vector<GameController::Kill> got = gc ? gc->kills : std::vector<GameController::Kill>{};
    const std::string gotResult = gc ? Result(*gc) : "unfinished";
    std::string diff;
    // Runs over the longer list and stops at the first difference, since later kills tend to
    // follow from it. With three kills recorded and two made, i = 2 reports that kill 3 did not
    // happen.
    for (std::size_t i = 0; i < std::max(want.size(), got.size()) && diff.empty(); ++i) {
        if (i >= got.size()) diff = "kill " + std::to_string(i + 1) + " (" + Describe(want[i]) + ") did not happen";
        else if (i >= want.size()) diff = "kill " + std::to_string(i + 1) + " (" + Describe(got[i]) + ") was not in the recording";
        else if (want[i].part != got[i].part || std::fabs(want[i].time - got[i].time) > kTimeTolerance ||
                 std::fabs(want[i].distance - got[i].distance) > kDistanceTolerance) {
            diff = "kill " + std::to_string(i + 1) + " was " + Describe(got[i]) + ", recorded " + Describe(want[i]);
        }
    }
    // The result is compared only when all kills agree, so a kill that went differently is named
    // first.
    if (diff.empty() && gotResult != wantResult) diff = "the mission was " + gotResult + ", recorded " + wantResult;
    replayMatched_ = diff.empty();
    verdict_ = replayMatched_ ? "replay matches the recording: " + gotResult + ", " + std::to_string(got.size()) +
                                    (got.size() == 1 ? " kill" : " kills")
                              : "replay differs from the recording: " + diff;
    if (replayMatched_) Log::Info(verdict_);
    else Log::Warning(verdict_);
    feed_.StopPlayback();
}

void MissionReplay::EndFrame() {
    if (replaying_) {
        // A replay ends when its tape runs out, not when the mission shows its end. The recording
        // stopped in the frame that showed the end, so the same play has reached it by then.
        if (feed_.playbackDone()) FinishReplay();
        return;
    }
    if (!recordingMission_) return;
    GameController* gc = mission_.get();
    if (!gc) { // the mission was left before its end (or never built): nothing to keep
        feed_.StopRecording();
        recordingMission_ = false;
        return;
    }
    // FinishRecording clears recordingMission_, so the end screen staying up does not finish the
    // same mission twice.
    if (gc->IsEndShown()) FinishRecording(*gc);
}

} // namespace qm

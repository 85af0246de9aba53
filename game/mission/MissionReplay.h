#pragma once
// Replays of missions. Every mission is recorded as it is played: the seed it starts from,
// the clock and the profile values it reads, then every outside input frame by frame (the
// input feed's tape), and at its end the result and every kill. A finished mission's tape can
// be saved into the profile's replay folder (always, with autosave), and a saved tape played:
// the mission it names is loaded, and when the scene is built the replay takes up the same
// seed, clock and setup and drives the frames from the tape. At the tape's end the mission's
// kills are compared with the recorded ones.
//
// The game's one replay service, made by app/ (or a test) after the input feed; the mission
// scene builder tells it when a mission is being built.

#include <optional>
#include <string>
#include <vector>

#include <engine/core/System.h>
#include <engine/input/InputTape.h>

#include "GameController.h"

namespace qm {

class InputFeed;

class MissionReplay : public System {
public:
    /// The file name ending of saved replays.
    static constexpr const char* kExtension = ".qmreplay";

    /// feed: the run's input feed; folder: where saved replays go (the profile's replay folder).
    MissionReplay(InputFeed& feed, std::string folder);
    ~MissionReplay() override;
    MissionReplay(const MissionReplay&) = delete;
    MissionReplay& operator=(const MissionReplay&) = delete;

    /// The service, or nullptr.
    static MissionReplay* Current();

    /// Saves every finished mission's tape (--record).
    void SetAutoSave(bool on) { autoSave_ = on; }
    /// Readies a tape to be played by the next mission built; false, with error, when it is
    /// not a mission replay of this game. The caller then starts the mission it names.
    bool Prepare(InputTape tape, std::string& error);
    /// The mode and level of the tape prepared (or being played).
    int tapeMode() const { return tapeMode_; }
    int tapeLevel() const { return tapeLevel_; }

    /// Called by the mission scene builder before anything of the mission is made: seeds the
    /// game's randomness and, when a tape is prepared, takes up its clock, setup and inputs;
    /// otherwise starts recording.
    void MissionBuilding(int mode, int level);
    /// Called by the mission scene builder once the mission's controller exists: the one
    /// whose end the recording (or the replay) waits for.
    void MissionBuilt(GameController& gc) { mission_ = Ref<GameController>(&gc); }

    /// The tape of the last finished mission, complete with its result; nullptr before one.
    const InputTape* LastTape() const { return last_ ? &*last_ : nullptr; }
    /// Saves the last finished mission's tape into the folder; the path, or empty with error.
    std::string SaveLast(std::string& error);
    /// The last finished mission's tape is saved already (by --record or a tap).
    bool LastSaved() const { return lastSaved_; }

    /// A replay has played its tape to the end.
    bool replayDone() const { return replayDone_; }
    /// After replayDone: the mission ended as recorded, kill for kill.
    bool replayMatched() const { return replayMatched_; }
    /// After replayDone: one line saying how the replay compared.
    const std::string& verdict() const { return verdict_; }

    /// The kills of a tape's result (empty for an unfinished one).
    static std::vector<GameController::Kill> KillsOf(const InputTape& tape);
    /// The kills as the tape writes them.
    static std::string KillsText(const std::vector<GameController::Kill>& kills);

    /// Ends a recording when the mission's end panel is up; compares a finished replay.
    void EndFrame() override;

private:
    void FinishRecording(GameController& gc);
    void FinishReplay();

    InputFeed& feed_;
    std::string folder_;
    bool autoSave_ = false;
    std::optional<InputTape> prepared_;
    int tapeMode_ = 0, tapeLevel_ = 0;
    bool replaying_ = false;
    bool replayDone_ = false;
    bool replayMatched_ = false;
    std::string verdict_;
    bool recordingMission_ = false;
    InputTape header_; // the info of the mission being recorded
    Ref<GameController> mission_;
    std::optional<InputTape> last_;
    int saved_ = 0;
    bool lastSaved_ = false;
    MissionReplay* previous_ = nullptr;
};

} // namespace qm

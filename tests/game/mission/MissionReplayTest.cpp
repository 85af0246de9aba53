// What a replay file must carry before it is played: a hostile or damaged tape is refused
// with the reason, and a kill list that does not read whole compares as no kills.
#include <engine/ui/InputFeed.h>
#include <game/mission/MissionReplay.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Holds a replay on an input feed owned by the engine, and a tape that is complete, for the tests
// to damage one entry at a time.
class MissionReplayTest : public GameWorld {
protected:
    MissionReplayTest() : feed(*engine.Own<InputFeed>()), replay(feed, QM_BINARY_DIR "/test-profiles/replay-unit") {}

    // Each refusal test changes one entry of this tape, so the refusal can only come from that
    // entry.
    static InputTape Whole() {
        InputTape t;
        t.info = {{"kind", "quillmoor mission"}, {"mode", "0"}, {"level", "3"}, {"seed", "42"}, {"time", "12.5"},
                  {"unscaledTime", "12.5"}, {"fixedTime", "12.48"}, {"levelLoadTime", "3"}, {"fixedAccumulator", "0.02"},
                  {"timeScale", "1"}, {"frameCount", "750"}, {"result", "won"}, {"kills", "4.25,3,48.5"}};
        t.frames.push_back({1.f / 60.f, {}});
        return t;
    }

    // Declared before replay because members are initialised in this order and replay is
    // constructed with the feed.
    InputFeed& feed;
    MissionReplay replay;
};

TEST_F(MissionReplayTest, OnlyAWholeMissionTapeIsReadiedToPlay) {
    struct Case {
        const char* key;
        const char* value; // nullptr: the entry is taken out
        const char* reason;
    };
    // Numbers must read whole and make sense: "12x" fails for its trailing letter, "nan" is no
    // time, and 1e99 is beyond any frame count. The reason is a fragment looked for in the error
    // text.
    const Case cases[] = {
        {"kind", "something else", "not a mission replay"},
        {"level", "-1", "names no mission"},
        {"mode", "zero", "names no mission"},
        {"seed", nullptr, "no seed"},
        {"seed", "12x", "no seed"},
        {"time", "nan", "clock"},
        {"fixedAccumulator", "5", "clock"},
        {"timeScale", "-1", "clock"},
        {"frameCount", "1e99", "clock"},
        {"result", nullptr, "no result"},
    };
    for (const Case& c : cases) {
        InputTape t = Whole();
        if (c.value) t.info[c.key] = c.value;
        else t.info.erase(c.key);
        std::string error;
        EXPECT_FALSE(replay.Prepare(std::move(t), error)) << c.key;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.key << ": " << error;
    }
    std::string error;
    // The same replay object has just refused every damaged tape, so a refusal must not stop a
    // good one from being readied.
    ASSERT_TRUE(replay.Prepare(Whole(), error)) << error;
    EXPECT_EQ(replay.tapeMode(), 0);
    EXPECT_EQ(replay.tapeLevel(), 3);
}

TEST_F(MissionReplayTest, KillsReadBackExactlyOrNotAtAll) {
    // 61.0333 has no exact binary form, so the text must carry enough digits to give back the
    // identical float; the comparisons below allow no tolerance.
    const std::vector<GameController::Kill> kills = {{4.25f, BodyPart::Lungs, 48.5f}, {61.0333f, BodyPart::Head, 112.25f}};
    InputTape t = Whole();
    t.info["kills"] = MissionReplay::KillsText(kills);
    const auto back = MissionReplay::KillsOf(t);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].part, kills[i].part);
        EXPECT_EQ(back[i].time, kills[i].time);
        EXPECT_EQ(back[i].distance, kills[i].distance);
    }
    // A missing field, an unknown part, a broken second kill, a field too many and empty fields.
    // The third begins with a good kill, yet the whole list must come back empty.
    for (const char* damaged : {"4.25,3", "4.25,9,48.5", "4.25,3,48.5;x", "4.25,3,48.5,1", ",,"}) {
        t.info["kills"] = damaged;
        EXPECT_TRUE(MissionReplay::KillsOf(t).empty()) << damaged;
    }
    std::string error;
    // No mission has been played here, so saving returns an empty result and the error says why.
    EXPECT_TRUE(replay.SaveLast(error).empty());
    EXPECT_NE(error.find("no mission"), std::string::npos);
}

} // namespace
} // namespace qm::test

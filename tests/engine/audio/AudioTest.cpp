// Playback state on the null device, which moves sources along with time.
#include <cstdint>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

// A 440 Hz sine with an amplitude of 0.5. One 60 Hz frame holds about seven cycles of it, so the
// peak of a frame is close to 0.5 times the volume, which is what the tests compare against.
std::shared_ptr<AudioClip> Tone(float seconds) {
    return AudioClip::Synthesize("tone", seconds, 48000, [](float t) { return 0.5f * std::sin(6.2831853f * 440.f * t); });
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto dev = std::make_unique<NullAudioDevice>();
        // The plain pointer has to be taken before the move, which leaves dev empty. The device
        // then belongs to the mixer, and the mixer to the engine.
        device = dev.get();
        mixer = engine.Own<AudioSystem>(std::move(dev));
        engine.scenes().Register("A", [](Scene&) {});
        scene = engine.scenes().LoadScene("A");
        source = scene->Create("Speaker")->AddComponent<AudioSource>();
    }
    Engine engine;
    // These four are borrowed: the engine owns what they point to, so they are valid only while it
    // lives.
    NullAudioDevice* device = nullptr;
    AudioSystem* mixer = nullptr;
    Scene* scene = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, MutedSourceIsSilentButPlaysOnAndEnds) {
    source->SetClip(Tone(1.f));
    source->mute = true;
    source->Play();
    // Thirty frames are half a second. The position must advance while muted, so that unmuting
    // joins the sound where it would have been.
    engine.RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->lastPeak(), 0.f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->mute = false;
    engine.RunFrames(2);
    EXPECT_NEAR(device->lastPeak(), 0.5f, 0.01f);
    // With these, 72 frames or 1.2 s have passed, more than the 1 s clip. The muted half second
    // counts towards its end.
    engine.RunFrames(40);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->lastPeak(), 0.f);
}

TEST_F(AudioTest, LoopOneShotsStopVolumeAndPitch) {
    source->SetClip(Tone(0.25f));
    source->loop = true;
    source->SetVolume(2.f); // clamped
    EXPECT_EQ(source->volume(), 1.f);
    source->Play();
    // One second is four rounds of the 0.25 s clip, so only looping explains that it still plays.
    engine.RunFrames(60);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The peak is the tone's 0.5 times the shot's 0.5, at a source volume of 1. A one-shot also
    // makes isPlaying true, although the source's own clip was stopped.
    source->PlayOneShot(Tone(0.1f), 0.5f);
    engine.RunFrames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(device->lastPeak(), 0.25f, 0.01f);
    // Twelve frames are 0.2 s, past the end of the 0.1 s shot. The loop flag is still set here and
    // must not repeat a one-shot.
    engine.RunFrames(10);
    EXPECT_FALSE(source->isPlaying());

    source->loop = false;
    source->SetPitch(2.f);
    source->Play(); // 0.25 s at double speed
    // Nine frames are 0.15 s: longer than the 0.125 s the clip takes at pitch 2, shorter than the
    // 0.25 s it takes at pitch 1.
    engine.RunFrames(9);
    EXPECT_FALSE(source->isPlaying());

    // Game time paused: sound goes on in real time.
    Time::SetTimeScale(0.f);
    source->SetPitch(1.f);
    source->Play();
    // A third of a second is enough for the 0.25 s clip, provided the mixer does not follow the
    // stopped game clock.
    engine.RunFrames(20);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is global state, so it is put back before another test runs.
    Time::SetTimeScale(1.f);
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakeStarts) {
    auto* o = scene->Create("Music");
    // The object is switched off before the source is added, so playback cannot begin before there
    // is a clip. Activation is then what starts it, without a call to Play.
    o->SetActive(false);
    auto* music = o->AddComponent<AudioSource>();
    music->SetClip(Tone(1.f));
    EXPECT_FALSE(music->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST(AudioClipTest, ReadsWavFormatsAndRefusesBrokenFiles) {
    // A 16-bit stereo WAV of four frames.
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0,
                                      'd', 'a', 't', 'a', 16, 0, 0, 0};
    // The values are interleaved left and right, so the second pair is frame 1. Reading divides by
    // 32768: 16384 gives 0.5 and -32768 gives exactly -1.
    const std::int16_t samples[8] = {0, 0, 16384, -16384, 32767, -32768, 0, 0};
    for (std::int16_t s : samples) {
        // WAV stores samples low byte first: 16384 is 0x4000 and goes in as 0x00, 0x40.
        wav.push_back(static_cast<unsigned char>(s & 0xFF));
        wav.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
    }
    auto clip = AudioClip::FromWAV(wav, "test");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 1), -1.f);
    // Kept sample for sample at 16 bits: no copy in another format.
    EXPECT_EQ(clip->data(), std::vector<std::int16_t>(std::begin(samples), std::end(samples)));

    LogCapture log;
    auto truncated = wav;
    truncated[40] = 0xFF; // data chunk claims more than there is
    EXPECT_EQ(AudioClip::FromWAV(truncated, "bad"), nullptr);
    EXPECT_EQ(AudioClip::FromWAV({'n', 'o', 'p', 'e'}, "junk"), nullptr);
    EXPECT_TRUE(log.Contains("not a usable WAV"));
}

TEST(AudioClipTest, AFileThatCannotBeReadIsALoggedSilentClip) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder, and a folder
    // left by an earlier run is removed first.
    const fs::path dir = fs::temp_directory_path() / ("qm-wav-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A directory with a sound's name: it exists, but has no bytes to read as a file.
    fs::create_directories(dir / "folder.wav");
    {
        // A header that promises a megabyte of samples, and ten bytes of them.
        std::ofstream f(dir / "truncated.wav", std::ios::binary);
        const unsigned char head[] = {'R', 'I', 'F', 'F', 0, 0, 0x10, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                      'd', 'a', 't', 'a', 0, 0, 0x10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        f.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    std::ofstream(dir / "empty.wav");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0) << "a pipe must not block the load";
    // The zero device never ends, so the loader cannot simply read until the end of the file.
    const std::string cases[] = {"/nonexistent/x.wav", (dir / "folder.wav").string(), "/dev/zero", "/dev/null",
                                 (dir / "pipe.wav").string(), (dir / "truncated.wav").string(), (dir / "empty.wav").string()};
    for (const std::string& path : cases) {
        // A capture for each path, so a message from an earlier path cannot satisfy the check.
        LogCapture log;
        std::shared_ptr<AudioClip> clip;
        EXPECT_NO_THROW(clip = AudioClip::LoadWAV(path)) << path;
        // Unlike FromWAV, which returns null for bad bytes, LoadWAV gives back an empty clip that
        // carries the path as its name, so callers can play the result without a check.
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->samples(), 0) << path;
        EXPECT_EQ(clip->name(), path);
        EXPECT_FALSE(log.Lines().empty()) << path << " is logged";
    }
    // A silent clip plays as nothing and ends at once.
    Engine engine;
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(AudioClip::LoadWAV((dir / "folder.wav").string()));
    s->SetClip(AudioClip::LoadWAV("/nonexistent/x.wav"));
    s->Play();
    engine.Frame(0.1);
    EXPECT_FALSE(s->isPlaying());
    fs::remove_all(dir);
}

// Two owners of one sound (the bank and a mission's rifle), even through two copies of the
// file, hold one decoded clip; once nobody holds it, a load decodes afresh.
TEST(AudioClipTest, AFileReadTwiceIsDecodedOnceAndShared) {
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                      'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0x40, 0, 0xC0};
    const std::string a = testing::TempDir() + "qm-shared-a.wav", b = testing::TempDir() + "qm-shared-b.wav";
    // Each temporary stream is closed at the end of its statement, so the bytes are on disk before
    // the first load.
    for (const std::string& path : {a, b}) std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    auto first = AudioClip::LoadWAV(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClip::LoadWAV(a), first);
    // A different path with the same content yields the same object, so sharing goes by what the
    // file holds and not by its name.
    EXPECT_EQ(AudioClip::LoadWAV(b), first);
    // This was the last owner. A new clip could land at the same address, so the next check reads
    // a sample instead of comparing pointers.
    first.reset();
    auto again = AudioClip::LoadWAV(b);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->Sample(1, 0), -0.5f);
    // This is the high byte of the last sample: 0xC000 reads as -0.5 and 0x4000 as 0.5.
    wav.back() = 0x40; // another sound: its own clip
    std::ofstream(a, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    auto other = AudioClip::LoadWAV(a);
    ASSERT_NE(other, nullptr);
    // The clip in again is still held, so the two addresses can be compared. Path a was loaded
    // before with the old content and must not return it.
    EXPECT_NE(other, again);
    EXPECT_FLOAT_EQ(other->Sample(1, 0), 0.5f);
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST(AudioClipTest, CodeMadeSamplesAreRoundedToSixteenBitsAndClamped) {
    auto clip = AudioClip::Create("made", 4, 1, 8000);
    ASSERT_TRUE(clip->SetData({0.5f, 2.f, -3.f, 1e-6f}));
    // Scaling is by 32768: 0.5 becomes 16384, 2 and -3 stop at the ends of the range, and 1e-6
    // comes to about 0.03 and rounds to 0.
    EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{16384, 32767, -32768, 0}));
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    // Full scale is stored as 32767, one step short of 1, hence the tolerance. The negative end is
    // exact.
    EXPECT_NEAR(clip->Sample(1, 0), 1.f, 1.f / 32768.f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), -1.f);
    // Two samples from offset 3 would need five places and the clip has four, so the write is
    // refused.
    EXPECT_FALSE(clip->SetData({0.f, 0.f}, 3)) << "past the end";
    auto tone = AudioClip::Synthesize("tone", 0.01f, 8000, [](float) { return 0.25f; });
    EXPECT_EQ(tone->data().front(), 8192);
}

} // namespace
} // namespace qm

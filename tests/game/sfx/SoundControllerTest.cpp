/*
 * Drives a SoundController through its own calls and checks which sources sound, how loud and with
 * which clip. The Sound tests run over a player built from constant-level clips, so the level
 * heard on a source tells which clip was picked. The last test loads the generated sound bank from
 * the build directory instead and looks at what the player holds on to. Between picks a test stops
 * the source, so that an earlier clip cannot account for the level measured next.
 */
#include "SoundFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>

namespace qm::test {
namespace {

class Sound : public SoundFixture {};

// Reads the active flags in list order, so a whole selection can be compared with one expected
// vector.
std::vector<bool> ActiveMusic(const SoundController& s) {
    std::vector<bool> out;
    for (const auto& m : s.Musics) out.push_back(m->activeSelf());
    return out;
}

TEST_F(Sound, PlayMusicKeepsOneTrackAndSilencesAllOutsideTheList) {
    struct Case {
        int index;
        std::vector<bool> active;
    };
    // With three tracks, 3 is one past the end and -1 one before the start; both must leave every
    // object inactive. The order matters: 3 follows track 0 and -1 follows track 2, so each also
    // shows that the previous track is switched off.
    const Case cases[] = {
        {1, {false, true, false}}, {0, {true, false, false}}, {3, {false, false, false}},
        {2, {false, false, true}}, {-1, {false, false, false}},
    };
    for (const Case& c : cases) {
        sound->PlayMusic(c.index);
        EXPECT_EQ(ActiveMusic(*sound), c.active) << "index " << c.index;
    }
    sound->PlayMusic(1);
    // The reference is taken while track 1 plays and read again after index 7, so the check covers
    // the source itself and not only the active flag of its object.
    AudioSource& track = *sound->Musics[1]->GetComponent<AudioSource>();
    EXPECT_TRUE(track.isPlaying());
    sound->PlayMusic(7);
    EXPECT_FALSE(track.isPlaying()); // nothing keeps playing after an index past the list
}

TEST_F(Sound, ClipListsWrapEveryIndexIntoTheList) {
    struct Case {
        int index, clip;
    };
    // The list has six clips: 7 mod 6 is 1, and negative indices count back from the end, so -1
    // gives 5 and -7 gives -1 and then 5. The % operator alone would leave -1 and -7 negative.
    const Case cases[] = {{0, 0}, {5, 5}, {7, 1}, {12, 0}, {-1, 5}, {-7, 5}, {-6, 0}};
    for (const Case& c : cases) {
        sound->soundSource->Stop();
        sound->Click(c.index);
        // Clip i has the level 0.1 * (i + 1), so Click(7) must be heard at 0.2, the level of clip
        // 1.
        EXPECT_FLOAT_EQ(Heard(*sound->soundSource), ClickLevel(c.clip)) << "Click(" << c.index << ")";
    }
    sound->soundSource->Stop();
    sound->Scope(6); // four scope clips: 6 is thermal on
    // 6 mod 4 is 2, so the third scope clip must answer.
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.52f);
    sound->soundSource->Stop();
    sound->Popup(3); // an empty list plays nothing rather than failing
    EXPECT_FALSE(sound->soundSource->isPlaying());
}

TEST_F(Sound, SettingsMuteTheirSourcesAndTheTensionLoopFollowsMusicAtOnce) {
    sound->SetMusic(false);
    sound->OnFinalAction(true);
    EXPECT_TRUE(sound->finalActionSource->isPlaying());
    // The loop runs at level 0 while music is off, so turning music on makes it audible without a
    // new start.
    EXPECT_FLOAT_EQ(Heard(*sound->finalActionSource), 0.f);
    sound->SetMusic(true);
    EXPECT_FLOAT_EQ(Heard(*sound->finalActionSource), 0.7f);
    const float at = sound->finalActionSource->time();
    sound->OnFinalAction(true); // a second alert does not restart the loop
    EXPECT_FLOAT_EQ(sound->finalActionSource->time(), at);
    sound->OnFinalAction(false);
    EXPECT_FALSE(sound->finalActionSource->isPlaying());

    sound->PlayMusic(0);
    sound->SetMusic(false);
    for (const auto& m : sound->Musics) EXPECT_TRUE(m->GetComponent<AudioSource>()->mute);
    EXPECT_FALSE(sound->soundSource->mute); // music leaves the effects alone

    sound->SetSoundEffect(false);
    EXPECT_TRUE(sound->soundSource->mute);
    EXPECT_TRUE(sound->soundSource2->mute);
    sound->Click(0);
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.f);
    sound->SetSoundEffect(true);
    EXPECT_FALSE(sound->soundSource2->mute);
}

TEST_F(Sound, TypingAndTheSecondSourceStartAndStop) {
    sound->TypingSound(true);
    EXPECT_FLOAT_EQ(Heard(*sound->typingSourcse), 0.6f);
    sound->TypingSound(false);
    EXPECT_FALSE(sound->typingSourcse->isPlaying());
    sound->PlaySound2(LevelClip(0.3f));
    EXPECT_TRUE(sound->soundSource2->isPlaying());
    sound->StopSound2();
    EXPECT_FALSE(sound->soundSource2->isPlaying());
}

TEST_F(Sound, OnePlayerSurvivesLoadsAndDuplicatesDestroyThemselves) {
    // The scene's builder adds a second SoundController, so loading A puts a newcomer beside the
    // player that already exists.
    engine.scenes().Register("A", [](Scene& s) { s.Create("Extra")->AddComponent<SoundController>(); });
    engine.scenes().LoadScene("A");
    engine.RunFrames(2);
    EXPECT_EQ(SoundController::Instance(), sound);
    EXPECT_EQ(GameObject::FindObjectsOfType<SoundController>().size(), 1u);

    // The profile reaches the player through the sound settings it is handed.
    Controller* c = &MakeController();
    c->sound = sound;
    c->SetMusic(false);
    c->SetSoundEffect(false);
    c->SetSettings();
    EXPECT_TRUE(sound->finalActionSource->mute);
    EXPECT_TRUE(sound->soundSource->mute);
}

// Runs on GameWorld because the Sound fixture already makes a player, and here it must come from
// Create with the loaded bank.
TEST_F(GameWorld, TheGeneratedSoundsFillEveryList) {
    const SoundBank bank = SoundBank::Load(QM_BINARY_DIR "/content/sounds");
    EXPECT_EQ(bank.Group("music").size(), 5u);
    EXPECT_EQ(bank.Group("click").size(), 6u);
    EXPECT_EQ(bank.Group("scope").size(), 4u);
    SoundController* s = SoundController::Create(bank);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Musics.size(), 5u);
    for (const auto& c : s->clickSounds) EXPECT_NE(c, nullptr);
    for (const auto& c : s->scopeSounds) EXPECT_NE(c, nullptr);
    for (const auto* c : {&s->zoomSound, &s->CoinSound}) EXPECT_NE(*c, nullptr);
    EXPECT_EQ(s->popupSounds.size(), 1u);
    EXPECT_EQ(s->sliderSound.size(), 1u);
    EXPECT_NE(s->typingSourcse->clip(), nullptr);
    EXPECT_TRUE(s->typingSourcse->loop);
    EXPECT_NE(s->finalActionSource->clip(), nullptr);
    // The music stays on file until a track is played, and only the track heard is held.
    ASSERT_EQ(bank.Files("music").size(), 5u);
    // Slot i of the group and slot i of the file list belong together: the clip is null while the
    // path is known.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(bank.Group("music")[i], nullptr);
        EXPECT_FALSE(bank.Files("music")[i].empty());
        EXPECT_EQ(s->Musics[i]->GetComponent<AudioSource>()->clip(), nullptr);
    }
    s->PlayMusic(0);
    const AudioSource& menu = *s->Musics[0]->GetComponent<AudioSource>();
    ASSERT_NE(menu.clip(), nullptr);
    EXPECT_GT(menu.clip()->length(), 10.f);
    EXPECT_TRUE(menu.isPlaying());
    // A weak_ptr watches the clip without owning it, so it expires only when every owner, the bank
    // and the source included, has let go.
    std::weak_ptr<AudioClip> menuTrack = menu.clip();
    s->PlayMusic(3);
    EXPECT_TRUE(menuTrack.expired()) << "the track no longer heard is let go";
    EXPECT_NE(s->Musics[3]->GetComponent<AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(s->Musics[3]->GetComponent<AudioSource>()->isPlaying());
    // The menu reference still names the same source; its clip comes back while track 3 gives up
    // its own.
    s->PlayMusic(0);
    EXPECT_NE(menu.clip(), nullptr) << "and read again when it plays again";
    EXPECT_EQ(s->Musics[3]->GetComponent<AudioSource>()->clip(), nullptr);
    std::string error;
    // A folder that cannot be read gives an empty bank, and the error names the file that was
    // wanted.
    EXPECT_EQ(SoundBank::Load("/nonexistent", &error).LoadedCount(), 0);
    EXPECT_NE(error.find("manifest.txt"), std::string::npos);
}

} // namespace
} // namespace qm::test

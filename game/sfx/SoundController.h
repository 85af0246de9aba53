#pragma once
// The game's one sound and music player. One instance lives for the whole run and every
// part of the game reaches it through Instance(); a later duplicate destroys its own object.
// Music is one object per track (entry 0 the menu, entry e + 1 hunting ground e) whose source
// plays while the object is active. A track the bank left on file is read when it is played
// and let go when another one plays, so only the track heard is held in memory. Interface sounds are one-shots on two sources; clip lists
// are chosen by an index wrapped into the list, so no stored or computed index can miss.

#include <memory>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/ControllerServices.h>

namespace qm {

class SoundBank;

class SoundController : public Component, public SoundSettings {
public:
    /// A shared clip (empty: nothing to play).
    using Clip = std::shared_ptr<AudioClip>;

    /// The live player, or nullptr before one is created (or after it is destroyed).
    static SoundController* Instance();
    /// Builds the persistent player object with its sources and clips from a bank: music
    /// "music" 0..n, one-shot lists "click", "popup", "slider", "scope", clips "zoom",
    /// "coin", "typing" and "tension". Returns the live player (an existing one if any).
    static SoundController* Create(const SoundBank& bank);

    /// Music objects; each carries a looping AudioSource that plays while it is active.
    std::vector<Ref<GameObject>> Musics;
    /// Source of one-shot interface sounds.
    Ref<AudioSource> soundSource;
    /// Second one-shot source for sounds that may be stopped (zoom, animal sounds).
    Ref<AudioSource> soundSource2;
    /// Source of the looped typing sound of typed messages.
    Ref<AudioSource> typingSourcse;
    /// Source of the tension loop played while animals are alerted.
    Ref<AudioSource> finalActionSource;
    /// Scope zoom whirr, played by callers through PlaySound2.
    Clip zoomSound;
    /// Coin landing, played by callers through PlaySound.
    Clip CoinSound;
    /// Click clips by index (0 taps, 1 confirm, 2 back, 3 card, 4 upgrade, 5 reward).
    std::vector<Clip> clickSounds;
    /// Pop-up clips by index.
    std::vector<Clip> popupSounds;
    /// Slider clips by index.
    std::vector<Clip> sliderSound;
    /// Scope clips by index (0 raised, 1 lowered, 2 thermal on, 3 thermal off).
    std::vector<Clip> scopeSounds;

    /// Activates music entry index and deactivates every other; an index outside the list
    /// silences all music.
    void PlayMusic(int index);
    /// Plays a clip once on soundSource (nothing for an empty clip).
    void PlaySound(const Clip& clip);
    /// Plays a clip once on soundSource2.
    void PlaySound2(const Clip& clip);
    /// Stops everything on soundSource2.
    void StopSound2();
    /// One-shot of clickSounds[index wrapped into the list]; nothing when the list is empty.
    void Click(int index);
    /// One-shot of popupSounds[index wrapped].
    void Popup(int index);
    /// One-shot of sliderSound[index wrapped].
    void Slider(int index);
    /// One-shot of scopeSounds[index wrapped].
    void Scope(int index);
    /// Starts (true) or stops (false) the typing loop.
    void TypingSound(bool play);
    /// Mutes every music source and the tension loop exactly when on is false; applies at once.
    void SetMusic(bool on) override;
    /// Mutes soundSource and soundSource2 exactly when on is false.
    void SetSoundEffect(bool on) override;
    /// On: starts the tension loop unless it already plays; off: stops it.
    void OnFinalAction(bool on);

    /// Becomes Instance and survives scene loads, or destroys a duplicate object.
    void Awake() override;
    /// Forgets the instance and its hooks when it is this one.
    void OnDestroy() override;

private:
    std::vector<std::string> musicFiles_; // per track: read when played (empty: the bank's clip)
    void PlayFrom(const std::vector<Clip>& list, int index);
    AudioSource* MusicSource(std::size_t i) const;
};

} // namespace qm

/*
 * Create builds the whole player from a bank while its root object is inactive, then activates it
 * so that Awake registers the instance. Music is switched by activating one track object at a
 * time, while interface sounds go through PlayOneShot on two shared sources. The settings only
 * mute sources and stop nothing, so sound returns without anything being started again. Musics and
 * musicFiles_ run in parallel and must keep the same length and order.
 */
#include "SoundController.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <game/data/WrapIndex.h>

#include "SoundBank.h"

namespace qm {

namespace {

Ref<SoundController>& InstanceRef() {
    static Ref<SoundController> instance;
    return instance;
}

AudioSource* AddSource(GameObject& parent, const char* name, SoundController::Clip clip, bool loop) {
    GameObject* o = GameObject::Create(name, &parent.transform());
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->SetClip(std::move(clip));
    return s;
}

} // namespace

SoundController* SoundController::Instance() { return InstanceRef().get(); }

// The lists copied here hold shared clips, so the player does not need the bank once this returns.
SoundController* SoundController::Create(const SoundBank& bank) {
    if (SoundController* live = Instance()) return live;
    GameObject* root = GameObject::Create("SoundController");
    // Sources and lists are filled before the player wakes, so its hooks see a whole player.
    root->SetActive(false);
    auto* s = root->AddComponent<SoundController>();
    const std::vector<Clip>& tracks = bank.Group("music");
    const std::vector<std::string>& files = bank.Files("music");
    // Either list may be the shorter one: if music 0 and 1 are deferred and 2 was refused, there
    // are three clip slots but two files. The longer length keeps every track number in place.
    for (std::size_t i = 0; i < std::max(tracks.size(), files.size()); ++i) {
        GameObject* m = GameObject::Create("Music_" + std::to_string(i), &root->transform());
        auto* src = m->AddComponent<AudioSource>();
        src->loop = true;
        src->playOnAwake = true; // the track plays while its object is active
        const Clip clip = i < tracks.size() ? tracks[i] : nullptr;
        src->SetClip(clip);
        // A path is kept only when the bank holds no clip. PlayMusic takes a non-empty path as
        // leave to drop the clip and read it again, so a clip supplied by the bank must have an
        // empty one.
        s->musicFiles_.push_back(!clip && i < files.size() ? files[i] : std::string());
        // Switched off before the root wakes; otherwise every track would start together.
        m->SetActive(false);
        s->Musics.emplace_back(m);
    }
    s->soundSource = AddSource(*root, "SoundSource", nullptr, false);
    s->soundSource2 = AddSource(*root, "SoundSource2", nullptr, false);
    s->typingSourcse = AddSource(*root, "TypingSource", bank.Find("typing"), true);
    s->finalActionSource = AddSource(*root, "FinalActionSource", bank.Find("tension"), true);
    s->zoomSound = bank.Find("zoom");
    s->CoinSound = bank.Find("coin");
    s->clickSounds = bank.Group("click");
    s->popupSounds = bank.Group("popup");
    s->sliderSound = bank.Group("slider");
    s->scopeSounds = bank.Group("scope");
    root->SetActive(true);
    return s;
}

void SoundController::Awake() {
    // Create already returns the live player, so this catches one added by other means. It leaves
    // before registering, and the first player stays the instance.
    if (SoundController* existing = Instance(); existing && existing != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = Ref<SoundController>(this);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void SoundController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live player.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

AudioSource* SoundController::MusicSource(std::size_t i) const {
    GameObject* o = Musics[i].get();
    return o ? o->GetComponent<AudioSource>() : nullptr;
}

// Asking for the track already playing changes nothing: the loop passes over it, its clip is still
// set and its object is active. An index such as -1 matches no entry, so every track is switched
// off before the range check returns.
void SoundController::PlayMusic(int index) {
    // Deactivate first so two tracks never overlap for a frame.
    for (std::size_t i = 0; i < Musics.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        if (GameObject* o = Musics[i].get(); o && o->activeSelf()) o->SetActive(false);
        if (AudioSource* src = MusicSource(i); src && !musicFiles_[i].empty()) src->SetClip(nullptr); // read again when played
    }
    if (index < 0 || index >= static_cast<int>(Musics.size())) return;
    const std::size_t i = static_cast<std::size_t>(index);
    // The file is read before the object is activated, because activation is what starts the
    // source and it needs its clip by then.
    if (AudioSource* src = MusicSource(i); src && !src->clip() && !musicFiles_[i].empty()) src->SetClip(AudioClip::LoadWAV(musicFiles_[i]));
    if (GameObject* o = Musics[i].get()) o->SetActive(true);
}

void SoundController::PlaySound(const Clip& clip) {
    if (clip && soundSource) soundSource->PlayOneShot(clip);
}

void SoundController::PlaySound2(const Clip& clip) {
    if (clip && soundSource2) soundSource2->PlayOneShot(clip);
}

void SoundController::StopSound2() {
    if (soundSource2) soundSource2->Stop();
}

void SoundController::PlayFrom(const std::vector<Clip>& list, int index) {
    // An empty list has no valid index to wrap to, so it must be ruled out first.
    if (list.empty()) return;
    PlaySound(list[WrapIndex(index, list.size())]);
}

void SoundController::Click(int index) { PlayFrom(clickSounds, index); }
void SoundController::Popup(int index) { PlayFrom(popupSounds, index); }
void SoundController::Slider(int index) { PlayFrom(sliderSound, index); }
void SoundController::Scope(int index) { PlayFrom(scopeSounds, index); }

void SoundController::TypingSound(bool play) {
    if (!typingSourcse) return;
    if (play) typingSourcse->Play();
    else typingSourcse->Stop();
}

void SoundController::SetMusic(bool on) {
    for (std::size_t i = 0; i < Musics.size(); ++i) {
        // Inactive tracks are set as well, so one activated later already follows the setting.
        if (AudioSource* src = MusicSource(i)) src->mute = !on;
    }
    if (finalActionSource) finalActionSource->mute = !on;
}

void SoundController::SetSoundEffect(bool on) {
    if (soundSource) soundSource->mute = !on;
    if (soundSource2) soundSource2->mute = !on;
}

void SoundController::OnFinalAction(bool on) {
    if (!finalActionSource) return;
    if (!on) {
        finalActionSource->Stop();
        return;
    }
    // A repeated call while the tension loop sounds must not start it over from the beginning.
    if (!finalActionSource->isPlaying()) finalActionSource->Play();
}

} // namespace qm

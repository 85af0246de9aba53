#pragma once
// A small physics scene for animals: ground on layer 0, a mission controller without levels
// with recording stand-ins for its HUD, zoom dial and bullet camera, a sound player, and
// box-made animals whose zones are real colliders on the animal and lung layers.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/physics/BoxCollider.h>
#include <game/animals/AIEvents.h>
#include <game/animals/Animal.h>
#include <game/animals/BodyComponent.h>
#include <game/sfx/SoundBank.h>
#include <game/sfx/SoundController.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>
#include <game/player/DecisiveShotCamera.h>
#include <game/player/raycastfire.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

/// The animal state graph's parameters, with one state: enough for the behaviour.
inline std::shared_ptr<AnimatorController> Graph() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("State", AnimatorParameterType::Int);
    c->AddParameter("Death", AnimatorParameterType::Trigger);
    c->AddParameter("End", AnimatorParameterType::Trigger);
    c->AddState("Idle", nullptr);
    return c;
}

/// Zones of a box-made animal facing -z (toward a shooter at negative z).
struct Zones {
    BodyComponent* body = nullptr;
    BodyComponent* head = nullptr;
    BodyComponent* leg = nullptr;
    BodyComponent* lungs = nullptr;
};

/// The HUD as the animals and the shot ray use it.
struct AnimalHud : NullHud {
    std::vector<int> banners;
    std::vector<std::pair<std::string, float>> enemyTexts;
    int cancelAims = 0;
    void ShowHitEffect(BodyPart p) override { banners.push_back(static_cast<int>(p)); }
    void SetEnemy(const std::string& n, float d) override { enemyTexts.emplace_back(n, d); }
    void CancelAim() override { ++cancelAims; }
};
/// Records the finder's automatic zooms.
struct RecordingZoom : MissionZoom {
    std::vector<float> zooms;
    void AutoZoomIn(float d) override { zooms.push_back(d); }
};
/// Records the decisive shots handed over; plays from the first one on.
struct RecordingBulletCamera : DecisiveShotCamera {
    struct Armed {
        BodyComponent* zone;
        float damage;
        glm::vec3 point;
    };
    std::vector<Armed> armed;
    bool playing = false;
    bool IsPlaying() const override { return playing; }
    void Arm(BodyComponent& z, const Shot& shot) override {
        armed.push_back({&z, shot.damage, shot.point});
        z.ActionCam(true); // as the bullet camera does
        playing = true;
    }
};

class AnimalFixture : public GameWorld {
protected:
    AnimalFixture() {
        SoundBank bank;
        sound = SoundController::Create(bank);
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        hud = MakeStandIn<AnimalHud>("HUD");
        zoom = MakeStandIn<RecordingZoom>("Zoom");
        bulletCamera = MakeStandIn<RecordingBulletCamera>("ActionCamera");
        gc->gameUI = hud;
        gc->slider = zoom;
        gc->actionCamera = bulletCamera;
        alertLink = gc->Alert.Subscribe([this](int a) { alerts.push_back(a); });
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(glm::vec3(400, 1, 400));
        cry = AudioClip::Synthesize("cry", 1.f, 48000, [](float) { return 0.5f; });
    }

    /// A box-made animal at pos facing -z: body, head in front, a leg in front below it and
    /// the lungs inside the body. With `withAgent` it also gets a navigation agent.
    Animal* MakeAnimal(glm::vec3 pos, Zones* zones = nullptr, bool withAgent = false, float health = 100) {
        GameObject* root = GameObject::Create("Deer");
        root->transform().SetPosition(pos);
        if (withAgent) root->AddComponent<NavMeshAgent>();
        GameObject* model = GameObject::Create("Model", &root->transform());
        model->AddComponent<Animator>(Graph());
        model->AddComponent<AIEvents>();
        auto zone = [&](const char* name, glm::vec3 at, glm::vec3 size, int layer, BodyPart part) {
            GameObject* z = GameObject::Create(name, &model->transform());
            z->transform().SetLocalPosition(at);
            z->SetLayer(layer);
            z->AddComponent<BoxCollider>(size);
            auto* b = z->AddComponent<BodyComponent>();
            b->currentPart = part;
            return b;
        };
        Zones zs;
        zs.body = zone("Body", {0, 1.2f, 0}, {0.8f, 0.8f, 2.f}, GameLayers::Animal, BodyPart::Main);
        zs.lungs = zone("Lungs", {0, 1.2f, -0.4f}, {0.3f, 0.3f, 0.4f}, GameLayers::Lungs, BodyPart::Lungs);
        zs.head = zone("Head", {0, 1.8f, -1.3f}, {0.4f, 0.4f, 0.5f}, GameLayers::Animal, BodyPart::Head);
        zs.leg = zone("Leg", {0.3f, 0.4f, -0.8f}, {0.15f, 0.8f, 0.15f}, GameLayers::Animal, BodyPart::Leg);
        if (zones) *zones = zs;
        auto* a = root->AddComponent<Animal>();
        a->Name = "Deer";
        a->Value = health;
        a->deathSound = cry;
        return a;
    }

    /// A firer at pos looking along +z with the game's masks, impacts and no spread.
    raycastfire* MakeFirer(glm::vec3 pos, float damage = 60) {
        GameObject* o = GameObject::Create("RayFirer");
        o->transform().SetPosition(pos);
        auto* f = raycastfire::AddTo(*o);
        f->damage = damage;
        f->inaccuracy = 0;
        f->actionCamera = bulletCamera;
        return f;
    }

    /// Sets the mission's counters: required targets and quotas.
    void Mission(int enemies, int headShot = 0, int lungsShot = 0) {
        gc->enemies = enemies;
        gc->headShot = headShot;
        gc->lungsShot = lungsShot;
    }

    /// Whether the animal sound source started playing since the last call (and stops it).
    bool Sounded() {
        AudioSource* s = sound->soundSource2.get();
        const bool on = s && s->isPlaying();
        if (s) s->Stop();
        return on;
    }

    SoundController* sound = nullptr;
    GameController* gc = nullptr;
    AnimalHud* hud = nullptr;
    RecordingZoom* zoom = nullptr;
    RecordingBulletCamera* bulletCamera = nullptr;
    Subscription alertLink;
    std::vector<int> alerts;
    std::shared_ptr<AudioClip> cry;
};

} // namespace qm::test

#pragma once
// A small physics scene for animals: ground on layer 0, a mission controller without levels,
// recording mission hooks, a sound player, and box-made animals whose zones are real
// colliders on the animal and lung layers.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/physics/BoxCollider.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <game/animals/AIEvents.h>
#include <game/animals/Animal.h>
#include <game/animals/BodyComponent.h>
#include <game/menus/SoundBank.h>
#include <game/menus/SoundController.h>
#include <game/mission/GameController.h>
#include <game/mission/GameLayers.h>
#include <game/player/raycastfire.h>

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

class AnimalFixture : public ::testing::Test {
protected:
    AnimalFixture() {
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        GameController::Hooks() = {};
        SoundBank bank;
        sound = SoundController::Create(bank);
        GameController::Hooks() = {}; // the sound player's own hooks are not under test
        auto& h = GameController::Hooks();
        h.showHitEffect = [this](int p) { banners.push_back(p); };
        h.actionCameraPlaying = [this] { return actionPlaying; };
        h.armActionCamera = [this](BodyComponent& z, float d, const glm::vec3& p) {
            armed.push_back({&z, d, p});
            actionPlaying = true;
        };
        h.setEnemy = [this](const std::string& n, float d) { enemyTexts.emplace_back(n, d); };
        h.autoZoomIn = [this](float d) { zooms.push_back(d); };
        h.cancelAim = [this] { ++cancelAims; };
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        alertLink = gc->Alert.Subscribe([this](int a) { alerts.push_back(a); });
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(glm::vec3(400, 1, 400));
        cry = AudioClip::Synthesize("cry", 1.f, 48000, [](float) { return 0.5f; });
    }
    ~AnimalFixture() override {
        GameController::Hooks() = {};
        PlayerPrefs::Install(nullptr);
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

    /// A firer at pos looking along +z with the game's masks and no spread.
    raycastfire* MakeFirer(glm::vec3 pos, float damage = 60) {
        GameObject* o = GameObject::Create("RayFirer");
        o->transform().SetPosition(pos);
        auto* f = o->AddComponent<raycastfire>();
        f->mask = GameLayers::ShotMask;
        f->lungsMask = GameLayers::Bit(GameLayers::Lungs);
        f->enemyMask = GameLayers::Bit(GameLayers::Animal);
        f->damage = damage;
        f->inaccuracy = 0;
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

    struct Armed {
        BodyComponent* zone;
        float damage;
        glm::vec3 point;
    };

    Engine engine;
    SoundController* sound = nullptr;
    GameController* gc = nullptr;
    Subscription alertLink;
    std::vector<int> alerts;
    std::vector<int> banners;
    std::vector<Armed> armed;
    std::vector<std::pair<std::string, float>> enemyTexts;
    std::vector<float> zooms;
    int cancelAims = 0;
    bool actionPlaying = false;
    std::shared_ptr<AudioClip> cry;
};

} // namespace qm::test

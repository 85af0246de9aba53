#pragma once
// An engine with an in-memory profile and a bare mission controller, a recording HUD, a hit
// zone stand-in, and the bullet camera's scene pieces: the bullet with its model, its camera
// rig and blood, the muzzle point and the player's view camera.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/physics/BoxCollider.h>
#include <game/animals/AI.h>
#include <game/animals/BodyComponent.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/BulletTravel.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

struct RecordingHud : NullHud {
    std::vector<std::pair<ScreenName, float>> screens; // panel and the game time it was shown
    std::vector<std::pair<std::string, std::string>> missions; // titles and texts shown
    void SetScreen(ScreenName s) override { screens.emplace_back(s, Time::time()); }
    void ShowMission(const std::string& t, const std::string& m) override { missions.emplace_back(t, m); }
    bool Showed(ScreenName s) const {
        for (auto& [n, t] : screens) if (n == s) return true;
        return false;
    }
};

/// An animal standing `distance` metres ahead of the muzzle: its body zone is a 1 m box whose
/// near face is at that distance; its animator shows whether the bullet camera froze it.
struct Quarry {
    AI* ai = nullptr;
    BodyComponent* zone = nullptr;
    Animator* anim = nullptr;
    glm::vec3 hit{0.f}; ///< the point of the near face the shot lands on
    bool Damaged() const { return ai->Value < 100.f; }
};

class CamerasFixture : public GameWorld {
protected:
    CamerasFixture() {
        gc = GameObject::Create("GameController")->AddComponent<GameController>();
        hud = GameObject::Create("HUD")->AddComponent<RecordingHud>();
        gc->gameUI = hud;
        gc->enemies = 1;
        engine.RunFrames(1); // the controller's own start (which asks the intro to begin) is over
    }

    /// The bullet camera with its muzzle at (0, 0.2, 0) facing +z, styles as given.
    void BuildBullet(std::vector<BulletTravel::ActionData> styles = {{"Behind", 1.f, 4.f}}) {
        GameObject* cam = GameObject::Create("ActionCamera");
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform().SetPosition({0.f, 0.2f, 0.f}); // level with the shots' hit points
        GameObject* view = GameObject::Create("MainCamera");
        mainCamera = view->AddComponent<Camera>();

        GameObject* bullet = GameObject::Create("Bullet");
        bullet->SetActive(false);
        travel = bullet->AddComponent<BulletTravel>();
        travel->actions = std::move(styles);
        GameObject* model = GameObject::Create("BulletModel", &bullet->transform());
        spin = GameObject::Create("Spin", &model->transform());
        GameObject* rigRoot = GameObject::Create("Rig", &bullet->transform());
        GameObject* animObj = GameObject::Create("RigAnimator", &rigRoot->transform());
        GameObject::Create("Camera", &animObj->transform());
        lens = GameObject::Create("Lens", &animObj->transform());
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddParameter("ActionId", AnimatorParameterType::Float);
        ctrl->AddParameter("State", AnimatorParameterType::Int);
        ctrl->AddState("Ride", nullptr);
        rig = animObj->AddComponent<Animator>(ctrl);
        blood = GameObject::Create("Blood");
        travel->bulletModel = Ref<GameObject>(model);
        travel->cameraAnimator = rig;
        travel->blood = Ref<GameObject>(blood);

        action = cam->AddComponent<ActionCamera>();
        action->Bullet = Ref<GameObject>(bullet);
        action->BulletStartPoint = Ref<GameObject>(muzzle);
        action->MainCamera = mainCamera;
        gc->actionCamera = action;
    }

    /// An animal (a target unless said otherwise) `distance` metres ahead, with its shot style.
    Quarry Animal(float distance, int actionId = 0, bool target = true) {
        GameObject* o = GameObject::Create("Deer");
        o->SetActive(false);
        o->transform().SetPosition({0.f, -0.2f, distance + 0.5f});
        Quarry q;
        q.ai = o->AddComponent<AI>();
        q.ai->ActionID = actionId;
        q.ai->IsTarget = target;
        GameObject* model = GameObject::Create("Model", &o->transform());
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddParameter("Death", AnimatorParameterType::Trigger);
        ctrl->AddState("Idle", nullptr);
        q.anim = model->AddComponent<Animator>(ctrl);
        GameObject* body = GameObject::Create("Body", &o->transform());
        body->AddComponent<BoxCollider>(glm::vec3(1.f));
        q.zone = body->AddComponent<BodyComponent>();
        q.hit = {0.f, 0.2f, distance};
        o->SetActive(true);
        engine.RunFrames(1); // the animal's first frame
        return q;
    }

    /// Hands the bullet camera the decisive shot, as the shot ray does.
    void Arm(const Quarry& q, float damage = 80.f) {
        Shot shot;
        shot.damage = damage;
        shot.point = q.hit + glm::vec3(0.f, 0.f, -0.3f); // the ray's point, off the box
        shot.distance = glm::length(shot.point);
        action->Arm(*q.zone, shot);
    }

    /// Runs 60 Hz real frames until pred holds (at most `seconds` of real time); the real time taken.
    float RunUntil(const std::function<bool()>& pred, float seconds = 60.f) {
        float t = 0.f;
        while (!pred() && t < seconds) {
            current->Frame(1.0 / 60);
            t += 1.f / 60;
        }
        return t;
    }

    Engine* current = &engine; ///< the engine RunUntil steps
    GameController* gc = nullptr;
    RecordingHud* hud = nullptr;
    ActionCamera* action = nullptr;
    BulletTravel* travel = nullptr;
    Camera* mainCamera = nullptr;
    Animator* rig = nullptr;
    GameObject* spin = nullptr;
    GameObject* lens = nullptr;
    GameObject* blood = nullptr;
};

} // namespace qm::test

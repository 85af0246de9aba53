// What a page test needs to see in order to play by touch: where the named controls and the
// target animals' hit zones are on the screen, where the rifle points, and how the mission
// stands. Read-only: the test still plays with touches alone. Module._qm_peek() leaves the
// answer in Module.qmPeek.
#include <emscripten.h>

#include <string>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/ui/RectTransform.h>
#include <game/animals/AI.h>
#include <game/animals/BodyComponent.h>
#include <game/mission/GameController.h>
#include <game/player/genericShooter.h>
#include <game/player/playercontroller.h>

namespace {

using namespace qm;

EM_JS(void, qm_peek_result, (const char* json), { Module.qmPeek = JSON.parse(UTF8ToString(json)); });

std::string Num(float v) { return std::to_string(v); }

std::string Point(const glm::vec3& screen) {
    return "[" + Num(screen.x) + "," + Num(screen.y) + "," + Num(screen.z) + "]";
}

// A control's screen box as [centre x, centre y, width, height], or null when it is hidden.
std::string Control(const char* name) {
    GameObject* o = GameObject::Find(name);
    auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect || !o->activeInHierarchy()) return "null";
    const Rect r = rect->screenRect();
    return "[" + Num(r.x + r.width / 2) + "," + Num(r.y + r.height / 2) + "," + Num(r.width) + "," + Num(r.height) + "]";
}

std::string Zones(AI& animal, const Camera& cam) {
    std::string out = "{";
    for (BodyComponent* z : animal.GetComponentsInChildren<BodyComponent>(true)) {
        const auto* c = z->GetComponent<Collider>();
        const glm::vec3 world = c ? z->transform().TransformPoint(c->center()) : z->transform().position();
        const char* part = z->currentPart == BodyPart::Head    ? "Head"
                           : z->currentPart == BodyPart::Lungs ? "Lungs"
                           : z->currentPart == BodyPart::Leg   ? "Leg"
                                                               : "Main";
        if (out.size() > 1) out += ",";
        out += "\"" + std::string(part) + "\":" + Point(cam.WorldToScreenPoint(world));
    }
    return out + "}";
}

} // namespace

/// Fills Module.qmPeek; screen points are drawable pixels, origin bottom left, z the
/// distance in front of the camera (metres).
extern "C" EMSCRIPTEN_KEEPALIVE void qm_peek() {
    std::string j = "{\"screen\":[" + std::to_string(Screen::width()) + "," + std::to_string(Screen::height()) + "]";
    j += ",\"controls\":{\"Play\":" + Control("Play") + ",\"Fire\":" + Control("Fire") + ",\"Aim\":" + Control("Aim") + "}";
    GameController* gc = GameObject::FindObjectOfType<GameController>();
    Camera* cam = Camera::main();
    if (gc) {
        j += ",\"mission\":{\"started\":" + std::string(gc->IsGameStart() ? "true" : "false") +
             ",\"ended\":" + (gc->IsGameEnd() ? "true" : "false") + ",\"won\":" + (gc->IsGameWin ? "true" : "false") +
             ",\"aiming\":" + (gc->IsAim() ? "true" : "false") + ",\"killed\":" + std::to_string(gc->enemiesKilled) + "}";
        if (cam) {
            j += ",\"targets\":[";
            bool first = true;
            for (const auto& ref : gc->enemyObjs) {
                GameObject* o = ref.get();
                AI* ai = o ? o->GetComponentInChildren<AI>(true) : nullptr;
                if (!ai) continue;
                j += std::string(first ? "" : ",") + "{\"health\":" + Num(ai->Value) + ",\"zones\":" + Zones(*ai, *cam) + "}";
                first = false;
            }
            j += "]";
            auto* rig = dynamic_cast<playercontroller*>(gc->playerController.get());
            auto* gun = rig ? rig->GetComponentInChildren<genericShooter>(false) : nullptr;
            if (GameObject* muzzle = gun ? gun->rayfirer.get() : nullptr) {
                const Transform& m = muzzle->transform();
                j += ",\"aim\":" + Point(cam->WorldToScreenPoint(m.position() + m.forward() * 100.f));
            }
        }
    }
    j += "}";
    qm_peek_result(j.c_str());
}

/*
 * Decides, a frame after its screen opens, who asks for the map: this code when the map is loaded
 * or cannot be loaded, otherwise the Loading it enables.
 */
#include "MapRequest.h"

#include <engine/core/Log.h>
#include <game/data/Controller.h>

#include "Loading.h"
#include "SceneHandler.h"

namespace qm {

void MapRequest::OnEnable() {
    asked_ = false;
    StartSequence(Ask());
}

Sequence MapRequest::Ask() {
    co_await NextFrame();
    asked_ = true;
    SceneHandler* handler = SceneHandler::Instance();
    const Controller* c = Controller::Instance();
    if (!handler || !c) {
        Log::Error(std::string("MapRequest: no ") + (handler ? "controller" : "scene handler") + "; the mission cannot load");
        co_return;
    }
    const int map = c->selectedEnvironment();
    if (handler->IsLoaded(map) || !handler->CanLoad(map)) {
        handler->LoadMap(map); // fires OnLoadLevel, or logs the missing map
        co_return;
    }
    Loading* l = loading.get();
    if (!l) l = GetComponent<Loading>();
    if (!l) {
        Log::Error("MapRequest: the loading screen has no Loading; the mission cannot load");
        co_return;
    }
    // This works once per Loading, whose OnEnable ignores later enablings; the Loading then checks
    // the map again itself.
    l->SetEnabled(true);
}

} // namespace qm

/*
 * Polls the daily gate while enabled and mirrors it onto the marker; Awake binds the name that the
 * repeating call in OnEnable uses.
 */
#include "DailyGateMarker.h"

#include <engine/core/Calendar.h>

#include "detail/DailyGate.h"

namespace qm {

void DailyGateMarker::Awake() { Bind("Look", [this] { Look(); }); }

void DailyGateMarker::OnEnable() {
    Look();
    InvokeRepeating("Look", 1.f, 1.f);
}

void DailyGateMarker::OnDisable() { CancelInvoke("Look"); }

void DailyGateMarker::Look() {
    if (GameObject* m = marker.get()) m->SetActive(detail::ReadGate(Calendar::Now()).open);
}

} // namespace qm

/*
 * Compares the local day of the year with a stored gate day, and closes the gate by storing the
 * following day: closing on day 40 stores 41.
 */
#include "DailyGate.h"

#include <game/data/Controller.h>

#include "DayClock.h"

namespace qm::detail {

GateState ReadGate(Calendar::TimePoint t) {
    const LocalDay day = ToLocal(t);
    GateState s{day.year, day.dayOfYear, false};
    if (const Controller* c = Controller::Instance()) s.open = s.today >= c->DailyGate(s.year, s.today);
    return s;
}

void CloseGate(const GateState& state) {
    if (Controller* c = Controller::Instance()) c->SetDailyGate(state.year, state.today + 1);
}

} // namespace qm::detail

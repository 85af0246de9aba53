/*
 * Makes the statistic rows from the controller's list on Awake and refills them on each enable,
 * doing nothing without a controller.
 */
#include "GameStatistic.h"

#include <game/data/Controller.h>

#include "StatisticItem.h"
#include "detail/RowList.h"

namespace qm {

void GameStatistic::Awake() {
    if (const Controller* c = Controller::Instance()) detail::MakeRows(row, uiGroup.get(), c->statistics(), rows);
}

void GameStatistic::OnEnable() {
    if (const Controller* c = Controller::Instance()) detail::FillRows(rows, c->statistics());
}

} // namespace qm

/*
 * Builds the achievement rows from the controller's list on Awake and refills them on each enable;
 * without a controller both do nothing.
 */
#include "GameAchievement.h"

#include <game/data/Controller.h>

#include "AchievementItem.h"
#include "detail/RowList.h"

namespace qm {

void GameAchievement::Awake() {
    const Controller* c = Controller::Instance();
    if (!c) return;
    // Each row pays its collected gold through the wallet.
    const Ref<MenuWallet> pays = wallet;
    // An unset template stays an empty function, since a wrapper around it would look callable and
    // throw on its first call.
    const RowTemplate make = row ? RowTemplate([base = row, pays](RectTransform& group, int i) {
        AchievementItem* r = base(group, i);
        if (r) r->wallet = pays;
        return r;
    })
                                 : RowTemplate();
    detail::MakeRows(make, uiGroup.get(), c->achievements(), rows);
}

void GameAchievement::OnEnable() {
    if (const Controller* c = Controller::Instance()) detail::FillRows(rows, c->achievements());
}

} // namespace qm

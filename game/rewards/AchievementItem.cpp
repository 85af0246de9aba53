/*
 * Paints one goal into an achievements row and handles its collection. SetData stores a copy of
 * the goal and Fill paints that copy; the button Fill binds leads to Collect. Collect asks the
 * Controller first and, once it agrees, marks the row's own copy and fills again, which swaps the
 * button for the collected marker.
 */
#include "AchievementItem.h"

#include <algorithm>

#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISprites.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "detail/GoalIcon.h"
#include "detail/Pay.h"

namespace qm {

void AchievementItem::SetData(const Achievement::Item& goal) {
    item = goal;
    hasItem = true;
    gameObject().SetName(goal.Title);
    Fill();
}

void AchievementItem::Fill() {
    if (!hasItem) return;
    if (Text* t = title.get()) t->SetText(item.Title);
    if (Text* t = detail.get()) t->SetText(item.Detail);
    // The count keeps going past the need (a longer shot still counts); the row shows it reached.
    if (Text* t = count.get()) t->SetText(std::to_string(std::min(item.CurrentCount, item.MaxCount)) + " / " + std::to_string(item.MaxCount));
    if (Text* t = reward.get()) t->SetText(std::to_string(item.reward));
    if (Image* i = icon.get()) i->SetSprite(detail::GoalIcon(item.Icon));
    // The image clamps a fill past 1 (7 / 5 draws a full bar).
    if (Image* f = filler.get()) f->SetFillAmount(static_cast<float>(item.CurrentCount) / static_cast<float>(item.MaxCount));
    Button* b = completed.get();
    if (b) b->gameObject().SetActive(item.IsComplete() && !item.IsCollected);
    if (GameObject* o = collected.get()) o->SetActive(item.IsCollected);
    if (b && !item.IsCollected) {
        // Fill can run many times on the same button, so the earlier listener goes first;
        // otherwise listeners would pile up, one per fill.
        b->onClick.RemoveAllListeners();
        const Ref<AchievementItem> self(this);
        b->onClick.AddListener([self] {
            if (AchievementItem* row = self.get()) row->Collect();
        });
    }
}

void AchievementItem::Collect() {
    if (!hasItem || item.IsCollected) return;
    Controller* c = Controller::Instance();
    // A refusal, or no controller, leaves the row as it was, with its button still there for
    // another try.
    if (!c || !c->CollectAchievement(item.id)) return;
    item.IsCollected = true;
    detail::Show(wallet, detail::Purse::Gold);
    if (SoundController* s = SoundController::Instance()) s->Click(5);
    Fill();
}

} // namespace qm

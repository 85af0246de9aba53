#include "InventoryUpgradeUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/NumberText.h>

namespace qm {

void InventoryUpgradeUI::Fill(float v, float add, bool isPurchased) {
    // A gain is the difference of two stored values: rounded to thousandths it reads as the
    // catalogue wrote it ("+6.6", not "+6.5999985").
    add = std::round(add * 1000.f) / 1000.f;
    if (Text* t = Value.get()) t->SetText(NumberText::Shortest(v));
    if (Text* t = UpgradeValue.get()) {
        t->SetText(add > 0.f ? std::string("+").append(NumberText::Shortest(add)) : std::string());
        t->gameObject().SetActive(isPurchased);
    }
    const auto share = [this](float x) { return maxValue > 0.f ? std::clamp(x / maxValue, 0.f, 1.f) : 0.f; };
    if (Image* b = bar.get()) b->SetFillAmount(share(v));
    if (Image* g = gainBar.get()) {
        g->SetFillAmount(share(v + std::max(add, 0.f)));
        g->gameObject().SetActive(isPurchased && add > 0.f);
    }
}

void InventoryUpgradeUI::Show(float v, float add, bool isPurchased, bool upgrade) {
    if (flash_.IsRunning()) StopSequence(flash_);
    if (!upgrade || !isActiveAndEnabled()) {
        // A row that is not on screen skips its flash and shows where the upgrade ends.
        if (upgrade) isPurchased = true;
        if (GameObject* fx = upgradeEffect.get()) fx->SetActive(false);
        upgrading_ = false;
        Fill(v, add, isPurchased);
        return;
    }
    flash_ = StartSequence(Flash(v, add));
}

Sequence InventoryUpgradeUI::Flash(float v, float add) {
    // However the flash ends (its time, or the screen closing under it), the row is left
    // showing the upgraded value and the next gain.
    struct Settle {
        InventoryUpgradeUI* row;
        float v, add;
        ~Settle() {
            if (GameObject* fx = row->upgradeEffect.get()) fx->SetActive(false);
            row->upgrading_ = false;
            row->Fill(v, add, true);
        }
    } settle{this, v, add};
    upgrading_ = true;
    co_await Wait(effectDelay);
    if (GameObject* fx = upgradeEffect.get()) fx->SetActive(true);
    if (Text* t = Value.get()) t->SetText(NumberText::Shortest(v));
    if (Text* t = UpgradeValue.get()) t->gameObject().SetActive(false);
    co_await Wait(kEffectSeconds);
}

} // namespace qm

/*
 * Shows a pair of numbers as text and as a bar. The four Show overloads differ in which optional
 * pointers they pass on to SetValue, which does the work; a null pointer leaves that widget
 * untouched.
 */
#include "UIDetail.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/NumberText.h>

namespace qm {

void UIDetail::Show(int min, int max) {
    Log::Info("UIDetail " + std::to_string(min) + " / " + std::to_string(max));
    SetValue(min, max, nullptr, nullptr);
}

void UIDetail::Show(int min, int max, const std::string& name) { SetValue(min, max, &name, nullptr); }

void UIDetail::Show(int min, int max, std::shared_ptr<Sprite> sprite) { SetValue(min, max, nullptr, &sprite); }

void UIDetail::Show(int min, int max, const std::string& name, std::shared_ptr<Sprite> sprite) {
    SetValue(min, max, &name, &sprite);
}

void UIDetail::SetValue(int min, int max, const std::string* name, const std::shared_ptr<Sprite>* sprite) {
    if (Text* t = value.get()) t->SetText(NumberText::TwoDigits(min) + " / " + NumberText::TwoDigits(max));
    // The test on max avoids a division by zero; 7 of 10 fills 0.7 and 12 of 10 stays at 1.
    if (Image* f = fill.get())
        f->SetFillAmount(max > 0 ? std::clamp(static_cast<float>(min) / static_cast<float>(max), 0.f, 1.f) : 0.f);
    if (name)
        if (Text* t = title.get()) t->SetText(*name);
    // A given but empty sprite is still set, unlike a null pointer.
    if (sprite)
        if (Image* i = icon.get()) i->SetSprite(*sprite);
}

void UIDetail::SetText(Ref<Text> titleText, Ref<Text> valueText) {
    title = std::move(titleText);
    value = std::move(valueText);
}

} // namespace qm

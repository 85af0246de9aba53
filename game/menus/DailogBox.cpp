/*
 * Puts a GameBox message on the box's widgets and turns button taps into GameBox answers. Awake
 * wires the buttons; Show changes only texts, picture and visibility, so the same listeners serve
 * each message. GameBox is looked up at tap time, and without one no answer is raised.
 */
#include "DailogBox.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace qm {

namespace {

void OnTap(const Ref<Button>& button, Ref<DailogBox> box, void (DailogBox::*answer)()) {
    Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    // The listener keeps a Ref and resolves it at each tap, so a tap that outlives the box does
    // nothing.
    b->onClick.AddListener([box, answer] {
        if (DailogBox* d = box.get()) (d->*answer)();
    });
}

void Word(const Ref<Text>& text, const Ref<Button>& button, const std::string& word) {
    if (Text* t = text.get()) t->SetText(word);
    if (Button* b = button.get()) b->gameObject().SetActive(!word.empty());
}

} // namespace

void DailogBox::Awake() {
    const Ref<DailogBox> self(this);
    OnTap(Yes, self, &DailogBox::OnYesButtonClick);
    OnTap(No, self, &DailogBox::OnNoButtonClick);
    OnTap(Back, self, &DailogBox::OnNoButtonClick);
}

void DailogBox::Show(const GameBox::Message& message) {
    if (Text* t = title.get()) t->SetText(message.Title);
    if (Text* t = detail.get()) t->SetText(message.Detail);
    Word(positive, Yes, message.Positive);
    Word(negative, No, message.Negative);
    if (Image* i = icon.get()) {
        i->SetSprite(message.Icon);
        i->gameObject().SetActive(message.Icon != nullptr);
    }
    // Opened last, when the widgets already carry the new message.
    gameObject().SetActive(true);
}

void DailogBox::OnYesButtonClick() {
    if (GameBox* g = GameBox::Instance()) g->OnYesEvent();
}

void DailogBox::OnNoButtonClick() {
    if (GameBox* g = GameBox::Instance()) g->OnNOEvent();
    gameObject().SetActive(false);
}

} // namespace qm

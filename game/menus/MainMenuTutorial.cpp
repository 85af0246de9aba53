/*
 * Walks the player through a level's tutorial by raising one button at a time above the blockers.
 * OnStart picks the tutorial for the stored level and starts StepAfter; OnStep sets up the step at
 * stepIndex_; a tap on its button runs OnNextAction, which clears the step and starts StepAfter
 * for the next, until OnStep finds none and hides the blockers. level_ and current_ point into
 * levels, so that list must not change while a tutorial runs.
 */
#include "MainMenuTutorial.h"

#include <algorithm>
#include <cstdint>

#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <game/data/Controller.h>
#include <game/data/StoredRange.h>

namespace qm {

namespace {

void Last(GameObject* o) {
    if (o) o->transform().SetAsLastSibling();
}

Transform* ParentOf(GameObject* o) { return o ? o->transform().parent() : nullptr; }

} // namespace

bool MainMenuTutorial::TutorialEnd() const {
    const Controller* c = Controller::Instance();
    return c && c->TutorialEnd();
}
void MainMenuTutorial::SetTutorialEnd(bool done) {
    if (Controller* c = Controller::Instance()) c->SetTutorialEnd(done);
}
int MainMenuTutorial::GetIndex() const {
    const Controller* c = Controller::Instance();
    return c ? c->CustomIndex() : 0;
}
void MainMenuTutorial::SetGetIndex(int v) {
    if (Controller* c = Controller::Instance()) c->SetCustomIndex(v);
}

void MainMenuTutorial::Start() { OnStart(); }

void MainMenuTutorial::Hide(const Ref<GameObject>& o) {
    if (GameObject* g = o.get()) g->SetActive(false);
}

void MainMenuTutorial::OnStart() {
    level_ = nullptr;
    current_ = nullptr;
    stepIndex_ = 0;
    Controller* c = Controller::Instance();
    if (!c) return;
    const int stored = c->Level();
    for (const Level& l : levels) {
        if (l.LevelIndex == stored) {
            level_ = &l;
            break;
        }
    }
    if (!level_) {
        // Having no tutorial for this level counts as the end; the stored flag lets the event go
        // out once, not on each later start.
        if (!TutorialEnd()) {
            SetTutorialEnd(true);
            c->DesignEvent("Tutorial_End", true);
        }
        return;
    }
    // Counts this start. OnStep sets it back to 0 once the steps run out, so a first try has 1 and
    // a second after quitting midway has 2.
    SetGetIndex(GetIndex() + 1);
    for (const Ref<GameObject>* b : {&topBarBlocker, &tabBlocker, &panelBlocker}) {
        if (GameObject* g = b->get()) g->SetActive(true);
    }
    StartSequence(StepAfter(kFirstStepDelay));
    if (c->Cash() < level_->RequiredPrice) {
        // Each start without finishing pays the price once more; kept within what the
        // profile stores.
        const std::int64_t topUp = std::int64_t(level_->RequiredPrice) * GetIndex();
        // SetCash replaces the balance: with a RequiredPrice of 500 and 200 in hand, a first start
        // leaves 500 and a second 1000. The product is formed in 64 bits so that it can't overflow
        // before the cap.
        c->SetCash(static_cast<int>(std::min<std::int64_t>(topUp, kMaxStoredAmount)));
    }
}

Sequence MainMenuTutorial::StepAfter(float seconds) {
    if (seconds > 0.f) co_await Wait(seconds);
    OnStep();
}

void MainMenuTutorial::OnStep() {
    // Runs before the new step hides its own object, so one shared by both steps ends up hidden.
    if (current_) {
        if (GameObject* d = current_->disableObject.get()) d->SetActive(true);
    }
    current_ = level_ && stepIndex_ >= 0 && stepIndex_ < static_cast<int>(level_->steps.size())
                   ? &level_->steps[static_cast<std::size_t>(stepIndex_)]
                   : nullptr;
    if (!current_) {
        SetGetIndex(0);
        for (const Ref<GameObject>* b : {&topBarBlocker, &tabBlocker, &indicator, &panelBlocker}) Hide(*b);
        return;
    }
    const TutorialStep& s = *current_;
    GameObject* button = s.button.get();
    // Sibling order decides what lies on top: the blockers are moved to the end first and the
    // button after them, which leaves it above.
    Last(topBarBlocker.get());
    if (GameObject* p = panelBlocker.get()) {
        p->SetActive(!s.singleBlocker);
        if (GameObject* panel = s.panel.get()) p->transform().SetParent(&panel->transform(), false);
        Last(p);
    }
    if (Transform* parent = ParentOf(button)) {
        if (GameObject* t = tabBlocker.get()) {
            t->transform().SetParent(parent, false);
            Last(t);
        }
        Last(&parent->gameObject());
        Last(button);
        // A control nested deeper in its panel is raised with every holder up to the panel,
        // so the panel's blocker lies under all of them.
        if (GameObject* panel = s.panel.get(); panel && button->transform().IsChildOf(&panel->transform())) {
            for (Transform* t = parent->parent(); t && t != &panel->transform(); t = t->parent()) Last(&t->gameObject());
        }
    }
    Button* target = nullptr;
    if (button) {
        button->SetActive(true);
        target = button->GetComponent<Button>();
        // The step's object may be just a holder, so a Button inside it, even an inactive one,
        // will do.
        if (!target) target = button->GetComponentInChildren<Button>(true);
    }
    AddEvent(target, false);
    Hide(s.disableObject);
    if (GameObject* h = s.hint.get()) h->SetActive(true);
    if (s.IsScroller) {
        Transform* parent = ParentOf(button);
        if (Transform* grand = parent ? parent->parent() : nullptr) Last(&grand->gameObject());
        LockCarousel(true);
    }
    if (const Controller* c = Controller::Instance()) c->TutorialEvent(std::to_string(level_->LevelIndex) + "_" + s.Name);
}

void MainMenuTutorial::LockCarousel(bool locked) {
    if (locked) {
        GameObject* button = current_ ? current_->button.get() : nullptr;
        ScrollRect* view = button ? button->GetComponentInParent<ScrollRect>() : nullptr;
        carousel_ = view ? Ref<ScrollRect>(view) : Ref<ScrollRect>();
        if (!view) return;
        // Saved for the unlock to put back. Locking again before an unlock would save the false
        // values set below.
        carouselHorizontal_ = view->horizontal;
        carouselVertical_ = view->vertical;
        view->horizontal = view->vertical = false;
        view->StopMovement();
    } else if (ScrollRect* view = carousel_.get()) {
        view->horizontal = carouselHorizontal_;
        view->vertical = carouselVertical_;
        carousel_ = {};
    }
}

void MainMenuTutorial::AddEvent(Button* control, bool free) {
    if (!free) {
        // Only the tutorial's own listener goes, by its stored handle; the button's normal action
        // stays.
        if (Button* old = triggerTarget_.get()) old->onClick.RemoveListener(triggerDown_);
        triggerTarget_ = {};
        triggerDown_ = 0;
    }
    if (!control) return;
    Ref<MainMenuTutorial> self(this);
    triggerDown_ = control->onClick.AddListener([self] {
        if (MainMenuTutorial* t = self.get()) t->OnNextAction();
    });
    triggerTarget_ = Ref<Button>(control);
    GameObject* ind = indicator.get();
    if (!ind) return;
    ind->SetActive(true);
    ind->transform().SetParent(&control->transform(), false);
    if (auto* rt = ind->GetComponent<RectTransform>()) {
        rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rt->SetSizeDelta({0.f, 0.f});
        rt->SetAnchoredPosition({0.f, 0.f});
    }
    Last(ind);
    if (Image* shine = indicatorImage.get()) {
        if (const Image* look = control->GetComponent<Image>()) {
            shine->SetSprite(look->sprite());
            shine->type = look->type;
        }
    }
}

void MainMenuTutorial::OnNextAction() {
    if (!current_) return;
    const TutorialStep& s = *current_;
    if (s.IsScroller) LockCarousel(false);
    Hide(indicator);
    // Taken off at once, so a second tap during the wait can't advance stepIndex_ twice. current_
    // stays on the finished step until OnStep, which needs it to turn disableObject back on.
    AddEvent(nullptr, false);
    ++stepIndex_;
    StartSequence(StepAfter(s.nextStepTime));
    // s still refers to the finished step, even if OnStep has already moved current_ on.
    Hide(s.hint);
}

} // namespace qm

/*
 * Delivers input to the virtual buttons and axes or to the interface, and records or replays it
 * frame by frame. Outside calls become events and go through Take, which drops them while input is
 * held or a tape plays. Apply does the delivery for live and replayed events alike, and BeginFrame
 * steps the tape and closes each recorded frame.
 */
#include "InputFeed.h"

#include <engine/core/Time.h>
#include <engine/input/Input.h>

#include "UISystem.h"

namespace qm {
namespace {
InputFeed* g_feed = nullptr;
}

InputFeed::InputFeed() : previous_(g_feed) { g_feed = this; }

InputFeed::~InputFeed() {
    // Relies on feeds being destroyed newest first, since previous_ is a plain pointer to the feed
    // that was current before.
    if (g_feed == this) g_feed = previous_;
}

InputFeed* InputFeed::Current() { return g_feed; }

void InputFeed::Press(std::string_view button) { Take({InputEvent::Kind::Press, std::string(button)}); }
void InputFeed::Release(std::string_view button) { Take({InputEvent::Kind::Release, std::string(button)}); }
void InputFeed::SetAxis(std::string_view axis, float value) {
    // The axis value travels in amount.x, where Apply reads it back.
    Take({InputEvent::Kind::Axis, std::string(axis), 0, glm::vec2(0.f), glm::vec2(value, 0.f)});
}
void InputFeed::PointerDown(int pointer, glm::vec2 position) { Take({InputEvent::Kind::PointerDown, {}, pointer, position}); }
void InputFeed::PointerMove(int pointer, glm::vec2 position) { Take({InputEvent::Kind::PointerMove, {}, pointer, position}); }
void InputFeed::PointerUp(int pointer, glm::vec2 position) { Take({InputEvent::Kind::PointerUp, {}, pointer, position}); }
void InputFeed::Scroll(glm::vec2 position, glm::vec2 steps) {
    Take({InputEvent::Kind::Scroll, {}, 0, position, steps});
}

void InputFeed::Take(InputEvent e) {
    if (!Outside()) return;
    // Delivered before recording because the event is moved into pending_ afterwards.
    Apply(e);
    if (recording_) pending_.events.push_back(std::move(e));
}

// Does not check Outside(), so a tape's events get through while outside input is shut out.
void InputFeed::Apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Press:
        if (Input::Exists()) Input::Get().Press(e.name);
        break;
    case InputEvent::Kind::Release:
        if (Input::Exists()) Input::Get().Release(e.name);
        break;
    case InputEvent::Kind::Axis:
        if (Input::Exists()) Input::Get().SetAxis(e.name, e.amount.x);
        break;
    case InputEvent::Kind::PointerDown:
        if (UISystem* ui = UISystem::Current()) ui->PointerDown(e.pointer, e.position);
        break;
    case InputEvent::Kind::PointerMove:
        if (UISystem* ui = UISystem::Current()) ui->PointerMove(e.pointer, e.position);
        break;
    case InputEvent::Kind::PointerUp:
        if (UISystem* ui = UISystem::Current()) ui->PointerUp(e.pointer, e.position);
        break;
    case InputEvent::Kind::Scroll:
        if (UISystem* ui = UISystem::Current()) ui->Scroll(e.position, e.amount);
        break;
    }
}

void InputFeed::StartRecording() {
    recorded_ = InputTape{};
    pending_ = InputFrame{};
    recording_ = true;
}

InputTape InputFeed::StopRecording() {
    recording_ = false;
    // Inputs since the last BeginFrame belong to a frame that was never closed, so they are left
    // out of the tape.
    pending_ = InputFrame{};
    return std::move(recorded_);
}

void InputFeed::StartPlayback(InputTape tape) {
    tape_ = std::move(tape);
    cursor_ = 0;
    playing_ = true;
}

void InputFeed::StopPlayback() {
    playing_ = false;
    tape_ = InputTape{};
    cursor_ = 0;
}

// Ask before BeginFrame, which moves cursor_ on to the following frame.
double InputFeed::NextStep(double fallback) const { return playing() ? tape_.frames[cursor_].step : fallback; }

void InputFeed::BeginFrame() {
    if (playing()) {
        for (const InputEvent& e : tape_.frames[cursor_].events) Apply(e);
        // After the last frame cursor_ equals the frame count, so playing() turns false and
        // playbackDone() true.
        ++cursor_;
    }
    if (recording_) {
        // Pairs the events gathered since the last call with this frame's step. Replayed events
        // bypass Take and so do not enter pending_.
        pending_.step = Time::unscaledDeltaTime();
        recorded_.frames.push_back(std::move(pending_));
        pending_ = InputFrame{};
    }
}

} // namespace qm

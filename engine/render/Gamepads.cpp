/*
 * Opens SDL game controllers and turns their events into WindowEvents. Start brings up the
 * subsystem, TranslatePadEvent converts one SDL event, and PollEvent combines the two for runs
 * that have no window. The map of open pads is shared state: an added event fills it, a removed
 * event or Stop empties it, and button and axis events count only for pads found in it.
 */
#include "Gamepads.h"

#include <map>
#include <string>

#include <engine/core/Log.h>

#include "detail/GamepadEvents.h"

namespace qm {
namespace {

bool g_started = false;
// Remembers a failed start, so that polling every frame neither retries nor logs again until Stop
// clears it.
bool g_failed = false;
// Owns one open handle per pad; each must be closed when its entry goes.
std::map<SDL_JoystickID, SDL_GameController*> g_open; // instance id -> controller

// Sint16 reaches one step further below zero than above, so each side has its own divisor: -32768
// gives exactly -1 and 32767 exactly 1.
float AxisValue(Sint16 raw) { return raw < 0 ? static_cast<float>(raw) / 32768.f : static_cast<float>(raw) / 32767.f; }

} // namespace

// Returns true only when out was filled; on false, out is left as it was.
bool detail::TranslatePadEvent(const SDL_Event& e, WindowEvent& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // The added event names a device index; every later event names the instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("Gamepads: a controller could not be opened: ") + SDL_GetError());
            return false;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (g_open.count(id)) { // the start-up scan and the added event both report a pad
            // SDL counts opens per controller, so this gives back only the extra one and the
            // handle in the map stays usable.
            SDL_GameControllerClose(pad);
            return false;
        }
        g_open[id] = pad;
        out = WindowEvent{};
        out.type = WindowEvent::Type::PadAdded;
        out.pad = static_cast<int>(id);
        const char* name = SDL_GameControllerName(pad);
        out.key = name ? name : "controller";
        Log::Info("Gamepads: " + out.key + " plugged in");
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        // Here which is already the instance id, so it matches the map key directly. A pad that
        // never opened has no entry and is not reported.
        auto it = g_open.find(e.cdevice.which);
        if (it == g_open.end()) return false;
        SDL_GameControllerClose(it->second);
        g_open.erase(it);
        out = WindowEvent{};
        out.type = WindowEvent::Type::PadRemoved;
        out.pad = static_cast<int>(e.cdevice.which);
        Log::Info("Gamepads: a controller was pulled out");
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Input from a pad that is not open is dropped, so no button event is passed on before its
        // PadAdded or after its PadRemoved.
        if (!g_open.count(e.cbutton.which)) return false;
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        // SDL has no name for a button outside its known range, and key must not be built from
        // null.
        if (!name) return false;
        out = WindowEvent{};
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::Type::PadButtonDown : WindowEvent::Type::PadButtonUp;
        out.pad = static_cast<int>(e.cbutton.which);
        out.key = name;
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (!g_open.count(e.caxis.which)) return false;
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        if (!name) return false;
        out = WindowEvent{};
        out.type = WindowEvent::Type::PadAxis;
        out.pad = static_cast<int>(e.caxis.which);
        out.key = name;
        out.value = AxisValue(e.caxis.value);
        return true;
    }
    default:
        return false;
    }
}

bool Gamepads::Start() {
    if (g_started) return true;
    if (g_failed) return false;
    // Controllers keep reporting while another window has the focus: a desktop player may
    // hold the pad with the game window behind a chat window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Gamepads: no controller support: ") + SDL_GetError());
        g_failed = true;
        return false;
    }
    g_started = true;
    return true;
}

bool Gamepads::PollEvent(WindowEvent& out) {
    if (!Start()) return false;
    SDL_Event e;
    // Events that do not translate are taken off the queue and lost, so a window reading the same
    // queue would miss its own input.
    while (SDL_PollEvent(&e)) {
        if (detail::TranslatePadEvent(e, out)) return true;
    }
    return false;
}

int Gamepads::Count() { return static_cast<int>(g_open.size()); }

void Gamepads::Stop() {
    // The handles are closed while the subsystem is still running, and clearing both flags lets a
    // later Start try afresh.
    for (auto& [id, pad] : g_open) SDL_GameControllerClose(pad);
    g_open.clear();
    if (g_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_started = false;
    g_failed = false;
}

} // namespace qm

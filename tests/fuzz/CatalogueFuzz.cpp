// The catalogue reader and its check: any text either becomes a record that passes the
// check, or is refused with a reason; it never crashes, overflows or hangs.

#include <cstdint>
#include <string_view>

#include <engine/core/Log.h>
#include <game/data/Controller.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto d = Controller::XmlDeserializeText<Data>(text, &error)) {
        if (Controller::Validate(*d).empty()) {
            // What the game does with a catalogue it accepted: walk every ladder and level.
            for (const Weapon& w : d->Weapons) {
                for (const WeaponUpgrade& u : w.Upgrades) {
                    volatile int clip = static_cast<int>(u.ClipSize);
                    volatile float damage = u.Power * u.Accuracy;
                    (void)clip;
                    (void)damage;
                }
            }
            for (const Mode& m : d->Modes) {
                for (const Level& l : m.Levels) (void)d->Environments.at(static_cast<std::size_t>(l.MapID));
            }
        }
    } else if (error.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    (void)Controller::XmlDeserializeText<Weapon>(text, &error);
    return 0;
}

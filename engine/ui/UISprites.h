#pragma once
// Sprites by name, for screens described in files. A name is one of the generated sprites of
// SpriteFactory with its parameters in brackets ("White", "Circle(256)", "Ring(256, 0.06)",
// "RoundedRect(28)", "RoundedFrame(32, 3)", "VerticalGradient(top, bottom)",
// "GradientPanel(top, bottom, 36)", "Icon(Pause, 128)"), "none" (no sprite: a solid rect of
// the image's colour), a name registered here, or a name a registered provider knows
// ("CardIcons/Deer"). Reading a name checks it and draws nothing; Make draws.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <engine/render/Color.h>

#include "SpriteFactory.h"

namespace qm {

class Sprite;

class UISprites {
public:
    /// A checked sprite name, not yet drawn.
    struct Spec {
        enum class Kind { None, White, RoundedRect, RoundedFrame, Circle, Ring, VerticalGradient, GradientPanel, Icon, Named };
        Kind kind = Kind::None;
        int size = 0;                  ///< pixels: the radius of rounded shapes, the side of circles, rings and icons
        int thickness = 0;             ///< RoundedFrame's outline, pixels
        float fraction = 0.f;          ///< Ring's thickness, 0..1 of the radius
        Color top, bottom;             ///< the gradients' colours
        IconShape shape = IconShape::Check;
        std::string name;              ///< a registered or provided name
    };
    /// Reads colour arguments of gradients; nothing for an unknown colour.
    using ColorReader = std::function<std::optional<Color>(std::string_view)>;

    /// Reads a sprite name into spec. False, with error naming what is wrong ("unknown sprite
    /// 'Rng'", "Ring size 5000 is outside 4..1024"), when it names nothing that can be drawn.
    static bool Parse(std::string_view text, const ColorReader& colors, Spec& spec, std::string& error);
    /// The sprite (drawn on first use, then shared); nullptr for "none" and when a provider
    /// cannot make a name it said it knew (logged).
    static std::shared_ptr<Sprite> Make(const Spec& spec);

    /// Names a fixed sprite (replacing one of the same name).
    static void Register(std::string name, std::shared_ptr<Sprite> sprite);
    /// Hands every name that begins with prefix ("CardIcons/") to a provider: knows says
    /// whether it has the name (asked when a layout is read), make draws it (when it is built).
    static void RegisterProvider(std::string prefix, std::function<bool(std::string_view)> knows,
                                 std::function<std::shared_ptr<Sprite>(std::string_view)> make);
    /// True when a provider answers names beginning with prefix.
    static bool HasProvider(std::string_view prefix);
    /// Forgets every registered name and provider.
    static void Clear();
};

} // namespace qm

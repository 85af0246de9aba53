/*
 * Turns sprite text such as "RoundedRect(30)" into a Spec, and a Spec into a drawable Sprite, in
 * two separate steps. Parse checks the text and fills the Spec without creating a sprite, so a bad
 * name or argument is reported with a message while reading. Make later asks SpriteFactory for
 * generated shapes, or looks up a named sprite again in the shared registry. That registry holds
 * directly registered sprites and prefix providers, so both must be registered before the text
 * that uses them is parsed, and still be there when Make runs.
 */
#include "UISprites.h"

#include <map>
#include <vector>

#include <engine/core/Log.h>

#include "Sprite.h"
#include "detail/LayoutValues.h"

namespace qm {
namespace {

// The two halves serve different steps: Parse calls knows to accept or refuse a name, and Make
// calls make to obtain the sprite.
struct Provider {
    std::function<bool(std::string_view)> knows;
    std::function<std::shared_ptr<Sprite>(std::string_view)> make;
};

struct Registry {
    // std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> named;
    std::map<std::string, Provider, std::less<>> providers; // by prefix
};

// The registry is constructed on first use, so registering from another file's static initializer
// works whatever the initialization order.
Registry& R() {
    static Registry r;
    return r;
}

const Provider* ProviderFor(std::string_view name) {
    for (const auto& [prefix, p] : R().providers) {
        // The name must be longer than the prefix, so a bare prefix matches nothing. Prefixes are
        // tried in sorted order and the first match wins: with "a" and "ab" registered, "abc" goes
        // to "a".
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) return &p;
    }
    return nullptr;
}

struct Shape {
    const char* name;
    IconShape shape;
};
constexpr Shape kShapes[] = {
    {"Check", IconShape::Check}, {"Cross", IconShape::Cross}, {"Plus", IconShape::Plus},
    {"ArrowLeft", IconShape::ArrowLeft}, {"ArrowRight", IconShape::ArrowRight}, {"Play", IconShape::Play},
    {"Pause", IconShape::Pause}, {"Star", IconShape::Star}, {"Lock", IconShape::Lock},
    {"Coin", IconShape::Coin}, {"Gear", IconShape::Gear}, {"Home", IconShape::Home},
};

// One generated sprite: its name, its arguments in order (with the factory's defaults), and
// where the arguments go.
struct Maker {
    const char* name;
    UISprites::Spec::Kind kind;
    std::size_t minArgs, maxArgs;
};
// The argument limits also guard the indexing in Parse: a minimum of 2 lets the gradients read
// args[0] and args[1] without checking.
constexpr Maker kMakers[] = {
    {"White", UISprites::Spec::Kind::White, 0, 0},
    {"RoundedRect", UISprites::Spec::Kind::RoundedRect, 0, 1},
    {"RoundedFrame", UISprites::Spec::Kind::RoundedFrame, 0, 2},
    {"Circle", UISprites::Spec::Kind::Circle, 0, 1},
    {"Ring", UISprites::Spec::Kind::Ring, 0, 2},
    {"VerticalGradient", UISprites::Spec::Kind::VerticalGradient, 2, 2},
    {"GradientPanel", UISprites::Spec::Kind::GradientPanel, 2, 3},
    {"Icon", UISprites::Spec::Kind::Icon, 1, 2},
};

// Both bounds are inclusive. On failure out keeps its earlier value and error names the sprite,
// the argument and the accepted range.
bool Whole(const std::string& call, const std::string& what, const std::string& arg, int lo, int hi, int& out,
           std::string& error) {
    auto v = detail::ReadInt(arg);
    if (!v) {
        error = call + " " + what + " '" + arg + "' is not a whole number";
        return false;
    }
    if (*v < lo || *v > hi) {
        error = call + " " + what + " " + arg + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    out = *v;
    return true;
}

} // namespace

// On failure spec may already be partly filled, so use it only when the result is true.
bool UISprites::Parse(std::string_view text, const ColorReader& colors, Spec& spec, std::string& error) {
    spec = Spec{};
    const std::string_view t = detail::Trim(text);
    if (t.empty() || detail::SameWord(t, "none")) return true;
    // Registered names come before generated ones: a sprite registered as "Circle" hides the plain
    // word, while "Circle(64)" still reaches the generator.
    if (R().named.count(t)) {
        spec.kind = Spec::Kind::Named;
        spec.name = std::string(t);
        return true;
    }
    if (const Provider* p = ProviderFor(t)) {
        // A matching prefix claims the name for good; a refusal here is an error and does not fall
        // through to the generated shapes.
        if (!p->knows || !p->knows(t)) {
            error = "unknown sprite '" + std::string(t) + "'";
            return false;
        }
        spec.kind = Spec::Kind::Named;
        spec.name = std::string(t);
        return true;
    }
    std::string name;
    std::vector<std::string> args;
    if (!detail::ReadCall(t, name, args)) {
        error = "sprite '" + std::string(t) + "' has unbalanced brackets";
        return false;
    }
    const Maker* maker = nullptr;
    for (const Maker& m : kMakers) {
        if (name == m.name) maker = &m;
    }
    if (!maker) {
        error = "unknown sprite '" + name + "'";
        return false;
    }
    // For example, three arguments to RoundedFrame give "RoundedFrame takes 0 to 2 values, not 3".
    if (args.size() < maker->minArgs || args.size() > maker->maxArgs) {
        error = name + " takes " +
                (maker->minArgs == maker->maxArgs ? std::to_string(maker->minArgs)
                                                  : std::to_string(maker->minArgs) + " to " + std::to_string(maker->maxArgs)) +
                " values, not " + std::to_string(args.size());
        return false;
    }
    spec.kind = maker->kind;
    // Null means the argument was left out, and the default set in the case below stays.
    auto arg = [&](std::size_t i) -> const std::string* { return i < args.size() ? &args[i] : nullptr; };
    auto colour = [&](std::size_t i, Color& out) {
        // Without a colour reader, just plain colours can be read, not palette names.
        auto c = colors ? colors(args[i]) : detail::ReadPlainColor(args[i]);
        if (!c) {
            error = "unknown colour '" + args[i] + "'";
            return false;
        }
        out = *c;
        return true;
    };
    switch (spec.kind) {
    case Spec::Kind::RoundedRect:
        spec.size = 24;
        return !arg(0) || Whole(name, "radius", args[0], 2, 128, spec.size, error);
    case Spec::Kind::RoundedFrame:
        spec.size = 24;
        spec.thickness = 4;
        if (arg(0) && !Whole(name, "radius", args[0], 2, 128, spec.size, error)) return false;
        // The upper limit is the radius just read, so RoundedFrame(10, 12) is refused as outside
        // 1..10.
        return !arg(1) || Whole(name, "thickness", args[1], 1, spec.size, spec.thickness, error);
    case Spec::Kind::Circle:
        spec.size = 128;
        return !arg(0) || Whole(name, "size", args[0], 4, 1024, spec.size, error);
    case Spec::Kind::Ring:
        spec.size = 128;
        spec.fraction = 0.18f;
        if (arg(0) && !Whole(name, "size", args[0], 4, 1024, spec.size, error)) return false;
        if (arg(1)) {
            auto f = detail::ReadFloat(args[1]);
            if (!f || *f < 0.01f || *f > 1.f) {
                error = name + " thickness '" + args[1] + "' is not a fraction in 0.01..1";
                return false;
            }
            spec.fraction = *f;
        }
        return true;
    case Spec::Kind::VerticalGradient:
        return colour(0, spec.top) && colour(1, spec.bottom);
    case Spec::Kind::GradientPanel:
        spec.size = 24;
        if (!colour(0, spec.top) || !colour(1, spec.bottom)) return false;
        return !arg(2) || Whole(name, "radius", args[2], 2, 128, spec.size, error);
    case Spec::Kind::Icon: {
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes) {
            // Icon names match exactly, including case.
            if (args[0] == s.name) shape = &s;
        }
        if (!shape) {
            error = "unknown icon '" + args[0] + "'";
            return false;
        }
        spec.shape = shape->shape;
        spec.size = 96;
        return !arg(1) || Whole(name, "size", args[1], 8, 512, spec.size, error);
    }
    default:
        return true;
    }
}

std::shared_ptr<Sprite> UISprites::Make(const Spec& spec) {
    switch (spec.kind) {
    case Spec::Kind::None: return nullptr;
    case Spec::Kind::White: return SpriteFactory::White();
    case Spec::Kind::RoundedRect: return SpriteFactory::RoundedRect(spec.size);
    case Spec::Kind::RoundedFrame: return SpriteFactory::RoundedFrame(spec.size, spec.thickness);
    case Spec::Kind::Circle: return SpriteFactory::Circle(spec.size);
    case Spec::Kind::Ring: return SpriteFactory::Ring(spec.size, spec.fraction);
    case Spec::Kind::VerticalGradient: return SpriteFactory::VerticalGradient(spec.top, spec.bottom);
    case Spec::Kind::GradientPanel: return SpriteFactory::GradientPanel(spec.top, spec.bottom, spec.size);
    case Spec::Kind::Icon: return SpriteFactory::Icon(spec.shape, spec.size);
    // Named sprites are resolved at this point rather than in Parse, so a sprite registered again
    // under the same name in between is the one returned.
    case Spec::Kind::Named: break;
    }
    // Same order as in Parse: direct registrations first, then providers.
    if (auto it = R().named.find(spec.name); it != R().named.end()) return it->second;
    if (const Provider* p = ProviderFor(spec.name); p && p->make) {
        // A provider may return null even for a name it knows; that ends in the warning and a null
        // result.
        if (auto s = p->make(spec.name)) return s;
    }
    Log::Warning("UISprites: no sprite '" + spec.name + "' to draw");
    return nullptr;
}

// Registering a name again replaces its sprite; holders of the old one keep it alive through their
// shared_ptr.
void UISprites::Register(std::string name, std::shared_ptr<Sprite> sprite) { R().named[std::move(name)] = std::move(sprite); }

// A repeated prefix replaces both functions. With an empty knows, Parse refuses the names under
// that prefix.
void UISprites::RegisterProvider(std::string prefix, std::function<bool(std::string_view)> knows,
                                 std::function<std::shared_ptr<Sprite>(std::string_view)> make) {
    R().providers[std::move(prefix)] = {std::move(knows), std::move(make)};
}

// Compares the whole prefix, and does not test whether a sprite name falls under one.
bool UISprites::HasProvider(std::string_view prefix) { return R().providers.count(prefix) > 0; }

// Named specs parsed earlier hold just the name, so Make warns and returns null for them until the
// name or its provider is registered again.
void UISprites::Clear() {
    R().named.clear();
    R().providers.clear();
}

} // namespace qm

#pragma once
// Anything whose opacity a fade tween can drive (an image, a text, a canvas group). A class
// that is also a qm::Object gets its fades stopped when it is destroyed.

namespace qm {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    /// Current opacity, 0..1.
    virtual float fadeAlpha() const = 0;
    /// Sets the opacity, 0..1 (eases that overshoot may pass values slightly outside).
    virtual void SetFadeAlpha(float alpha) = 0;
};

} // namespace qm

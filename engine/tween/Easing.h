#pragma once
// Ease curves: maps linear progress 0..1 to eased progress. Back, elastic and spring curves
// overshoot outside 0..1 on purpose.

namespace qm {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
};

class Easing {
public:
    /// Eased progress for linear progress t (clamped to 0..1); every curve maps 0 to 0 and 1 to 1.
    static float Evaluate(Ease ease, float t);
    /// The curve's name as written in the enum ("InOutBack"), for logs and data.
    static const char* Name(Ease ease);
    /// The curve of that name; false (and Linear) when unknown.
    static bool Parse(const char* name, Ease& out);
};

} // namespace qm

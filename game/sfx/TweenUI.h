#pragma once
// An entrance movement, scaling or turn of an interface element, played once when it starts
// and again on each later enable. A ping-pong element loops back and forth for good, so it
// is started once and never again (a second loop would fight the first).

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/tween/Easing.h>

namespace qm {

class TweenUI : public Component {
public:
    /// What the tween drives.
    enum class Type { Position = 0, Scale = 1, Rotation = 2 };
    /// The ease kind: a curve, or ping-pong (linear, back and forth without end).
    struct TweenKind {
        Ease curve = Ease::Linear; ///< ease curve of each play
        bool pingPong = false;     ///< loop back and forth without end
        /// The ping-pong kind.
        static TweenKind PingPong() { return {Ease::Linear, true}; }
    };

    /// Start value: anchored position (x, y), local scale or local angles (degrees).
    glm::vec3 StartPoint{0.f};
    /// End value, as StartPoint.
    glm::vec3 EndPoint{0.f};
    /// Delay before the tween, seconds.
    float WaitTime = 0.f;
    /// Duration, seconds.
    float CompleteTime = 0.35f;
    /// What the tween drives.
    Type ActionType = Type::Position;
    /// The ease kind (default linear).
    TweenKind TweenType;
    /// Object sent "TweenStart" when a movement starts (optional).
    Ref<GameObject> ActionCall;
    /// True once Start ran.
    bool hasStart = false;

    /// Plays the entrance tween from StartPoint to EndPoint (replacing one still running).
    void Show();

    /// Marks the start and shows.
    void Start() override;
    /// Shows again on later enables, unless ping-pong.
    void OnEnable() override;
};

} // namespace qm

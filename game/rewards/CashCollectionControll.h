#pragma once
// The coin flight: a burst of coins from the reward to the gold counter. The coins are the
// children of this object, in order, each with a SaveCoinStartingPos; they are reused for
// every flight (shown, flown, hidden on landing and put back where they started). Every
// landing pulses the counter, plays the coin sound and buzzes the phone for a moment.

#include <functional>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class RectTransform;
class SaveCoinStartingPos;

class CashCollectionControll : public Component {
public:
    /// Where the coins fly to (the counter's icon); its parent pulses when a coin lands.
    Ref<RectTransform> TargetPosition;
    int index = 0;  ///< next coin to start
    int index1 = 0; ///< next coin to send to the target
    int index2 = 0; ///< next coin to land
    /// The current flight's callback: run when the second-to-last coin lands and again when
    /// the last one does (once with a single coin).
    std::function<void()> temp;

    float stagger = 0.025f;   ///< seconds between one coin and the next, at each step
    float holdTime = 0.35f;   ///< seconds a coin holds where it burst before it flies
    float growTime = 0.2f;    ///< seconds a coin takes to grow to full size
    float flyTime = 0.7f;     ///< seconds of flight to the target
    int vibrateMilliseconds = 10; ///< buzz per landing

    /// Starts a flight and remembers callback; a flight still in the air starts over, and
    /// only the newer callback runs. Without coins the callback runs at once.
    void NextCashFloat(std::function<void()> callback);
    /// The coins, in order.
    std::vector<SaveCoinStartingPos*> Coins() const;
    /// True while coins of the last flight have yet to land.
    bool IsFlying() const { return flying_; }

private:
    void SendToTarget();
    void Land();
    void Finish();

    bool flying_ = false;
};

} // namespace qm

#pragma once
// The pack store (the menu's Store screen): one StoreItem per pack of the catalogue. Packs
// priced in cash buy energy; packs priced in adverts are earned by watching rewarded videos,
// counted in the profile across restarts, and grant cash, gold, no more adverts, every level,
// every rifle or all of these once the count is reached.

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class ScrollRect;
class Text;
struct Pack;

class StoreItem : public Component {
public:
    Ref<Text> price;  ///< "1/3" for an advert pack, the cash price for the others (optional)
    Ref<Text> reward; ///< the amount granted, grouped by thousands (optional)
    int index = -1;   ///< position of its pack in the catalogue's list
    Ref<GameObject> done; ///< shown over the item once its one-time grant is made (optional)

    /// Binds the item to the pack at index: its button buys it, the texts show price (for an
    /// advert pack the videos watched of those needed) and value; the remove-ads and
    /// all-weapons offers stay inert once granted.
    void Show(int index, const std::string& price, float value);
    /// Click 5, then: an advert pack plays a video named after its pack type; an energy pack
    /// priced in cash is bought when the cash suffices; nothing else happens.
    void OnBuy();
    /// The pack it is bound to, or nullptr.
    const Pack* Bound() const;
    /// Greys the item out once its one-time grant has been made.
    void UpdateInteractable();

private:
    void ShowCount();
};

class StoreUI : public Component {
public:
    std::vector<Ref<StoreItem>> items; ///< entry n sells the pack with ID n
    Ref<ScrollRect> scroll;            ///< the list's scroll view

    /// The outcome of a watched video for the pack at position index: the count steps, and
    /// the grant and its message come when it reaches the price. Works with or without the
    /// store on screen (a late outcome still counts).
    static void OnVideo(int index);

    /// Fills every item from the catalogue.
    void Start() override;
    /// Back to the top of the list.
    void OnEnable() override;
    /// Click 0.
    void ShowPack(int index);
};

} // namespace qm

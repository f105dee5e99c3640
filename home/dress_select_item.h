#pragma once
// A category tab of the dress-up editor, a component of the tab node made from
// "prefabs/DressSelectItem": the category icon, a dot while the category holds new items, an ad
// badge for the categories one rewarded ad opens for good. The action tab (Anim) has a look of its
// own (idle and jump figures, which the tab hint alternates). Choosing a tab makes its category
// the open one and announces it (EventType::OnDressTypeSelect).
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/equip_types.h"

namespace engine {
class Image;
}

class DressSelectItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/DressSelectItem";

    // Sets the tab up for a category on its node and registers it as the category's tab (replacing
    // an earlier registration, so a reused tab is always the one found).
    void InitItem(engine::Node& node, BigEquipType category);
    // The button's handler: an ad-locked category asks for a rewarded video (and opens when it pays
    // out); any other opens and asks for the interval interstitial.
    void OnClickItem();
    // Makes this tab's category the open one.
    void adsCallBack();
    // The reward step of an ad-locked tab.
    void OnAdReward();
    // The new-items dot follows GameData.newGetDressBigType.
    void RushNewImg();
    void SetBGActive(bool on);
    void SetSelectGo(bool unselectedLook);
    void Clean() { SetBGActive(false); }
    // The action tab's figures for the tab hint: the jump figure shown (or the idle one).
    void ShowJump(bool jump);

    BigEquipType Category() const { return m_category; }
    bool IsAdLocked() const;

private:
    void ShowChild(std::string_view path, bool shown);

    BigEquipType m_category = BigEquipType::Anim;
    int m_clickListener = 0;
};

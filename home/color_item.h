#pragma once
// A swatch of one colour variant of a capsule item ("prefabs/ColorItem"): its colour dot ("color"),
// a lock mark ("isunlock"), a selection mark ("selected") and its button. A tap on an unlocked
// swatch dresses the character in this variant in place of the item's other variants and moves the
// selection mark of the colour bar's swatches (DressDataNew::DressColorDict) to it.
#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "state/feature_records.h"

class ColorItem {
public:
    // Finds the swatch's parts on its node and wires its button.
    explicit ColorItem(engine::Node& swatch);
    // Remembers the variant and its capsule row and tints the dot with the variant's colour.
    void Init(const GachaGroup& gachaGroup, const GachaTable& gachaTable);
    // Shows (locked) or hides the lock mark.
    void SetActive(bool locked);
    // Shows or hides the selection mark.
    void SetSelected(bool selected);
    bool Locked() const;
    bool Selected() const;
    // Nothing while locked or once its node is gone; otherwise takes the other variants off the character being dressed,
    // wears this one, marks this swatch alone and announces the change.
    void OnSelect();

    engine::NodeHandle transform;
    engine::NodeHandle unlock;
    engine::NodeHandle color;
    engine::NodeHandle selected;
    GachaGroup gachaGroup;
    GachaTable gachaTable;

private:
    // The button outlives this object when the bar rebuilds its swatches; its handler checks this.
    engine::Lifetime m_life;
};

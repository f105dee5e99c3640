#pragma once
// A swatch of one colour variant of a capsule item: its colour dot ("color"), a lock mark
// ("isunlock") and its button. A tap on an unlocked swatch dresses the character in this variant
// in place of the item's other variants.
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
    // Nothing while locked; otherwise takes the other variants off the character being dressed,
    // wears this one and announces the change.
    void OnSelect();

    engine::NodeHandle transform;
    engine::NodeHandle unlock;
    engine::NodeHandle color;
    GachaGroup gachaGroup;
    GachaTable gachaTable;
};

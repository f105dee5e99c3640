/*
 * Joins the three prop lists into one, sorted by category and built once, and numbers it from the
 * order alone, so moving a row changes ids.
 */
#include "tools/assetgen/scene_props.h"

#include <algorithm>

namespace assetgen {

const std::vector<PropArt>& SceneProps() {
    static const std::vector<PropArt> props = [] {
        std::vector<PropArt> all = SchoolProps();
        for (const auto& part : {SportsProps(), TownProps()}) all.insert(all.end(), part.begin(), part.end());
        std::stable_sort(all.begin(), all.end(), [](const PropArt& a, const PropArt& b) { return a.category < b.category; });
        return all;
    }();
    return props;
}

std::vector<int> ScenePropIds() {
    std::vector<int> ids;
    int category = 0, n = 0;
    for (const PropArt& prop : SceneProps()) {
        // Restarts at 1 with a new category; the second prop of 12 gets 701202.
        n = prop.category == category ? n + 1 : 1;
        category = prop.category;
        ids.push_back(700000 + category * 100 + n);
    }
    return ids;
}

} // namespace assetgen

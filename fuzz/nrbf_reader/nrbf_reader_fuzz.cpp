// Feeds arbitrary bytes to the save-file reader: it must refuse or accept them, never crash, and an
// accepted graph must be walkable and write back to a stream that reads again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>

#include "engine/store/nrbf_list.h"
#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_writer.h"

namespace {

// Visits every object once (graphs share objects) and checks the nesting bound.
std::size_t Walk(const engine::NrbfValue& value, int depth, std::unordered_set<const void*>& seen) {
    if (depth > 200) __builtin_trap();
    if (value.Identity() && !seen.insert(value.Identity()).second) return 0;
    std::size_t total = 1;
    if (const engine::NrbfObject* object = value.Object()) {
        for (std::size_t i = 0; i < object->MemberCount(); ++i) total += Walk(object->ValueAt(i), depth + 1, seen);
        if (auto items = engine::NrbfListItems(value)) total += items->size();
    } else if (const engine::NrbfArray* array = value.Array()) {
        for (const auto& item : array->Items()) total += Walk(item, depth + 1, seen);
    } else if (const auto* text = value.String()) {
        total += (*text)->size();
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::NrbfLimits limits;
    limits.maxElements = 1 << 16;
    const engine::NrbfReadResult result = engine::NrbfRead(std::span<const uint8_t>(data, size), limits);
    if (!result.Ok()) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    std::unordered_set<const void*> seen;
    Walk(engine::NrbfValue(result.root), 0, seen);
    // What we accept, we can write, and the writing reads back.
    const std::string again = engine::NrbfWrite(*result.root);
    if (!engine::NrbfRead(again, limits).Ok()) __builtin_trap();
    return 0;
}

// Feeds arbitrary bytes to the game's load path of every save record class: the direct decoder must
// never crash, and the record or the refusal it leads to must be the generic path's (the generic
// reader, then the field table).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/engine/store_nrbf/nrbf_test_records.h"

namespace {

template <class R>
void Check(std::string_view bytes, const engine::NrbfLimits& limits) {
    const auto [load, generic] = nrbf_test::BothPaths<R>(bytes, limits);
    if (load != generic) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::NrbfLimits limits;
    limits.maxElements = 1 << 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check<LocalRoleData>(bytes, limits);
    Check<LocalRoomData>(bytes, limits);
    Check<LocalMakerRoleData>(bytes, limits);
    Check<SweetHeartBaby>(bytes, limits);
    Check<StudioSaveData>(bytes, limits);
    return 0;
}

// Feeds arbitrary bytes to the bundle reader: it must refuse or accept them, never crash, and every
// lookup of an accepted bundle must stay inside its bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/bundle.h"

// Parses a copy of the input as a bundle and, if it is accepted, walks every listed texture,
// sprite, skeleton, material and JSON entry. Lookups by a listed name are used without a check, so
// the bundle must be able to find each name it lists. A sprite's texture is only tested for
// presence, since it may be missing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::BundleEntryType;
    const engine::BundleResult result = engine::Bundle::Parse(std::vector<uint8_t>(data, data + size), "fuzz.bytes");
    if (!result.Ok()) {
        return 0;
    }
    const engine::Bundle& bundle = *result.bundle;
    size_t total = 0;
    for (const auto& name : bundle.Names(BundleEntryType::Texture)) {
        auto bytes = bundle.FindTexture(name);
        for (uint8_t b : *bytes) {
            total += b;
        }
    }
    for (const auto& name : bundle.Names(BundleEntryType::Sprite)) {
        const auto* sprite = bundle.FindSprite(name);
        total += bundle.FindTexture(sprite->texture) ? 1 : 0;
    }
    for (auto type : {BundleEntryType::Skeleton, BundleEntryType::Material, BundleEntryType::Json}) {
        for (const auto& name : bundle.Names(type)) {
            auto text = type == BundleEntryType::Json ? bundle.FindJson(name)
                        : type == BundleEntryType::Material ? bundle.FindMaterial(name)
                                                            : bundle.FindSkeleton(name);
            for (char c : *text) {
                total += static_cast<uint8_t>(c);
            }
        }
    }
    // Making the result depend on the sum keeps the byte reads above from being optimized away.
    return total == 0xdeadbeef ? 1 : 0;
}

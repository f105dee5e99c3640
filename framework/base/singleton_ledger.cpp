/*
 * Keeps a list of live instances in order of creation, each with the address of its slot and a
 * function that empties it. Names are demangled only when Live is asked.
 */
#include "framework/base/singleton_ledger.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace WQ {
namespace {

struct Entry {
    const void* slot;
    const char* type;
    SingletonLedger::Drop drop;
};

// Built on first use, so tracking works even during static initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::string Demangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

void SingletonLedger::Track(const void* slot, const char* mangledType, Drop drop) {
    // Keeps one entry per slot; tracking again moves it to the newest end.
    Forget(slot);
    Entries().push_back({slot, mangledType, drop});
}

void SingletonLedger::Forget(const void* slot) {
    std::erase_if(Entries(), [slot](const Entry& entry) { return entry.slot == slot; });
}

std::vector<std::string> SingletonLedger::Live() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) names.push_back(Demangled(entry.type));
    return names;
}

int SingletonLedger::DropAll() {
    int dropped = 0;
    // A destructor may create or drop other instances; take them one at a time.
    while (!Entries().empty()) {
        // Copied and removed before the drop, which resets the slot without calling Forget and may
        // grow the list.
        const Entry entry = Entries().back();
        Entries().pop_back();
        entry.drop();
        ++dropped;
    }
    return dropped;
}

} // namespace WQ

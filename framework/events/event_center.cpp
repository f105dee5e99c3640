/*
 * Holds the process-wide table behind the event bus, mapping a key to its callback signature and
 * its listeners in order of addition. Adding, removing and counting for a key first go through
 * LiveEntry, which clears out listeners whose owners have ended. A broadcast takes a shared
 * pointer to the list, and later changes copy the list while that pointer is held, so the running
 * loop keeps iterating over an unchanged vector.
 */
#include "framework/events/event_center.h"

#include <unordered_map>

#include "engine/core/log.h"

namespace WQ {

namespace {

// Replaces the first {0}, {1} and so on with the arguments in order; an argument without a marker
// is dropped.
std::string Format(std::string text, std::initializer_list<std::string> arguments) {
    int index = 0;
    for (const std::string& argument : arguments) {
        std::string marker(1, '{');
        marker += std::to_string(index++);
        marker += '}';
        if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), argument);
    }
    return text;
}

} // namespace

struct EventTableAccess {
    struct Entry {
        std::type_index signature = typeid(void);
        std::string signatureName;
        // Shared with running broadcasts; changed in place only when no broadcast holds it.
        std::shared_ptr<EventCenter::Snapshot> listeners = std::make_shared<EventCenter::Snapshot>();

        // A use count above 1 means a broadcast still holds the list, so the change goes to a
        // fresh copy. The copy duplicates the pointers, not the listeners themselves.
        EventCenter::Snapshot& Writable() {
            if (listeners.use_count() > 1) listeners = std::make_shared<EventCenter::Snapshot>(*listeners);
            return *listeners;
        }
    };
    using Table = std::unordered_map<EventCenter::Key, Entry, EventCenter::KeyHash>;

    // m_EventTable: one table for the whole run, created on first use.
    static Table& m_EventTable() {
        static Table table;
        return table;
    }

    // Drops listeners whose owner has ended; drops the key when none is left, which frees its signature.
    // Returns the entry, or nullptr when the key has no listener.
    static Entry* LiveEntry(const EventCenter::Key& key) {
        Table& table = m_EventTable();
        auto found = table.find(key);
        if (found == table.end()) return nullptr;
        Entry& entry = found->second;
        bool anyExpired = false;
        // Looking before calling Writable avoids copying a list that a broadcast holds when there
        // is nothing to remove.
        for (const auto& listener : *entry.listeners) anyExpired = anyExpired || listener->owner.Expired();
        if (anyExpired) {
            auto& list = entry.Writable();
            std::erase_if(list, [](const auto& listener) { return listener->owner.Expired(); });
        }
        if (entry.listeners->empty()) {
            table.erase(found);
            return nullptr;
        }
        return &entry;
    }
};

void EventCenter::AddListenerImpl(const Key& key, std::type_index signature, SignatureNameOf signatureName,
                                  std::shared_ptr<const event_detail::ListenerBase> listener, NameOf keyName) {
    EventTableAccess::Entry* entry = EventTableAccess::LiveEntry(key);
    // LiveEntry has already run, so a key whose former listeners have all expired accepts a new
    // signature here instead of throwing.
    if (entry && entry->signature != signature) {
        throw EventCenterError(Format("尝试为事件{0}添加不同类型的委托，当前事件所对应委托是{1}，要添加的委托类型为{2}",
                                      {keyName(key.value), entry->signatureName, signatureName()}));
    }
    if (!entry) {
        entry = &EventTableAccess::m_EventTable()[key];
        entry->signature = signature;
        entry->signatureName = signatureName();
    }
    entry->Writable().push_back(std::move(listener));
}

void EventCenter::RemoveListenerImpl(const Key& key, std::type_index signature, SignatureNameOf signatureName,
                                     const event_detail::Identity& identity, NameOf keyName) {
    // Keys are dropped as soon as their last listener goes, so an empty entry never stays behind
    // and "no entry" covers both removal problems of normal use.
    EventTableAccess::Entry* entry = EventTableAccess::LiveEntry(key);
    if (!entry) {
        engine::Log::Warning(Format("移除监听错误：没有事件码{0}", {keyName(key.value)}));
        return;
    }
    // The signature is checked before the search, so a mismatch throws even if the callback was
    // never added. A matching signature with an unknown identity changes nothing and logs nothing.
    if (entry->signature != signature) {
        throw EventCenterError(Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                                      {keyName(key.value), entry->signatureName, signatureName()}));
    }
    const Snapshot& current = *entry->listeners;
    // Searching from the end removes the latest duplicate: with A, B, A, removing A leaves A, B.
    // The index stays valid after Writable because a copy keeps the order.
    for (auto at = current.size(); at-- > 0;) {
        if (current[at]->identity == identity) {
            Snapshot& list = entry->Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }
    if (entry->listeners->empty()) EventTableAccess::m_EventTable().erase(key);
}

std::shared_ptr<const EventCenter::Snapshot> EventCenter::BeginBroadcast(const Key& key, std::type_index signature,
                                                                         NameOf keyName) {
    auto& table = EventTableAccess::m_EventTable();
    auto found = table.find(key);
    if (found == table.end()) return nullptr;
    // Expired listeners are purged here just on a mismatch. Otherwise they stay in the returned
    // list, where Broadcast skips them and calls PurgeExpired after its loop.
    if (found->second.signature != signature) {
        // Listeners whose owners have ended no longer hold the key's signature.
        EventTableAccess::Entry* entry = EventTableAccess::LiveEntry(key);
        if (!entry) return nullptr;
        throw EventCenterError(Format("广播事件错误：事件{0}对应的委托有不同类型", {keyName(key.value)}));
    }
    // Returning a copy of the pointer raises the use count, which is what makes Writable copy
    // during the broadcast.
    return found->second.listeners;
}

void EventCenter::PurgeExpired(const Key& key) { EventTableAccess::LiveEntry(key); }

int EventCenter::ListenerCountImpl(const Key& key) {
    EventTableAccess::Entry* entry = EventTableAccess::LiveEntry(key);
    return entry ? static_cast<int>(entry->listeners->size()) : 0;
}

// Counts without purging, since erasing keys through LiveEntry would invalidate this loop's
// iterator.
int EventCenter::TotalListenerCount() {
    int count = 0;
    for (const auto& [key, entry] : EventTableAccess::m_EventTable())
        for (const auto& listener : *entry.listeners)
            if (!listener->owner.Expired()) ++count;
    return count;
}

// A broadcast in progress still runs to the end of its own list, because it shares ownership of
// it.
void EventCenter::Clear() { EventTableAccess::m_EventTable().clear(); }

} // namespace WQ

#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/global.h"
#include "base/ordered_map.h"

namespace diorama {

/// A listener of the event bus. Its method may take the arguments by value or by const reference.
template <class... Ts>
using Callback = Action<const Ts&...>;

template <class R, class... Ts>
using ReturnCallback = Delegate<R(const Ts&...)>;

namespace detail {

template <class T>
struct PayloadOf {
    using Type = T;
};
template <class T>
struct PayloadOf<T*> {
    using Type = Ref<T>;
};
template <class T>
struct PayloadOf<Weak<T>> : PayloadOf<T*> {};
template <>
struct PayloadOf<std::string_view> : PayloadOf<std::string> {};
template <>
struct PayloadOf<const char*> : PayloadOf<std::string> {};
template <std::size_t length>
struct PayloadOf<char[length]> : PayloadOf<std::string> {};

/// The type under which an argument travels: text as std::string, an object as a Ref.
template <class T>
using Payload = PayloadOf<T>::Type;

template <class T>
std::conditional_t<std::is_same_v<Payload<T>, T>, const T&, Payload<T>> AsPayload(const T& value) {
    if constexpr (std::is_same_v<Payload<T>, T>) {
        return value;
    } else {
        return Payload<T>(value);
    }
}

void WarnOfRemovalFromUnknownId(int id);
std::string DescribeTable(std::string_view kind, std::initializer_list<const TypeInfo*> types);
std::string DescribeId(int id);
std::string DescribeListener(const Object* receiver);

template <class Table>
std::string Dump(std::string heading, const Table& table) {
    for (const auto& [id, entry] : table) {
        heading += DescribeId(id);
        for (const auto& listener : entry.Listeners()) {
            if (!listener.Orphaned()) heading += DescribeListener(listener.Receiver());
        }
    }
    return heading;
}

}  // namespace detail

/// The process-wide event bus: synchronous, keyed by an id (see MsgType) and by the exact types of
/// the arguments. A broadcast with other types, `5.0` for `5.0f` or a derived Ref for its base,
/// reaches nobody, so name the types wherever they are not plain to see.
///
///     Messenger::AddListener<float>(MsgType::AssetUnloadEvent, {this, &Monitor::OnUnload});
///     Messenger::Broadcast<float>(MsgType::AssetUnloadEvent, 5);
class Messenger {
public:
    template <class... Ts>
    static void AddListener(int id, std::type_identity_t<Callback<Ts...>> listener) {
        Table<Ts...>::Get()[id].Add(std::move(listener));
    }

    /// Adds the listener for as long as the connection lives.
    template <class... Ts>
    static Connection Connect(int id, std::type_identity_t<Callback<Ts...>> listener) {
        return Table<Ts...>::Get()[id].Connect(std::move(listener));
    }

    /// Removes the last equal listener.
    template <class... Ts>
    static void RemoveListener(int id, const std::type_identity_t<Callback<Ts...>>& listener) {
        if (auto* event = Find<Ts...>(id)) {
            event->Remove(listener);
        } else if (sizeof...(Ts) != 1) {
            detail::WarnOfRemovalFromUnknownId(id);
        }
    }

    /// Calls the listeners that there were when it began, in the order they were added. One that
    /// throws ends the broadcast, silently.
    template <class... Ts>
    static void Broadcast(int id, const Ts&... args) {
        const auto* event = Find<detail::Payload<Ts>...>(id);
        if (!event) return;
        try {
            (*event)(detail::AsPayload(args)...);
        } catch (...) {
        }
    }

    /// Whether a listener without arguments was ever added for the id.
    static bool HasReceiver(int id) { return Find(id) != nullptr; }

    /// Whether a listener of these argument types is left for the id, its receiver alive.
    template <class... Ts>
    static bool IsListened(int id) {
        const auto* event = Find<Ts...>(id);
        return event && !event->Empty();
    }

    /// A dump of one table, for debugging.
    template <class... Ts>
    static std::string ToString() {
        return detail::Dump(detail::DescribeTable("Messenger", {&TypeOf<Ts>()...}),
                            Table<Ts...>::Get());
    }

private:
    template <class... Ts>
    struct Events : OrderedMap<int, Event<const Ts&...>> {};
    template <class... Ts>
    using Table = Global<Events<Ts...>>;

    template <class... Ts>
    static Event<const Ts&...>* Find(int id) {
        auto* events = Table<Ts...>::Peek();
        return events ? events->Find(id) : nullptr;
    }
};

/// The tables of the event bus whose listeners answer with an `R`.
template <class R, class... Ts>
class ReturnMessenger {
public:
    using Listener = ReturnCallback<R, Ts...>;

    static void AddListener(int id, Listener listener) {
        Entry& entry = Global<Table>::Get()[id];
        entry.Add(std::move(listener));
        ++entry.version;
    }

    /// Removes the first equal listener.
    static void RemoveListener(int id, const Listener& listener) {
        Entry* entry = Find(id);
        if (entry && entry->RemoveFirst(listener)) ++entry->version;
    }

    /// Appends each listener's answer to `collector`, which may be null. A listener that throws
    /// only loses its answer. Throws Error if a listener changes the listeners of this id.
    static void Broadcast(std::vector<R>* collector, int id, const Ts&... args) {
        const Entry* entry = Find(id);
        if (!entry) return;
        const unsigned version = entry->version;
        for (const Listener& listener : entry->Listeners()) {
            if (listener.Orphaned()) continue;
            try {
                R answer = listener(args...);
                if (collector) collector->push_back(std::move(answer));
            } catch (...) {
            }
            if (entry->version != version) {
                throw Error("the listeners of message {} were modified during its broadcast", id);
            }
        }
    }

    /// A dump of this table, for debugging.
    static std::string ToString() {
        Table listened = Global<Table>::Get();
        listened.EraseIf([](const auto& each) { return each.second.Empty(); });
        return detail::Dump(sizeof...(Ts) == 0
                                ? detail::DescribeTable("ReturnMessenger", {&TypeOf<R>()})
                                : detail::DescribeTable("ReturnMessenger", {&TypeOf<Ts>()...}),
                            listened);
    }

private:
    // An entry stays when it is empty, since a broadcast may be reading it.
    struct Entry : DelegateList<R(const Ts&...)> {
        unsigned version = 0;
    };
    using Table = OrderedMap<int, Entry>;

    static Entry* Find(int id) {
        Table* table = Global<Table>::Peek();
        return table ? table->Find(id) : nullptr;
    }
};

}  // namespace diorama

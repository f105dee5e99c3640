#pragma once
// What a panel takes when it opens. Each panel states its arguments once, as its Args: a list of
// types, read back by position,
//
//     using Args = PanelArgs<int, std::string>;          // args.Get<0>(), args.Get<1>()
//
// or a struct whose members carry their defaults and which lists its members in order:
//
//     struct Args {
//         int tab = 0;
//         std::string title;
//         static constexpr auto Fields() { return std::tuple{&Args::tab, &Args::title}; }
//     };
//
// Opening by class (PanelController::Open<T>({...})) builds T::Args directly, so the compiler checks
// every argument, narrowing included. Opening by type name passes loose arguments (PanelPara, one
// std::any per position, as data and scripts give them); ConvertPanelArgs turns them into T::Args:
// a missing or empty element keeps the member's default, elements past the last member are ignored,
// and an element of another type is an error naming the panel and the position, so the panel does
// not open. A member declared Lenient<T> takes an element of another type as none instead.
//
// Conversion of one element to a member of type T (PanelArg<T>): the element holds a T; besides,
// a std::string member takes a const char* (a text literal in a braced list; null is ""), a
// std::optional<T> or Lenient<T> member converts as T, and a std::variant member takes the first
// alternative that converts.
#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/base/type_name.h"

namespace WQ {

// Loose arguments of an open by type name: one element per position.
using PanelPara = std::vector<std::any>;

// A member that takes an element of another type as none: empty when the element is missing, empty
// or of another type.
template <class T>
struct Lenient : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
};

namespace panel_detail {

template <std::size_t Index, class T>
struct ArgSlot {
    T value{};
};

template <class Indices, class... Ts>
struct ArgList;

template <std::size_t... Indices, class... Ts>
struct ArgList<std::index_sequence<Indices...>, Ts...> : ArgSlot<Indices, Ts>... {
    template <std::size_t Index>
    using Type = std::tuple_element_t<Index, std::tuple<Ts...>>;

    template <std::size_t Index>
    Type<Index>& Get() {
        return static_cast<ArgSlot<Index, Type<Index>>&>(*this).value;
    }
    template <std::size_t Index>
    const Type<Index>& Get() const {
        return static_cast<const ArgSlot<Index, Type<Index>>&>(*this).value;
    }
    static constexpr auto Fields() { return std::tuple{&ArgSlot<Indices, Ts>::value...}; }
};

} // namespace panel_detail

// A panel's arguments as a list of types; an aggregate, so `{1, std::string("a")}` builds it, and
// missing trailing arguments are value-initialised (0, empty).
template <class... Ts>
using PanelArgs = panel_detail::ArgList<std::index_sequence_for<Ts...>, Ts...>;

// The arguments of a panel that takes none (PanelBase::Args).
using NoPanelArgs = PanelArgs<>;

// How one loose element converts to a member of type T; see the top of the file.
template <class T>
struct PanelArg {
    static std::optional<T> From(const std::any& element) {
        if (const T* value = std::any_cast<T>(&element)) return *value;
        return std::nullopt;
    }
    static std::string Name() { return TypeNameOf(typeid(T)); }
};

template <>
struct PanelArg<std::string> {
    static std::optional<std::string> From(const std::any& element);
    static std::string Name() { return "string"; }
};

template <class T>
struct PanelArg<std::optional<T>> {
    static std::optional<std::optional<T>> From(const std::any& element) {
        if (const auto* value = std::any_cast<std::optional<T>>(&element)) return *value;
        if (std::optional<T> value = PanelArg<T>::From(element)) return std::optional<T>(std::move(*value));
        return std::nullopt;
    }
    static std::string Name() { return PanelArg<T>::Name(); }
};

template <class T>
struct PanelArg<Lenient<T>> {
    static std::optional<Lenient<T>> From(const std::any& element) {
        if (std::optional<T> value = PanelArg<T>::From(element)) return Lenient<T>(std::move(*value));
        return std::nullopt;
    }
    static std::string Name() { return PanelArg<T>::Name(); }
};

template <class... Ts>
struct PanelArg<std::variant<Ts...>> {
    static std::optional<std::variant<Ts...>> From(const std::any& element) {
        if (const auto* value = std::any_cast<std::variant<Ts...>>(&element)) return *value;
        std::optional<std::variant<Ts...>> converted;
        ((converted = converted ? converted : Alternative<Ts>(element)), ...);
        return converted;
    }
    static std::string Name() {
        std::string name;
        ((name += (name.empty() ? "" : " or ") + PanelArg<Ts>::Name()), ...);
        return name;
    }

private:
    template <class T>
    static std::optional<std::variant<Ts...>> Alternative(const std::any& element) {
        if (std::optional<T> value = PanelArg<T>::From(element)) return std::variant<Ts...>(std::move(*value));
        return std::nullopt;
    }
};

namespace panel_detail {

template <class T>
inline constexpr bool kIsLenient = false;
template <class T>
inline constexpr bool kIsLenient<Lenient<T>> = true;

// "argument [1] is int, expected string".
std::string WrongArgument(std::size_t position, const std::type_info& given, const std::string& expected);

template <class T>
bool ConvertElement(const PanelPara& para, std::size_t position, T& member, std::string& error) {
    if (position >= para.size() || !para[position].has_value()) return true;
    if (std::optional<T> value = PanelArg<T>::From(para[position])) {
        member = std::move(*value);
        return true;
    }
    if constexpr (kIsLenient<T>) {
        member.reset();
        return true;
    } else {
        error = WrongArgument(position, para[position].type(), PanelArg<T>::Name());
        return false;
    }
}

} // namespace panel_detail

// Loose arguments to Args, by Args::Fields(). Returns nothing and fills error (the position, the
// element's type and the type expected) when an element has another type than its member.
template <class Args>
std::optional<Args> ConvertPanelArgs(const PanelPara& para, std::string& error) {
    static_assert(requires { Args::Fields(); },
                  "a panel's Args struct lists its members in order: static constexpr auto Fields()");
    Args args{};
    constexpr auto fields = Args::Fields();
    const bool converted = [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return (panel_detail::ConvertElement(para, Index, args.*std::get<Index>(fields), error) && ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(fields)>>());
    if (!converted) return std::nullopt;
    return args;
}

} // namespace WQ

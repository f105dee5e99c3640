#pragma once
// What the panel controller knows of a panel class: how to make one, how to check loose arguments
// against its Args, and how to show it with its arguments. One per class: PanelTypeOf<T>().
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/panels/panel_args.h"
#include "framework/panels/panel_base.h"

namespace WQ {

struct PanelType {
    std::unique_ptr<PanelBase> (*create)();
    // Loose arguments to the class's Args, held in a std::any; nothing, with error filled, when an
    // element has another type than its member.
    std::optional<std::any> (*convert)(const PanelPara& para, std::string& error);
    // Shows the panel (made by create) with Args held in args: OnShow(const Args&), or OnShow().
    void (*show)(PanelBase& panel, const std::any& args);
};

namespace panel_detail {

template <class T>
void Show(PanelBase& panel, const std::any& args) {
    if constexpr (std::is_same_v<typename T::Args, NoPanelArgs>)
        static_cast<T&>(panel).OnShow();
    else
        static_cast<T&>(panel).OnShow(std::any_cast<const typename T::Args&>(args));
}

template <class T>
std::optional<std::any> Convert(const PanelPara& para, std::string& error) {
    std::optional<typename T::Args> args = ConvertPanelArgs<typename T::Args>(para, error);
    if (!args) return std::nullopt;
    return std::any(std::move(*args));
}

} // namespace panel_detail

template <class T>
const PanelType& PanelTypeOf() {
    static_assert(std::is_base_of_v<PanelBase, T>, "a panel class derives from WQ::PanelBase");
    static const PanelType type{[]() -> std::unique_ptr<PanelBase> { return std::make_unique<T>(); },
                                &panel_detail::Convert<T>, &panel_detail::Show<T>};
    return type;
}

} // namespace WQ

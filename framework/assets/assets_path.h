#pragma once
// Resource paths of the framework's own panels and tables.
namespace WQ {

struct AssetsPath {
    static constexpr const char* LoadingPanel = "Panel/LoadingPanel";
    static constexpr const char* Toast = "Windows/Toast";
    static constexpr const char* StartPanel = "Panel/StartPanel";
    static constexpr const char* Language = "Table/default_language";
    static constexpr const char* Global = "Table/global";
    static constexpr const char* Advertisement = "Table/Advertisement";
};

} // namespace WQ

#pragma once
// Seven named colours for log lines. Only the silent log hook takes one, so no colour reaches a log.
#include <string_view>

namespace WQ {

class LogColor {
public:
    static const LogColor HotPink, Crimson, Magenta, DeepSkyBlue, Cyan, Green, Yellow;

    explicit constexpr LogColor(int index) : m_index(index) {}
    int Index() const { return m_index; }
    // The colour text ("#FF69B4"), or "" for an index outside the seven.
    std::string_view ToString() const;

private:
    int m_index;
};

} // namespace WQ

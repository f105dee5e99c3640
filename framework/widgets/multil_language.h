#pragma once
// A stored list of language folders with the current choice; kept as data, read by nothing.
#include <string>
#include <vector>

namespace WQ {

struct MultiLanguageItem {
    MultiLanguageItem(std::string path, std::string name) : languagePath(std::move(path)), languageName(std::move(name)) {}
    std::string languagePath;
    std::string languageName;
};

class MultilLanguage {
public:
    std::string currentLanguage = "中文";
    std::string currentLanguagePath;
    std::vector<MultiLanguageItem> Config;
};

} // namespace WQ

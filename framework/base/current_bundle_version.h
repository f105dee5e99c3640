#pragma once
// The app-version text that prefixes every remote-configuration key ("152_SwitchInter"). "152"
// until start-up stores the app's version code.
#include <string>

class CurrentBundleVersion {
public:
    static inline std::string version = "152";
};

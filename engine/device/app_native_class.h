#pragma once
// Local stand-in for the app's own native classes (its activity class and its application class):
// answers from the settings and records every call with its arguments and result.
#include "engine/device/native_call_recorder.h"

#include <atomic>
#include <string>

namespace engine {

struct AppNativeOptions {
    int androidApiLevel = 33;        // "GetAndroidVersion"
    std::string versionCode = "152"; // "GetVersionCode" of the application class
    bool splashShowed = false;       // "checkSplashShowed"
};

class AppNativeClass {
public:
    static constexpr const char* ClassName = "AppNative";
    static constexpr const char* ApplicationClassName = "GameApplication";

    AppNativeClass(AppNativeOptions options, NativeCallRecorder& recorder);

    // "GetAndroidVersion": the API level.
    int GetAndroidVersion();
    // "GetVersionCode" (application class): the version code that prefixes remote config keys.
    std::string GetVersionCode();
    // "checkSplashShowed": whether the splash has been shown.
    bool CheckSplashShowed();
    // "PlayintAds": true when a full-screen ad starts showing, false when it closes. Any thread.
    void PlayintAds(bool playing);
    // "thinkInitCom": analytics started under this distinct id.
    void ThinkInitCom(const std::string& distinctId);
    // "initTp": the start notice when analytics is gated off.
    void InitTp();

    bool IsPlayingAds() const { return m_playingAds.load(); }

private:
    void Record(const char* className, const char* method, nlohmann::json args, nlohmann::json result);

    AppNativeOptions m_options;
    NativeCallRecorder& m_recorder;
    std::atomic<bool> m_playingAds{false};
};

} // namespace engine

/*
 * Passes each native call to a shared recorder as class name, method, JSON argument array and
 * result. The options are fixed at construction, so the ad flag is the only state that changes.
 * The recorder is held by reference and must outlive this object.
 */
#include "engine/device/app_native_class.h"

namespace engine {

AppNativeClass::AppNativeClass(AppNativeOptions options, NativeCallRecorder& recorder)
    : m_options(std::move(options)), m_recorder(recorder) {}

void AppNativeClass::Record(const char* className, const char* method, nlohmann::json args, nlohmann::json result) {
    m_recorder.Record(NativeCall{className, method, std::move(args), std::move(result)});
}

int AppNativeClass::GetAndroidVersion() {
    Record(ClassName, "GetAndroidVersion", nlohmann::json::array(), m_options.androidApiLevel);
    return m_options.androidApiLevel;
}

std::string AppNativeClass::GetVersionCode() {
    // Recorded under the application class, unlike the other methods here.
    Record(ApplicationClassName, "GetVersionCode", nlohmann::json::array(), m_options.versionCode);
    return m_options.versionCode;
}

bool AppNativeClass::CheckSplashShowed() {
    Record(ClassName, "checkSplashShowed", nlohmann::json::array(), m_options.splashShowed);
    return m_options.splashShowed;
}

void AppNativeClass::PlayintAds(bool playing) {
    // Set before recording, so IsPlayingAds already gives the new state when the recorder receives
    // the call.
    m_playingAds = playing;
    Record(ClassName, "PlayintAds", nlohmann::json::array({playing}), nullptr);
}

void AppNativeClass::ThinkInitCom(const std::string& distinctId) {
    Record(ClassName, "thinkInitCom", nlohmann::json::array({distinctId}), nullptr);
}

void AppNativeClass::InitTp() { Record(ClassName, "initTp", nlohmann::json::array(), nullptr); }

} // namespace engine

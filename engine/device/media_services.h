#pragma once
// The platform's media scanner and storage-permission check, as local stand-ins: calls are
// recorded (class "MediaScannerConnection" / "Permission" in native.jsonl) and the permission's
// answer comes from the settings.
#include "engine/device/native_call_recorder.h"

#include <string>
#include <vector>

namespace engine {

class MediaScanner {
public:
    explicit MediaScanner(NativeCallRecorder& recorder) : m_recorder(recorder) {}
    // "scanFile": asks for the files to be indexed. Never fails.
    void ScanFile(const std::vector<std::string>& paths);

private:
    NativeCallRecorder& m_recorder;
};

class StoragePermission {
public:
    static constexpr const char* WriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    StoragePermission(bool granted, NativeCallRecorder& recorder) : m_granted(granted), m_recorder(recorder) {}
    // "checkSelfPermission": the answer from the settings.
    bool IsGranted();
    // "requestPermissions": the request is recorded; the answer stays the settings' one.
    void Request();

private:
    bool m_granted;
    NativeCallRecorder& m_recorder;
};

} // namespace engine

#pragma once
// The device services in one place, made once at start-up by the app: clipboard, network
// reachability, display density, links and the store page, sharing, the gallery pick, the media
// scanner, the storage permission, the native classes and the system language. Everything runs on
// the main thread; Update is called once per frame.
#include "engine/device/app_native_class.h"
#include "engine/device/clipboard.h"
#include "engine/device/display_density.h"
#include "engine/device/gallery_picker.h"
#include "engine/device/link_opener.h"
#include "engine/device/media_services.h"
#include "engine/device/native_call_recorder.h"
#include "engine/device/network_reachability.h"
#include "engine/device/partner_native_class.h"
#include "engine/device/share_outbox.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Settings;

struct DeviceOptions {
    // Window: make the Device after the window, so that SDL's clipboard and display density work.
    DisplayKind display = DisplayKind::Headless;
    std::filesystem::path dataFolder;             // the player's data folder
    NativeCallRecorder::TimeSource time;          // UTC milliseconds for the records (the game clock)
    ReachabilityOptions reachability;
    float headlessDpi = 160;
    std::string linkOpener = "xdg-open";
    std::string storePage;                        // https address of the game's store page
    GalleryOptions gallery;
    bool storageGranted = true;
    AppNativeOptions app;
    PartnerNativeOptions partner;
    std::string languageOverride;                 // a locale text ("zh_CN"); empty: the environment's
};

// Reads the "network", "display", "links", "gallery", "permissions", "app", "partner" and
// "language" sections. Links open and the chooser runs only in a window.
DeviceOptions DeviceOptionsFromSettings(const Settings& settings, DisplayKind display,
                                        const std::filesystem::path& dataFolder);

class Device {
public:
    Device(DeviceOptions options, MainThreadPost post);

    Clipboard& GetClipboard() { return *m_clipboard; }
    NetworkReachability& Reachability() { return m_reachability; }
    float DisplayDpi() const { return m_dpi; }
    LinkOpener& Links() { return m_links; }
    // Opens the store page link; refused (logged) when the setting is not an https address.
    LinkResult OpenStorePage();
    ShareOutbox& Share() { return m_share; }
    GalleryPicker& Gallery() { return m_gallery; }
    MediaScanner& Media() { return m_media; }
    StoragePermission& Permission() { return m_permission; }
    AppNativeClass& AppNative() { return m_app; }
    PartnerNativeClass& PartnerNative() { return m_partner; }
    NativeCallRecorder& NativeCalls() { return m_recorder; }
    // The system language number (see system_language.h), read once at start.
    int SystemLanguage() const { return m_language; }

    // Polls reachability, reaps link openers, polls the gallery chooser.
    void Update(double dt);

private:
    DeviceOptions m_options;
    std::unique_ptr<Clipboard> m_clipboard;
    NetworkReachability m_reachability;
    float m_dpi;
    LinkOpener m_links;
    ShareOutbox m_share;
    GalleryPicker m_gallery;
    NativeCallRecorder m_recorder;
    MediaScanner m_media;
    StoragePermission m_permission;
    AppNativeClass m_app;
    PartnerNativeClass m_partner;
    int m_language;
};

} // namespace engine

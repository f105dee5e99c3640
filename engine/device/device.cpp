/*
 * Turns the settings into device options and builds the device services from them.
 * DeviceOptionsFromSettings fills the options, and the constructor gives each service its share,
 * with one call recorder passed to the media, permission, app and partner services. From then on
 * Update moves the polled services forward once per frame, and the others act only when called.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/device/system_language.h"
#include "engine/settings/settings.h"

namespace engine {
namespace {

LinkOptions MakeLinkOptions(const DeviceOptions& options) {
    LinkOptions links;
    links.mode = options.display == DisplayKind::Window ? LinkMode::Open : LinkMode::Record;
    links.program = options.linkOpener;
    // An empty data folder leaves recordFile empty, so links are then kept in memory only.
    if (!options.dataFolder.empty()) links.recordFile = options.dataFolder / LinkOpener::FileName;
    return links;
}

std::filesystem::path RecordFile(const DeviceOptions& options) {
    return options.dataFolder.empty() ? std::filesystem::path() : options.dataFolder / NativeCallRecorder::FileName;
}

} // namespace

// Each key has a default, so an empty settings file still gives usable options. The time source
// and linkOpener are not set here: the caller adds the clock before making the Device.
DeviceOptions DeviceOptionsFromSettings(const Settings& settings, DisplayKind display,
                                        const std::filesystem::path& dataFolder) {
    DeviceOptions options;
    options.display = display;
    options.dataFolder = dataFolder;
    options.reachability.mode = settings.GetString("network.reachability", "auto");
    options.headlessDpi = static_cast<float>(settings.GetDouble("display.headlessDpi", 160.0));
    options.storePage = settings.GetString("links.storePage");
    options.gallery.useChooser = display == DisplayKind::Window;
    options.gallery.pickPath = settings.GetString("gallery.pickPath");
    options.storageGranted = settings.GetBool("permissions.storageGranted", true);
    options.app.androidApiLevel = settings.GetInt("app.androidApiLevel", 33);
    options.app.versionCode = std::to_string(settings.GetInt("app.versionCode", 152));
    options.app.splashShowed = settings.GetBool("app.showSplashAd", false);
    options.partner.onlineParameters = settings.GetStringMap("partner.onlineParameters");
    options.partner.attributionSource = settings.GetString("partner.attributionSource");
    options.partner.channel = settings.GetString("partner.channel");
    options.partner.campaign = settings.GetString("partner.campaign");
    options.languageOverride = settings.GetString("language.systemOverride");
    return options;
}

// Members are built in the order the header declares them. m_options must stay first, because the
// later ones read from it, and m_recorder must stay before the services that are given it, which
// also makes it outlive them. The engine:: prefix on DisplayDpi is needed, since the plain name
// would find the member function.
Device::Device(DeviceOptions options, MainThreadPost post)
    : m_options(std::move(options)),
      m_clipboard(Clipboard::Create(m_options.display == DisplayKind::Window ? ClipboardKind::System
                                                                             : ClipboardKind::Memory)),
      m_reachability(m_options.reachability),
      m_dpi(engine::DisplayDpi(m_options.display, m_options.headlessDpi)),
      m_links(MakeLinkOptions(m_options)),
      m_share(m_options.dataFolder, m_options.time),
      m_gallery(m_options.gallery, std::move(post)),
      m_recorder(RecordFile(m_options), m_options.time),
      m_media(m_recorder),
      m_permission(m_options.storageGranted, m_recorder),
      m_app(m_options.app, m_recorder),
      m_partner(m_options.partner, m_recorder),
      m_language(SystemLanguageNumber(m_options.languageOverride)) {}

LinkResult Device::OpenStorePage() {
    const std::string& page = m_options.storePage;
    // rfind with position 0 tests only the start of the text. The match is case-sensitive and
    // stricter than the opener's own check, so http and mailto links stop here, as does an empty
    // setting.
    if (page.rfind("https://", 0) != 0) {
        Log::Warning("store page: the setting links.storePage is not an https address");
        return LinkResult::Refused;
    }
    return m_links.Open(page);
}

void Device::Update(double dt) {
    m_reachability.Update(dt);
    m_links.Update();
    m_gallery.Update();
}

} // namespace engine

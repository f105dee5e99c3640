/*
 * Installs the stage layer into the game and registers how to take it down again. Install hands
 * the room factory to LocalDataManager, fills PhotoServices from the context and builds the
 * capture layer, whose handle SlideData and the other capture code then use. The returned
 * registrations own the factory and carry the clean-up for what was set up, including the stage
 * singletons.
 */
#include "stage/stage_install.h"

#include "engine/core/log.h"
#include "engine/device/photo_folder.h"
#include "engine/settings/settings.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/launch/framework_install.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/screenshot_manager.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"

namespace {

// The slides' capture layer "Screenshot" on the top canvas, with its manager and camera; nullptr
// (logged) when its template cannot be made.
engine::Node* MakeScreenshotLayer(const WQ::GameContext& context) {
    engine::Node* layer =
        context.templates->Instantiate("Prefabs/Screenshot", context.ui->GetCanvas(engine::CanvasLayer::CanvasTips));
    if (!layer) {
        engine::Log::Error("stage: the capture layer Prefabs/Screenshot cannot be made");
        return nullptr;
    }
    layer->SetName("Screenshot");
    // The template supplies only the nodes; the components are added here, and a node it lacks is
    // skipped.
    if (engine::Node* manager = layer->TryFind("ScreenshotManager")) manager->AddComponent<ScreenshotManager>();
    if (engine::Node* camera = layer->TryFind("Camera")) camera->AddComponent<CaptureCamera>();
    return layer;
}

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("stage");
    RoomFactory& factory = registrations.Own(std::make_unique<RoomFactory>());
    // The manager gets a bare pointer while the registrations own the factory, so the pointer is
    // cleared on removal.
    LocalDataManager::SetRoomFactory(&factory);
    registrations.Add([] { LocalDataManager::SetRoomFactory(nullptr); });

    PhotoServices& photos = PhotoServices::Current();
    photos.renderer = context.renderer;
    photos.ui = context.ui;
    photos.device = context.device;
    photos.clock = context.clock;
    photos.folder = engine::PhotoFolder(context.settings->GetString("photos.folder"));
    photos.androidSdkVersion = context.settings->GetInt("app.androidApiLevel", 33);
    engine::Node* layer = MakeScreenshotLayer(context);
    // A layer that could not be made leaves this handle empty and the installation goes on without
    // it.
    photos.screenshotLayer = engine::NodeHandle(layer);
    // A handle is captured rather than the pointer, since the node may already have been destroyed
    // by then.
    registrations.Add([handle = engine::NodeHandle(layer)] {
        if (engine::Node* node = handle.Get()) node->Destroy();
    });
    registrations.Add([] { PhotoServices::Current() = {}; });

    WQ::DropWith<StageCells>(registrations);
    WQ::DropWith<SlideData>(registrations);
    WQ::DropWith<MakerSceneRoles>(registrations);
    WQ::DropWith<RoomData>(registrations);
    return registrations;
}

} // namespace

const WQ::GameLayer& StageLayer() {
    using WQ::Service;
    // Built on the first call and kept, so the returned reference stays valid. Install uses the
    // context's pointers without null checks and relies on the services listed here.
    static const WQ::GameLayer layer{
        "stage", {Service::Renderer, Service::Device, Service::Clock, Service::Settings, Service::UiRoot, Service::Templates}, &Install};
    return layer;
}

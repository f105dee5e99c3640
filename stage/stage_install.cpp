#include "stage/stage_install.h"

#include "engine/device/photo_folder.h"
#include "engine/settings/settings.h"
#include "framework/launch/framework_install.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"

namespace {

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("stage");
    RoomFactory& factory = registrations.Own(std::make_unique<RoomFactory>());
    LocalDataManager::SetRoomFactory(&factory);
    registrations.Add([] { LocalDataManager::SetRoomFactory(nullptr); });

    PhotoServices& photos = PhotoServices::Current();
    photos.renderer = context.renderer;
    photos.device = context.device;
    photos.clock = context.clock;
    photos.folder = engine::PhotoFolder(context.settings->GetString("photos.folder"));
    photos.androidSdkVersion = context.settings->GetInt("app.androidApiLevel", 33);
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
    static const WQ::GameLayer layer{
        "stage", {Service::Renderer, Service::Device, Service::Clock, Service::Settings}, &Install};
    return layer;
}

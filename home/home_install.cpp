#include "home/home_install.h"

#include "framework/launch/framework_install.h"
#include "home/dress_data.h"
#include "home/dress_data_mgr.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/dress_item_pool.h"
#include "home/dress_panel_new.h"
#include "home/dress_select_item_pool.h"
#include "home/editor_hooks.h"
#include "home/home_services.h"

namespace {

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("home");
    HomeServices::SetRandom(context.random);
    WQ::RegisterPanel<DressPanelNew>(registrations);
    registrations.Add([] { HomeServices::Reset(); });
    // The catalogue's entries point into the catalogue holder's rows: they go before it does.
    registrations.Add([] { EditorServices::Reset(); });
    WQ::DropWith<DressSelectItemPool>(registrations);
    WQ::DropWith<DressItemPool>(registrations);
    WQ::DropWith<DressItemMgr>(registrations);
    WQ::DropWith<DressData>(registrations);
    WQ::DropWith<DressDataMgr>(registrations);
    WQ::DropWith<DressDataNew>(registrations);
    return registrations;
}

} // namespace

const WQ::GameLayer& HomeLayer() {
    using WQ::Service;
    static const WQ::GameLayer layer{"home", {Service::Random}, &Install};
    return layer;
}

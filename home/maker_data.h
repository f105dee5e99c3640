#pragma once
// The home screen's state holder: the selected scene card, the characters placed on the home scene
// (through stage/'s MakerSceneRoles maps, which the scene objects read), the character cards'
// previews and the cached splash answer. It also reads, from the save files alone, what the home
// screen opens the studio with. The home screen drops it when destroyed; the next use starts over.
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "home/maker_bg_grid_item.h"
#include "state/save_records.h"

class MakerData : public SingleTon<MakerData> {
public:
    static constexpr int kDefaultBGID = 20016;

    // The selected scene card (weak: empty once the card is gone).
    MakerBGGridItemRef CurrentSelectBGGrid;
    // The scene number the next character placed on the home scene takes (then incremented).
    int SceneRoleID = 0;
    // Each character card's preview object, by character save id.
    std::map<int, engine::NodeHandle> MakerGridRoleObjDict;

    // Whether the native side has reported the splash ad as shown; once true it stays true for the
    // life of the holder without asking again.
    bool isSplashShowed();

    // GameData.CurBGID, or 20016 when that is 0 or less.
    static int GetMakerBGID();
    // The objects of the selected home scene's file; none when the file is missing, unreadable or
    // holds no object.
    static std::optional<std::vector<LocalRoomDataItem>> GetMakerItemDatas();
    // Partial copies (worn ids, colours, SaveID, OnlyID, selection) of every saved character,
    // newest first; none when there is none.
    static std::optional<std::vector<LocalRoleData>> GetMakerRoleDatas();

    // The native splash question (the app's native class); registered by the home layer's install.
    static void SetSplashQuery(std::function<bool()> query);

private:
    friend class SingleTon<MakerData>;
    MakerData();

    std::function<bool()> m_splashQuery;
    bool _isSplashShowed = false;
};

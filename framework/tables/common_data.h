#pragma once
// The framework's shared state: the framework tables, the current language's texts, ad pacing flags,
// panel names for analytics, the A/B group and a few flags that screens of several subsystems share.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/tables/json_base.h"
#include "framework/base/single_ton.h"

namespace WQ {

class CommonData : public SingleTon<CommonData> {
public:
    std::map<int, LanguageInfoJsonObject> LanguageTable;                // "Table/default_language" by ID
    std::map<std::string, GlobalJsonObject, std::less<>> GlobalTable;   // "Table/global" by stringID
    std::map<int, AdvertisementJsonObject> AdvertisementTable;          // "Table/Advertisement" by ID
    std::map<int, LanguageJsonObject> LanguageData;                     // texts of the current language

    bool analyzeCountry = true;  // analytics switch; while false nothing is sent
    bool canPlayInsert = false;  // an interstitial may be shown
    float insertTimer = 0;       // seconds counted by the launcher's one-second clock
    int ABTest = 0;              // the A/B group, 0 or 1
    bool IsOrganicUser = false;  // the install was organic (set by attribution)
    bool IsOpenAppraise = false; // the rating prompt was offered in this run
    std::string CurOpenPanelName; // full type name of the panel shown last ("" before any)
    std::string LastPanelName;    // CurOpenPanelName at the last panel close
    float CurPanelStayTime = 0;
    bool IsPlayingInsertAd = false;   // an interstitial is on screen
    bool IsPlayingSimulateAd = false; // a rewarded video is on screen
    bool IsInStudio = false;
    bool IsInSlideScene = false;
    bool IsShowVerticalGroup = false;
    std::any LastItemObj; // the item cell whose action animation played last; holders store a weak handle

    std::vector<std::string> AllowFocusPanelNames;    // panels for which losing focus is reported
    std::vector<std::string> AllowQuitPanelNames;
    std::vector<std::string> AllowDurationPanelNames; // panels with a stay-time event
    std::map<std::string, std::string> exitKey;       // stay-time event per panel

    // The first start-up listener: loads the framework tables, then the game state's Init. A table
    // that cannot be read throws (TableError) and stops there.
    void Init();
    // Loads, in order, the language list, the global parameters and the house ads.
    void InitCommonTable();

    // The global parameter's value; throws TableError when the table lacks the name (a feature
    // needs it, so the data are wrong).
    const std::string& GetGlobalParam(std::string_view name) const;

    // The game state's start (GameData.Init), installed by the game layer at start-up. Until then
    // Init skips it and says so once in the log.
    static void SetGameDataInit(std::function<void()> init);

private:
    friend class WQ::SingleTon<CommonData>;
    CommonData();
};

} // namespace WQ

#pragma once
// The player's progression state: currencies, owned and unlocked items, the save-id counter, the
// sound and notice switches, analytics counters, debug switches, new-item badges, the save-button
// glow, pose and face unlocks, the readers of tuning values, and run-time fields through which
// screens hand state to each other.
//
// Nearly everything persists in the preferences through WQ::PrefsData. Integer properties marked
// cached keep a copy that starts at -1 (not loaded): the getter reads the store while the copy is
// -1, the setter writes the copy and the store together. Currency and switch changes are broadcast
// on the event bus. Properties read as `Gold()` and are set as `Gold(v)`.
//
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/single_ton.h"
#include "state/catalogue_records.h"
#include "state/equip_types.h"

namespace engine {
class AppNativeClass;
}

class GameData : public SingleTon<GameData> {
public:
    // Start-up (WQ.CommonData.Init): opens the app's native class and takes its version code as
    // the remote configuration's key prefix. Without a device the prefix stays as it is.
    void Init();

    // Currencies; setting clamps at 0, stores and broadcasts OnGoldChange / OnLeafChange /
    // OnPigmentChange with the new value. A drop of gold is added to the seven-day spent counter.
    int Gold();
    void Gold(int value);
    int Leaf();
    void Leaf(int value);
    int Pigment();
    void Pigment(int value);

    // Where a drop of gold goes (the seven-day challenge's spent counter); installed at start-up.
    static void SetGoldSpentHook(std::function<void(int drop)> hook);

    // Owned and unlocked lists: each setter appends one id (no duplicate check), each getter
    // returns a fresh list.
    void SetDressItem(int id);
    std::vector<int> GetDressItem();
    // Appends to "DressColorItem" and to the new-item list "NewGetDressId".
    void SetDressColorItem(int id);
    // The distinct ids of "DressColorItem" (the same map object every time; rebuilt each call).
    const std::map<int, bool>& GetDressColorItem();
    void SetAdsUnlcokItem(int id);
    std::vector<int> GetAdsUnlcokItem();
    void SetRoomItem(int id);
    std::vector<int> GetRoomItem();
    void SetUnlockBigTypeList(int category);
    std::vector<int> GetUnlockBigTypeList();
    void SetUnlockBg(int category);
    std::vector<int> GetUnlockBgBigTypeList();
    void SetRoleAnimItem1(int id);
    std::vector<int> GetUnlockRoleAnimItemList1();
    void SetRoleAnimItem2(int id);
    std::vector<int> GetUnlockRoleAnimItemList2();

    // Ownership rule: in the owned list, or a Suit row.
    bool IsDressOwned(int id);

    // The one save-id counter under "RoomSaveDataNum" (both names, one cached copy). A new scene
    // takes counter + 1, a new character the counter itself; either way the counter grows by one.
    int RoomSaveDataNum();
    void RoomSaveDataNum(int value);
    int BodySaveDataNum() { return RoomSaveDataNum(); }
    void BodySaveDataNum(int value) { RoomSaveDataNum(value); }
    // The save id of a new scene (the counter + 1) and of a new character (the counter); both
    // advance the counter. An id whose file exists in BodySave/ or RoomSave/ is never handed out:
    // the id moves forward past it and the counter is stored past the id taken.
    int TakeNewRoomSaveID();
    int TakeNewBodySaveID();

    int RoomPos();
    void RoomPos(int value); // 200 or more stores -100
    int CurClickBGGridItemSaveID();
    void CurClickBGGridItemSaveID(int value);

    bool SoundState();
    void SoundState(bool value); // broadcasts OnSoundStateChange
    bool NoticeState();
    void NoticeState(bool value); // broadcasts OnNoticeStateChange

    int TotalOpenGameCount();
    void TotalOpenGameCount(int value);
    int TotalUsedCloverCount();
    void TotalUsedCloverCount(int value);
    int TotalOpenGachaCount();
    void TotalOpenGachaCount(int value);
    int OpenCapsuleProperty();
    void OpenCapsuleProperty(int value);
    int SigninDay();
    void SigninDay(int value);
    int GuideStepIndex();
    void GuideStepIndex(int value);
    int SpendGold_Item();
    void SpendGold_Item(int value);
    int NPtaskCount();
    void NPtaskCount(int value);
    int DailytaskCount();
    void DailytaskCount(int value);
    int RewardADSTimes();
    void RewardADSTimes(int value);
    bool IsFirstPlayReward();
    void IsFirstPlayReward(bool value);
    int FirstRewardID();
    void FirstRewardID(int value);
    // Stores the id only while no rewarded ad has paid out yet.
    void SetFirstRewardID(int id);
    int Age_RewardADS();
    void Age_RewardADS(int value); // above 0 broadcasts EventTpyeAge.openAgePanel
    int Age_InsertADS();
    void Age_InsertADS(int value); // above 1 broadcasts EventTpyeAge.openAgePanel
    bool OpenedAgePanel();
    void OpenedAgePanel(bool value);
    bool UnlockAllRoleAnimItem();
    void UnlockAllRoleAnimItem(bool value);
    bool UnlockAllRolePoseItem();
    void UnlockAllRolePoseItem(bool value);
    bool UnlockAllRoleFaceItem();
    void UnlockAllRoleFaceItem(bool value);
    bool UnlockAllGachaItem();
    void UnlockAllGachaItem(bool value);

    // Task reports have no effect; the state reads "TaskState" + id (default false, written on a miss).
    void SetTaskState(int ID, bool suc, bool showRward, std::function<void()> call);
    bool GetTaskState(int ID);

    // Fixed category sets that need one rewarded ad before first use.
    std::vector<BigEquipType> UnlockBigType;
    std::vector<RoomMoveType> UnlockBgBigType;

    // Run-time fields.
    std::map<int, bool> ColorList;
    std::vector<int> AllColor;
    engine::AppNativeClass* AndroidClass = nullptr;
    double OnLineTime = 0;
    bool isRewardAdsCom = false;
    bool isRareDress = false;
    bool isColorDress = false;
    std::vector<std::function<void()>> makerPanelShowActions;
    bool isCreateRoleGirdItem = false;
    bool isCreateBGGirdItem = false;
    int CurBGID = 0;
    int CurMakerBGGridSaveID = 0;
    int workID = 1;
    std::string active;
    std::vector<int> HasNewIconRoleAnimList1;
    std::vector<int> HasNewIconRoleAnimList2;

    // ---- New-item badges ----
    void SetNewGetDressItem(int id);
    void SetNewGetDressAdsItem(int id);
    void SetNewGetDressTouchedItem(int id);
    std::vector<int> GetNewGetDressItem();
    std::vector<int> GetNewGetDressAdsItem();
    std::vector<int> GetNewGetDressTouchedItem();
    // Rebuilds ShowGetDressItem and newGetDressBigType from the three lists.
    void InitDressShowNewData();
    std::vector<int> NewGetDressItem;
    std::vector<int> NewGetDressTouchItem;
    std::vector<int> ShowGetDressItem;
    std::vector<int> newGetDressBigType; // indexed by BigEquipType

    // ---- Home cards ----
    void SetNewHomeRole(int saveId);
    void SetNewHomeBG(int saveId);
    void SetNewHomeTouchedRole(int saveId); // broadcasts SetHomeNewRole
    void SetNewHomeTouchedBG(int saveId);   // broadcasts SetHomeNewBG
    std::vector<int> GetNewHomeRole();
    std::vector<int> GetNewHomeTouchedRole();
    std::vector<int> GetNewHomeBG();
    std::vector<int> GetNewHomeTouchedBG();
    void InitNewHomeRole();
    void InitNewHomeBG();
    std::vector<int> list_NewHomeRole, getNewHomeRole, getNewHomeTouchedRole;
    std::vector<int> list_NewHomeBG, getNewHomeBG, getNewHomeTouchedBG;

    // ---- Save glow ----
    void InitSaveTipFx();
    // Counts a category once; broadcasts SaveTipFx while the count is at least SaveButtonEffect.
    void SetSaveTipFxCount(BigEquipType category);
    std::vector<BigEquipType> SaveTipFxCount;

    // ---- Global values, parsed once from MakerCommonData.GlobalTable ----
    // A missing row or a part that is not a number is logged; the value then holds what parsed
    // (SaveButtonEffect: never glows).
    int SaveButtonEffect();
    const std::vector<int>& DressActionID();
    const std::vector<BigEquipType>& DressAniBigType();
    // The categories the post-save celebration shows ("displayType"), read afresh at each call.
    std::vector<BigEquipType> DisplayType();

    // ---- Tutorial reward tags (value store, plain) ----
    void SetGuideRewadNewTagList(const std::vector<int>& list);
    std::optional<std::vector<int>> GetGuideRewardNewTagList();

    // ---- Pose and face unlocks (value store, encrypted) ----
    // Before the first unlock was saved: the live table itself. Afterwards: a fresh merge of the
    // stored map and the table (stored rows keep their flags, rows added to the table later come in
    // with the table's values, rows the table no longer has are dropped). The reference stays
    // valid until the next call.
    std::map<int, PoseTable>& GetPoseSaveDataDict();
    void SetPoseItemToUnlock(int poseID, const PoseTable* row);
    std::map<int, FaceTable>& GetFaceSaveDataDict();
    void SetFaceItemToUnlock(int faceID, const FaceTable* row);

    // ---- Remote pacing values ----
    // Missing or non-numeric values take their defaults ("1", "60", "60"; switch "1").
    int GetInsertCD();
    bool GetIsCompliance();
    int GetSwitchInsertAD();

private:
    friend class SingleTon<GameData>;
    GameData();

    int CachedGet(int& cache, std::string_view key, int defaultValue);
    void CachedSet(int& cache, std::string_view key, int value);
    std::vector<int> PacingValues();

    int m_gold = -1, m_leaf = -1, m_pigment = -1, m_roomSaveDataNum = -1, m_roomPos = -1;
    int m_openCapsuleProperty = -1, m_signinDay = -1, m_guideStepIndex = -1, m_spendGoldItem = -1;

    std::optional<int> m_saveButtonEffect;
    std::optional<std::vector<int>> m_dressActionID;
    std::optional<std::vector<BigEquipType>> m_dressAniBigType;

    std::map<int, PoseTable> m_loadedPoses;
    std::map<int, FaceTable> m_loadedFaces;
    bool m_poseStoreDamaged = false;
    bool m_faceStoreDamaged = false;
};

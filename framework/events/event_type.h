#pragma once
// The game's event keys. Each key is bound to one callback signature (the arguments below);
// "raised by" and "heard by" name the classes that broadcast the key and that listen to it.
// Keys marked "declared" are neither raised nor heard.
//
// Below the enumeration, the keys' entries in the compile-time table of event arguments
// (event_args.h), one per key, from the comments. Keys whose arguments are catalogue or save record
// types have their entries in state/event_keys.h; StuioGridEnum's keys get theirs with that type in
// the studio; "declared" keys have none.
#include <string_view>

#include "framework/events/event_args.h"

enum class EventType {
    OnDressTypeSelect = 0, // BigEquipType; raised by DressSelectItem; heard by DressPanel, DressPanelNew
    OnRoomTypeSelect = 1, // RoomMoveType; raised by RoomHorizontalItem; heard by RoomPanel
    OnDressChange = 2, // no argument; raised by ColorItem, CustomColorPanel, DressItem; heard by DressPanel, DressPanelNew
    OnRoomChange = 3, // no argument; raised by RoomItem, RoomMoveItem, MoreColorPanel, CustomColorPanel; heard by RoomPanel
    OnClickGachaItem = 4, // GachaTable; raised by GachaDressItem; heard by GachaPanel
    OnClickGachaColorItem = 5, // int; raised by GachaColorItem; heard by GachaPanel
    OnClickDressColorItem = 6, // GachaTable; raised by nobody; heard by MoreColorPanel
    OnSoundStateChange = 7, // bool; raised by FakerVideoPanel, GameData; heard by CommonObject
    OnNoticeStateChange = 8, // bool; raised by GameData; heard by nobody
    OnGoldChange = 9, // int; raised by GameData; heard by MakerPanel, GoldUnlockPanel, GachaPanel
    OnLeafChange = 10, // int; raised by GameData; heard by GachaPanel
    OnPigmentChange = 11, // int; raised by GameData; heard by nobody
    GuideOver = 12, // no argument; raised by MakerPanel, GuideRewardPanel; heard by MakerPanel
    GachaAnimOver = 13, // no argument; raised by GachaAnimPanel, GachaPanel, GuideEvent; heard by GachaPanel
    OnDressTouchNewItem = 14, // BigEquipType, int; raised by DressPanel, DressItem; heard by DressPanel, DressPanelNew
    BgItemCreated = 15, // no argument; raised by MakerBGGridItem; heard by MakerPanel
    TaskTouchScreenShotShare = 16, // no argument; raised by TaskItem; heard by MakerPanel
    OnSelectShopGoldCanvas = 17, // no argument; raised by AskPanel; heard by ShopPanel
    OnScreenshootHideLine = 18, // no argument; raised by MakerPanel; heard by RoomMoveItem
    OnChangeTagToRole = 19, // no argument; raised by nobody; heard by MakerPanel
    ShowCreateRoleRedBorder = 20, // bool; raised by Guide; heard by MakerPanel
    ShowCreateBGRedBorder = 21, // bool; raised by Guide; heard by MakerPanel
    ShowPoseVerticalPanel = 22, // bool, bool; raised by RoomMoveItem, MakerPanel; heard by MakerPanel
    UnlockRoleAnim = 23, // int; raised by RewardPanel; heard by DressPanel, DressPanelNew
    FriendPanelRefreshUI = 24, // no argument; raised by GachaPanel; heard by FriendPanel
    ShowNoticePartnerPanel = 25, // no argument; raised by RewardPanel; heard by MakerPanel
    UnlockRewardDress = 26, // declared
    StartRoleSelectAnim = 27, // no argument; raised by Guide; heard by DressPanel, DressPanelNew
    StopRoleSelectAnim = 28, // no argument; raised by nobody; heard by DressPanel, DressPanelNew
    PopColorPanel = 29, // no argument; raised by DressPanel, DressPanelNew, DressItemData; heard by DressPanel, DressPanelNew
    UpdateMakerPanelShow = 30, // no argument; raised by SignPanel, SnowManPanel, ChristmasCelebationPanel, DrawAction, SevenDayPanel, TaskRewardPanel; heard by MakerPanel
    UpdateTaskReward = 31, // no argument; raised by TaskRewardPanel; heard by TaskData
    UpdateTaskRedPoint = 32, // bool; raised by TaskData; heard by MakerPanel
    ShowRewardOkBtn = 33, // no argument; raised by AniEvent; heard by QueueRewardPanel, RewardPanel, GachaPanel
    ShowReward = 34, // no argument; raised by AniEvent; heard by FriendPanel
    DrawAniCom = 35, // no argument; raised by AniEvent; heard by DrawAction
    SetHomeNewRole = 36, // int; raised by GameData; heard by MakerPanel
    SetHomeNewBG = 37, // int; raised by GameData; heard by MakerPanel
    SaveTipFx = 38, // no argument; raised by GameData; heard by DressPanel, DressPanelNew
    PlayDressFx = 39, // BigEquipType; raised by DressItemData; heard by DressPanel, DressPanelNew
    ShowSlideVericalGroup = 40, // bool; raised by CGItem; heard by SlidePanel
    OnClickSlideActionBtn = 41, // no argument; raised by CGItem; heard by SlidePanel
    SaveAndCreateSweetHeartLocal = 42, // declared
    RefreshSlideItemBtnStatus = 43, // no argument; raised by CGItem; heard by SlideItem
    OnClickEditPoseItem = 44, // bool; raised by MakerPanel; heard by SlidePanel
    AutoShowEditPoseItem = 45, // no argument; raised by MakerPanel; heard by SlidePanel
    SetPoseBtnStatus = 46, // no argument; raised by MakerPanel; heard by RoomMoveItem
    GuideHideDressCloseBtn = 47, // no argument; raised by GuideEvent; heard by DressPanel, DressPanelNew
    GuideHideRoomCloseBtn = 48, // no argument; raised by GuideEvent; heard by RoomPanel
    GuideClickBGButton = 49, // no argument; raised by GuideEvent; heard by MakerPanel
    GuideClickRoleButton = 50, // no argument; raised by GuideEvent; heard by MakerPanel
    GuideClickBGAddButton = 51, // no argument; raised by GuideEvent; heard by MakerPanel
    GuideClickMakerRoleItem = 52, // no argument; raised by GuideEvent; heard by MakerRoleGridItem
    GuideCheckGuideCollect = 53, // declared
    GuideShowOrHideMask = 54, // bool; raised by GuideEvent; heard by MakerPanel
    GuideClickMakerCapsule = 55, // no argument; raised by GuideEvent; heard by MakerPanel
    GuideClickStartCapsule = 56, // no argument; raised by GuideEvent; heard by GachaPanel
    GuideClickCapsuleNo = 57, // no argument; raised by GuideEvent; heard by GachaPanel
    GuideClickCapsuleFriend = 58, // no argument; raised by GuideEvent; heard by GachaPanel
    GuideHideNewFriendView = 59, // no argument; raised by GuideEvent; heard by FriendPanel
    GuideClickFriendDialog = 60, // no argument; raised by GuideEvent; heard by FriendPanel
    GuideContinueRewardAnim = 61, // no argument; raised by AgePanel, AppraisePanel, GuideBornPanel; heard by GuideRewardPanel
    GuideSetCapsuleActive = 62, // bool; raised by MakerPanel, GuideCapsulePanel, GuidePanel; heard by MakerPanel
    GuideSetGachaFriendActive = 63, // bool; raised by MakerPanel, GuideFriendPanel, GuidePanel; heard by GachaPanel
    GuideSetMakerFriendActive = 64, // bool; raised by MakerPanel, GuidePanel; heard by MakerPanel
    GuideSendGuideInfoByID = 65, // int; raised by GuidePanel; heard by GuideInfoCollect
    GuideSetYesBtnGraphicRaycasterActive = 66, // bool; raised by GuideEvent; heard by GachaPanel
    GuideSetClickAreaRaycasterActive = 67, // bool; raised by GuideEvent; heard by GuidePanel
    GuideMsgRefrshGuideCollect = 68, // int; raised by nobody; heard by GuideInfoCollect
    UpdateRoleSelectBg = 69, // no argument; raised by RoomMoveItem; heard by MakerPanel
    UpdateGuideStep = 70, // no argument; raised by GuidePanel; heard by SharePanel, RoomPanel, DressPanelNew, MakerPanel
    RefreshMakerShopNewTag = 71, // no argument; raised by GoldShopItem; heard by MakerPanel
    RefreshShopTabNewTag = 72, // no argument; raised by GoldShopItem; heard by ShopPanel
    ShareMainExportPhoneGallery = 73, // no argument; raised by nobody; heard by MakerPanel
    ShareMainPictureNative = 74, // no argument; raised by nobody; heard by MakerPanel
    ShareMainSetScreenPanelActive = 75, // bool; raised by nobody; heard by MakerPanel
    ShareSlideExportPhoneGallery = 76, // no argument; raised by nobody; heard by SlideItem
    ShareSlidePictureNative = 77, // no argument; raised by nobody; heard by SlideItem
    StudioPlayCurSelectSpineAnimation = 78, // StuioGridEnum; raised by StudioGridItem; heard by StudioPanel
    StudioRefreshGridSelectBG = 79, // int; raised by StudioGridItem; heard by StudioPanel
    StudioRefreshSceneMoveRoleLayer = 80, // no argument; raised by StudioMoveRoleItem; heard by StudioPanel
    StudioOnAppHomeSave = 81, // declared
    StudioSetCurMoveRoleAPF = 82, // StuioGridEnum; raised by StudioGridItem; heard by StudioPanel
    StudioAPFSetCurGridLayoutGroup = 83, // declared
    SevenDayUpdateTask = 84, // bool; raised by SevenDayData, SevenDayRewardPanel; heard by MakerPanel
    SevenDayComTask = 85, // no argument; raised by nobody; heard by SevenDayPanel
    StudioHideAllRoleItems = 86, // no argument; raised by StudioCGItem; heard by StudioPanel
    StudioHideAllMoveRoleItems = 87, // no argument; raised by StudioCGItem; heard by StudioPanel
    StudioAddBGByID = 88, // int; raised by StudioCGItem; heard by StudioPanel
    StudioAddRoomItemsByList = 89, // list of LocalRoomDataItem; raised by StudioCGItem; heard by StudioPanel
    StudioSetUIMask = 90, // bool; raised by SharePanel, SharePanelNew; heard by StudioPanel
    StuidoAddRolesByList = 91, // list of LocalRoleData; raised by StudioCGItem; heard by StudioPanel
    SlideHideEvt = 92, // no argument; raised by StudioCGItem; heard by StudioPanel
    SlideSimulateClickRoleItem = 93, // list of LocalRoleData; raised by StudioCGItem; heard by StudioPanel
    SlideCheckPlayBtnStatus = 94, // no argument; raised by StudioCGItem; heard by StudioPanel
    SlideClearAllRolesAndRoomItems = 95, // no argument; raised by StudioCGItem; heard by StudioPanel
    SlideSetFakePreviewMode = 96, // declared
    ChristmasCelebrationSetLast = 97, // declared
    ChristmasCelebrationHideUI = 98, // no argument; raised by ChristmasCelebationPanel; heard by MakerPanel
    DrawActionHideUI = 99, // no argument; raised by DrawAction; heard by MakerPanel
    DrawActionShow = 100, // no argument; raised by DrawAction; heard by nobody
    ChildrensDayGoRoom = 101, // no argument; raised by ChildrensDayPanel; heard by nobody
    PlayMusic = 102, // declared
    StopMusic = 103, // declared
};

// The key's name, as event-bus messages show it ("OnDressChange").
std::string_view EnumName(EventType key);

template <> struct WQ::EventArgs<EventType::OnDressChange> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnRoomChange> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnClickGachaColorItem> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::OnSoundStateChange> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::OnNoticeStateChange> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::OnGoldChange> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::OnLeafChange> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::OnPigmentChange> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::GuideOver> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GachaAnimOver> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::BgItemCreated> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::TaskTouchScreenShotShare> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnSelectShopGoldCanvas> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnScreenshootHideLine> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnChangeTagToRole> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShowCreateRoleRedBorder> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::ShowCreateBGRedBorder> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::ShowPoseVerticalPanel> : WQ::Carries<bool, bool> {};
template <> struct WQ::EventArgs<EventType::UnlockRoleAnim> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::FriendPanelRefreshUI> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShowNoticePartnerPanel> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StartRoleSelectAnim> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StopRoleSelectAnim> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::PopColorPanel> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::UpdateMakerPanelShow> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::UpdateTaskReward> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::UpdateTaskRedPoint> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::ShowRewardOkBtn> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShowReward> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::DrawAniCom> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::SetHomeNewRole> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::SetHomeNewBG> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::SaveTipFx> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShowSlideVericalGroup> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::OnClickSlideActionBtn> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::RefreshSlideItemBtnStatus> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::OnClickEditPoseItem> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::AutoShowEditPoseItem> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::SetPoseBtnStatus> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideHideDressCloseBtn> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideHideRoomCloseBtn> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickBGButton> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickRoleButton> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickBGAddButton> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickMakerRoleItem> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideShowOrHideMask> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideClickMakerCapsule> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickStartCapsule> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickCapsuleNo> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickCapsuleFriend> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideHideNewFriendView> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideClickFriendDialog> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideContinueRewardAnim> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::GuideSetCapsuleActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideSetGachaFriendActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideSetMakerFriendActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideSendGuideInfoByID> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::GuideSetYesBtnGraphicRaycasterActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideSetClickAreaRaycasterActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::GuideMsgRefrshGuideCollect> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::UpdateRoleSelectBg> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::UpdateGuideStep> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::RefreshMakerShopNewTag> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::RefreshShopTabNewTag> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShareMainExportPhoneGallery> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShareMainPictureNative> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShareMainSetScreenPanelActive> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::ShareSlideExportPhoneGallery> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ShareSlidePictureNative> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StudioRefreshGridSelectBG> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::StudioRefreshSceneMoveRoleLayer> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::SevenDayUpdateTask> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::SevenDayComTask> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StudioHideAllRoleItems> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StudioHideAllMoveRoleItems> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::StudioAddBGByID> : WQ::Carries<int> {};
template <> struct WQ::EventArgs<EventType::StudioSetUIMask> : WQ::Carries<bool> {};
template <> struct WQ::EventArgs<EventType::SlideHideEvt> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::SlideCheckPlayBtnStatus> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::SlideClearAllRolesAndRoomItems> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ChristmasCelebrationHideUI> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::DrawActionHideUI> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::DrawActionShow> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventType::ChildrensDayGoRoom> : WQ::Carries<> {};

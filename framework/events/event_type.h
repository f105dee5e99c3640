#pragma once
// The game's event keys. Each key is bound to one callback signature (the arguments below);
// "raised by" and "heard by" name the classes that broadcast the key and that listen to it.
// Keys marked "declared" are neither raised nor heard.
#include <string_view>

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

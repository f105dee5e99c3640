/*
 * Gathers compile-time texts and numbers in one struct at global scope, outside WQ, read as
 * ConstClass::Gold without an instance. The string views cover whole literals, so they stay valid
 * for the whole run and can be copied cheaply; joining one to a std::string with + needs a
 * conversion first in standards before C++26. Where a text is a stored key, changing it cuts the
 * link to data written under the old text, while the C++ name can change freely. Nothing is
 * computed from anything else here, so related values have to be edited together.
 */
#pragma once
// Constant key names, defaults and limits shared by every subsystem. No state, no behaviour.
// The value store's password is a setting, not a constant.
#include <string_view>

#include "engine/render/types.h"

// Static constexpr members are implicitly inline, so the header can be included in many source
// files without a separate definition for any member.
struct ConstClass {
    // Preference and value-store keys, save-record names and packaged file and folder names, each
    // equal to its own name.
    static constexpr std::string_view DressItem = "DressItem";
    // The compiler does not compare these texts with one another. A new key has to differ from the
    // others used in the same store, or two settings would overwrite each other.
    static constexpr std::string_view AdsUnlockItem = "AdsUnlockItem";
    static constexpr std::string_view UnlockBigType = "UnlockBigType";
    static constexpr std::string_view UnlockBgBigType = "UnlockBgBigType";
    static constexpr std::string_view DressColorItem = "DressColorItem";
    static constexpr std::string_view RoomItem = "RoomItem";
    static constexpr std::string_view RoomPos = "RoomPos";
    static constexpr std::string_view RoomSave = "RoomSave";
    static constexpr std::string_view MakerSave = "MakerSave";
    static constexpr std::string_view BodySave = "BodySave";
    static constexpr std::string_view SoundGameState = "SoundGameState";
    static constexpr std::string_view NoticeGameState = "NoticeGameState";
    static constexpr std::string_view Gold = "Gold";
    static constexpr std::string_view Leaf = "Leaf";
    static constexpr std::string_view Pigment = "Pigment";
    static constexpr std::string_view TaskState = "TaskState";
    static constexpr std::string_view SigninData = "SigninData";
    static constexpr std::string_view SigninDay = "SigninDay";
    // The text begins with a small letter, like the constant. Views compare character by
    // character, so "UnlocklooseItems" would be a different key.
    static constexpr std::string_view unlocklooseItems = "unlocklooseItems";
    static constexpr std::string_view NewGetDressId = "NewGetDressId";
    static constexpr std::string_view NewGetDressTouchedId = "NewGetDressTouchedId";
    static constexpr std::string_view NewGetDressAdsId = "NewGetDressAdsId";
    static constexpr std::string_view ShopGoldFreeDay = "ShopGoldFreeDay";
    static constexpr std::string_view DailyTaskDay = "DailyTaskDay";
    static constexpr std::string_view GuideTaskComDay = "GuideTaskComDay";
    static constexpr std::string_view isNewTask = "isNewTask";
    static constexpr std::string_view SevenDayData = "SevenDayData";
    static constexpr std::string_view RoomSaveDataNum = "RoomSaveDataNum";
    // The numbered keys are whole literals, not a stem with a counter added, so a third one needs
    // its own constant.
    static constexpr std::string_view RoleAnimItemKey1 = "RoleAnimItemKey1";
    static constexpr std::string_view RoleAnimItemKey2 = "RoleAnimItemKey2";
    static constexpr std::string_view RoleAnimNewKey1 = "RoleAnimNewKey1";
    static constexpr std::string_view RoleAnimNewKey2 = "RoleAnimNewKey2";
    static constexpr std::string_view PartnerDataDictKey = "PartnerDataDictKey";
    static constexpr std::string_view IsAppraise = "IsAppraise";
    static constexpr std::string_view PraiseReward = "PraiseReward";
    static constexpr std::string_view IsFirstPlayAds = "IsFirstPlayAds";
    static constexpr std::string_view TotalGameDuration = "TotalGameDuration";
    static constexpr std::string_view TotalUsedCloverCount = "TotalUsedCloverCount";
    static constexpr std::string_view TotalOpenGachaCount = "TotalOpenGachaCount";
    static constexpr std::string_view TotalOpenGameCount = "TotalOpenGameCount";
    static constexpr std::string_view IsPlayedRoleTagAnim = "IsPlayedRoleTagAnim";
    static constexpr std::string_view IsClickedWithAnim = "IsClickedWithAnim";
    static constexpr std::string_view PoseDataDictKey = "PoseDataDictKey";
    static constexpr std::string_view FaceDataDictKey = "FaceDataDictKey";
    static constexpr std::string_view getGoldTimes = "getGoldTimes";
    static constexpr std::string_view getGoldDay = "getGoldDay";
    static constexpr std::string_view SweetHeart = "SweetHeart";
    static constexpr std::string_view TestSuperSaveID = "TestSuperSaveID";
    static constexpr std::string_view CGItemData = "CGItemData";
    static constexpr std::string_view SpineDressJson = "SpineDressJson";
    // This text begins with the whole of SpineDressJson, so the two can only be told apart by
    // comparing full keys; a test on the first 14 characters matches both.
    static constexpr std::string_view SpineDressJsonKey = "SpineDressJsonKey";
    static constexpr std::string_view SpineSweetHearts = "SpineSweetHearts";
    static constexpr std::string_view SpineFileList = "SpineFileList";
    static constexpr std::string_view SchemeFileList = "SchemeFileList";
    static constexpr std::string_view SlideTitleText = "SlideTitleText";
    static constexpr std::string_view TaskGachaTimes = "TaskGachaTimes";
    static constexpr std::string_view TaskDressTimes = "TaskDressTimes";
    static constexpr std::string_view TaskADSTimes = "TaskADSTimes";
    static constexpr std::string_view GuideRewardID = "GuideRewardID";
    static constexpr std::string_view GuideRewardNewTag = "GuideRewardNewTag";
    // The underscore is part of the stored text here and in the three keys that follow, unlike
    // TargetDay_SevenDay further down, whose text drops it.
    static constexpr std::string_view UnlockDay_SevenDay = "UnlockDay_SevenDay";
    static constexpr std::string_view CostNum_SevenDay = "CostNum_SevenDay";
    static constexpr std::string_view Ads_SevenDay = "Ads_SevenDay";
    static constexpr std::string_view OnlineTime_SevenDay = "OnlineTime_SevenDay";
    static constexpr std::string_view christmasSetBoy = "christmasSetBoy";
    static constexpr std::string_view christmasSetGirl = "christmasSetGirl";
    static constexpr std::string_view christmasDatakey = "christmasDatakey";
    static constexpr std::string_view christmasNewDayKey = "christmasNewDayKey";
    static constexpr std::string_view christmasHideUI = "christmasHideUI";
    static constexpr std::string_view curSelectBGGridSaveID = "curSelectBGGridSaveID";

    static constexpr std::string_view ABKey = "abkey";                      // value-store key of the A/B group
    // The constant has an underscore and the text has none: the key is "FirstDressSave". Deriving
    // the text from the C++ name would miss the saved value.
    static constexpr std::string_view First_DressSave = "FirstDressSave";   // preference key
    static constexpr std::string_view First_RoomSave = "FirstRoomSave";     // preference key
    // As with the FirstDressSave key, the text lacks the underscore of the constant, so it cannot
    // join the group above whose texts equal their names.
    static constexpr std::string_view TargetDay_SevenDay = "TargetDaySevenDay";
    static constexpr std::string_view ComId_SevenDay = "ComIdSevenDay";
    static constexpr std::string_view CommonObjPoolName = "CommonObjPool";  // the studio's pool object
    static constexpr std::string_view StudioFolderName = "StudioSave";      // save folder of studio characters
    // Folder, slash and file stem written out in full. The folder part repeats StudioFolderName,
    // so renaming the folder means changing both literals, or the path and the folder name would
    // point to different places.
    static constexpr std::string_view StudioSavePath = "StudioSave/StudioSave";
    static constexpr std::string_view StuidoSlideForderName = "StudioSlide"; // save folder of studio stagings
    // Repeats StuidoSlideForderName in the same way: "StudioSlide", a slash, then the stem
    // "StudioSlide". Both texts spell the folder correctly although the constants do not.
    static constexpr std::string_view StuidoSlideSavePath = "StudioSlide/StudioSlide";
    // Ends with the slash, so a file name can follow directly; StudioFolderName has none and needs
    // one added.
    static constexpr std::string_view RoomImgPath = "RoomImg/";
    // Kept as text, while DefaultBGID below is an int, so comparing this with a numeric id needs a
    // conversion on one side.
    static constexpr std::string_view DefaultRole = "10001";                 // the base body of every character
    static constexpr std::string_view DefaultSpineName = "maker_SkeletonData"; // item skeleton in its group bundle
    static constexpr std::string_view DefaultSpineMatName = "maker_Material";
    static constexpr std::string_view DefaultAnim = "Idle";
    static constexpr int DefaultBGID = 729001; // background of a new scene
    static constexpr int RoomItemMax = 5;
    static constexpr std::string_view FrontHairSlotName = "bangs";
    static constexpr std::string_view BackHairSlotName = "hair";
    static constexpr std::string_view HandSlotName = "body";
    static constexpr int FrontHairSmallID = 115; // dress slot number of the front hair
    static constexpr int backHairSmallID = 10;   // dress slot number of the back hair
    static constexpr int ColorNum = 8;
    static constexpr int GuideMaxStep = 7;
    static constexpr int InsertTimer = 60;         // limit of the one-second interstitial clock, seconds
    // Independent of InsertTimer although both are 60 now: that one is a whole-number limit, this
    // one a float delay, and changing either leaves the other alone.
    static constexpr float InsertAdsDelay = 60.0f; // first delay of the interstitial clock, seconds
    static constexpr int RoleAnimCellSize = 274;   // dress grid cell of the action category
    static constexpr int RoleAnimDefaultSize = 180;
    // Vec2 has to be usable in constant expressions for this line to compile, which is why the
    // header includes the render types. Both spacings share 19 as first component and differ only
    // in the second, 12 here against 7 below.
    static constexpr engine::Vec2 RoleAnimSpace{19, 12};
    static constexpr engine::Vec2 RoleDefaultSpace{19, 7};
    // The underscore belongs to the prefix, so a name is appended directly: "static_" and "walk"
    // give "static_walk".
    static constexpr std::string_view RoleAnimPrefix = "static_";
    // No space follows the dot, so adding 3 as text gives "Lv.3".
    static constexpr std::string_view PartnerLevelString = "Lv.";
    static constexpr float PartnerScaleValue = 0.6f;
    // Six bare hex digits without the leading "#" that the LogColor texts carry. This one has
    // small letters and the next two capitals, so a parser has to accept both, and a comparison as
    // text has to fold the case first.
    static constexpr std::string_view PartnerHairColor1 = "e0c6af";
    static constexpr std::string_view PartnerHairColor2 = "8CDBA0";
    static constexpr std::string_view PartnerHairColor3 = "FFB689";
    // Community pages: the services' own addresses; the game's pages come from the settings.
    static constexpr std::string_view Url_Discord = "https://discord.com/";
    // Each of these addresses ends with a slash, so a page path is appended without another one.
    static constexpr std::string_view Url_YouTube = "https://www.youtube.com/";
    static constexpr std::string_view Url_TikTok = "https://www.tiktok.com/";
    static constexpr std::string_view Url_Facebook = "https://www.facebook.com/";
    static constexpr std::string_view Url_QQ = "https://im.qq.com/";
};

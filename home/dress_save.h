#pragma once
// Writing the character being dressed: the selection (the worn set) and the worn ids go into the
// record with the character's colours, and the record into BodySave/ (a new or edited character)
// or back into the studio's slide frame in edit.
//
// A write is reported: a failed one leaves the editor open with nothing announced (no new card, no
// celebration), and a new character's id stays taken, so a retry writes the same file. An edited
// character keeps everything its stored file holds but the selection and the colours.
#include <functional>
#include <vector>

#include "home/panel_open_type.h"
#include "state/save_records.h"

class SpineItem;

enum class DressSaveOutcome {
    Saved,        // the file was written
    WriteFailed,  // the write failed (logged); nothing was announced
    NoSlideFrame, // a slide save without a frame in edit or without that character: nothing written
};

// What an opening of the editor remembers between its saves.
struct DressSaveState {
    bool isSave = false;    // a new character took its save id
    bool announced = false; // its new card was announced (after its first successful write)
};

class DressRoleSaver {
public:
    // The studio's slide frame in edit (StudioStaticTool.OriginSweetHeart); registered by the studio.
    // Until then there is none (logged once).
    static void SetSlideFrameInEdit(std::function<SweetHeartBaby*()> frame);

    // The dress ids of the worn set: category by category in the order first worn, within a
    // category in its map's order (Body entries included).
    static std::vector<int> SelectionIds();
    // "saveitems" with the categories and ids of the worn set, and "item_use" per entry.
    static void MarkSaveRole();
    // A new (Create) or edited (Edit, of save id editID) character into BodySave/. The record gets
    // the selection, the worn ids and the colours; a new one its id (at its first save), name and
    // note. On success a new character's card is announced once.
    static DressSaveOutcome SaveBody(LocalRoleData& record, PanelOpenType openType, int editID, DressSaveState& state,
                                     const SpineItem& character);
    // The slide character (matched by OnlyID in the frame in edit) gets the colours and worn ids,
    // and the frame is written to StudioSlide/.
    static DressSaveOutcome SaveSlide(LocalRoleData& slideRole, const SpineItem& character);
};

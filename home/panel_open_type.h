#pragma once
// How an editor is opened: element 0 of its arguments (the dress-up editor and the scene editor).
#include <cstdint>

enum class PanelOpenType : std::int32_t {
    Create = 0,    // a new character
    Edit = 1,      // element 1 is the saved record to edit
    Suit = 2,      // never passed
    SlideEdit = 3, // element 1 is the record of a character inside a studio slide frame
};

#pragma once
// Writes an object graph as an MS-NRBF stream, record for record as the .NET binary formatter does:
// the header, a library record before the first record that needs it, the root, then the objects it
// references in first-seen order (breadth first), and the message end.
//
// - A class is written with its member names and types the first time (ClassWithMembersAndTypes, or
//   SystemClassWithMembersAndTypes for a class of the standard library), then as ClassWithId.
// - Strings are written inline where first met and referenced after; a string, object or array
//   held by several members (the same pointer) is written once.
// - Value types (enums) are written inline where they are used, with negative ids.
// - Null runs in arrays become ObjectNullMultiple256 / ObjectNullMultiple records.
// - Object ids are numbered as the formatter numbers them, so a graph shaped like a .NET object
//   graph gives the same bytes.
#include <string>

#include "engine/store/nrbf_value.h"

namespace engine {

// The stream for the root object. Members must hold values their types allow (the building API
// ensures it); a primitive member holding anything but its primitive type aborts.
std::string NrbfWrite(const NrbfObject& root);

} // namespace engine

#pragma once
// A strict, bounded reader of MS-NRBF streams (the .NET binary formatter's format).
//
// Accepts every form the formatter writes for class records: full class records with member types,
// class records without types, repeated classes (ClassWithId), libraries, strings (7-bit encoded
// lengths, UTF-8), member and array references to earlier and later objects (resolved at the end),
// null runs, inline value types, single-dimension arrays of primitives, strings and objects.
//
// Anything else is an error with a reason and the byte offset: a missing or wrong header, an unknown
// or misplaced record, a length past the end, an id defined twice, a reference to a missing object,
// a value of the wrong kind for its member type, a reference cycle, nesting beyond the limit,
// invalid UTF-8, bytes after the message end. Memory stays bounded: counts are checked against the
// bytes left and against the limits before anything is allocated. Never throws, never aborts.
//
// Save records are read through engine/store/nrbf_record_reader.h, which decodes the formatter's
// streams of them directly and hands every other stream to this reader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/nrbf_value.h"

namespace engine {

struct NrbfLimits {
    // Objects, strings and arrays in one stream.
    std::size_t maxObjects = 1 << 18;
    // Members plus array elements in one stream (an array of nulls takes memory for each slot).
    std::size_t maxElements = 1 << 20;
    // Longest chain of nested objects and arrays from the root.
    int maxDepth = 64;
};

// The root object, or the reason the stream was refused.
struct NrbfReadResult {
    NrbfValue::ObjectPtr root;
    std::string error;

    bool Ok() const { return root != nullptr; }
};

// Reads one stream; the root must be a class object.
NrbfReadResult NrbfRead(std::span<const std::uint8_t> bytes, const NrbfLimits& limits = {});
NrbfReadResult NrbfRead(std::string_view bytes, const NrbfLimits& limits = {});

// As NrbfRead, and the root object must be of the class (its name as written, without library);
// a root of another class is an error.
NrbfReadResult NrbfReadRecord(std::string_view bytes, std::string_view className, const NrbfLimits& limits = {});

} // namespace engine

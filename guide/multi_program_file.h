// A guide's list export: several programs in one file, each between boundary lines and each read as
// an entry file of its own would be.
//
//   Content-type: application/x-multi-tv-program-info; charset=shift_jis
//   version: 1
//   boundary: XXBOUNDARYXX
//   multi-program-title: My programs
//
//   XXBOUNDARYXX
//   Content-type: application/x-tv-program-info; charset=shift_jis
//   ...one entry...
//   XXBOUNDARYXX
//   ...another...
//   XXBOUNDARYXX--
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/entry_file.h"

// Of a list export only its first 1 MiB is read, and of its parts only the first 200.
constexpr std::size_t kMultiProgramReadLimit = 1024 * 1024;
constexpr std::size_t kMaxListedPrograms = 200;

// Whether the first line is a Content-type line naming application/x-multi-tv-program-info or
// application/x-multi-tv-program-digital-info, in any ASCII case.
bool IsMultiProgramFile(std::string_view text);

struct MultiProgramParts {
    std::string title;  // the header's multi-program-title, empty when there is none
    std::vector<std::string_view>
        parts;                // the first kMaxListedPrograms parts, empty lines at their start skipped
    std::size_t leftOut = 0;  // parts after those, and one that the read limit cut short
};

// The parts of a list export: the header's "key: value" lines up to its first empty line give the
// boundary (the boundary key, else the Content-type line's boundary parameter). A part begins after
// a line that is exactly the boundary (blanks at its end ignored) and ends before the next such line
// or the closing line (the boundary and "--"); text after the closing line is ignored, and without
// one the last part ends at the text's end. A part of empty lines only is no program. cutShort says
// that the text is the first part of a longer file: its last part, without an end, is left out.
// Works on the file's bytes as they are, which the charset choice needs.
MultiProgramParts SplitMultiProgramFile(std::string_view text, bool cutShort = false);

struct MultiProgramList {
    std::string title;
    std::vector<EntrySelections> programs;
    std::size_t leftOut = 0;
};

// Reads each part as a single entry (guide_entry.h's ReadSingleEntry), whatever its first line
// says, so a part never holds parts of its own.
MultiProgramList ReadMultiProgramFile(std::string_view text, std::optional<std::string_view> channelMap,
                                      std::optional<std::string_view> ownMap, bool cutShort = false);

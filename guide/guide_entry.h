// A guide file in any of its forms, read into the selections that the schedule page applies: a
// single entry in lines and columns (entry_file.h) or by key (keyed_entry_file.h), or a list export
// of several (multi_program_file.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/entry_file.h"

// One entry, in the system code page already: of the keyed form by its first lines, else read in
// lines and columns.
EntrySelections ReadSingleEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                                std::optional<std::string_view> ownMap = std::nullopt);

struct GuideFile {
    bool opened = false;                    // false: the file could not be opened or read
    bool isList = false;                    // a list export, of any number of programs
    std::string title;                      // the list's own title, empty when it has none
    std::vector<EntrySelections> programs;  // a single entry's one, a list's in file order
    std::size_t leftOut = 0;                // programs of the list that are not read

    // Whether the file gave anything to show: a program with a field read.
    bool HasAnyField() const;
};

// A whole file in the system code page; cutShort says that the file went on past the text.
GuideFile ReadGuideFile(std::string_view text, std::optional<std::string_view> channelMap,
                        std::optional<std::string_view> ownMap = std::nullopt, bool cutShort = false);

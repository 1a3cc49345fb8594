// How the selections read from a guide file reach the schedule page's controls.
#pragma once

#include <string>

#include "guide/entry_file.h"

enum class EntryList { Mode, Channel, Day, StartHour, StartMinute, EndHour, EndMinute };

// What the page does with the selections. ApplyEntry calls it in the order that the page's
// controls must see them: the program name comes last, because setting it makes the page compose
// the default file name from the lists, which by then hold their final selections.
class EntryTarget {
public:
    virtual ~EntryTarget() = default;
    virtual void Select(EntryList list, int index) = 0;  // by index; -1 clears, nothing is notified
    virtual void ShowStation(const std::string& station) = 0;
    // Set as the field's own text, so that its change notification runs; then read back.
    virtual void SetProgramName(const std::string& name) = 0;
    virtual void WriteValues() = 0;  // the end of the file: the page's values into its controls
};

// Applies only what the entry gave: an unopened file selects the mode and stops; a file of eight
// lines leaves the program name alone.
void ApplyEntry(const EntrySelections& entry, EntryTarget& target);

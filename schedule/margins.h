// The recording margins: how many minutes a recording starts before the guide's start and ends after
// its end, set once by the user and kept in the wizard's own small file (margins_win.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "guide/entry_file.h"

constexpr int kMaxMarginMinutes = 60;

// 0 and 0 until the user sets them: every recording then is exactly the guide's.
struct Margins {
    int before = 0;
    int after = 0;

    friend bool operator==(const Margins& a, const Margins& b) {
        return a.before == b.before && a.after == b.after;
    }
    friend bool operator!=(const Margins& a, const Margins& b) { return !(a == b); }
};

// Whether both lie within 0 to kMaxMarginMinutes.
bool MarginsInRange(const Margins& margins);

// The file's text: the line "zrvxipg margins 1", then "before: N" and "after: N", CR LF after each.
std::string MarginsText(const Margins& margins);
// The margins of a text exactly as MarginsText writes it for margins in range; anything else (empty,
// torn, another first line, a number out of range or written otherwise) is 0 and 0, never one of
// the two alone.
Margins ReadMargins(std::string_view text);

// The minutes of the dialog's edit field: decimal digits with blanks around them, 0 to
// kMaxMarginMinutes; nothing for any other text.
std::optional<int> ParseMarginMinutes(std::string_view typed);

// The program with the margins applied to the guide's times, in whole minutes. The start moves back
// by before and the day, and the guide's date, with it across midnight; when the day it would move
// to is not known (the 1st without the guide's date, or no day at all) it stops at 00:00 instead. The
// end moves on by after, past midnight to the next day's time, and never moves the day. A start or
// an end that the program lacks stays as it is, and so does all of it for margins out of range.
EntrySelections WithMargins(const EntrySelections& guide, const Margins& margins);

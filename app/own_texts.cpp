#include "app/own_texts.h"

#include <iterator>

namespace {

// In the order of their resources (res/own_texts_ja.rc).
const char* const kOwnTexts[kOwnTextCount] = {
    "every day",
    "weekly on %1",
    "daily, with Saturday and Sunday moved to Monday",
    "daily, with Sunday moved to Monday",
    "monthly on day %1",
    "No start time chosen: choose the hour and minute it starts.",
    "No start time chosen: this recording would not be kept.",
    "This recording has no valid start time: it would not be kept.",
    "Disabled: this recording is kept but does not record.",
    "Next recording: %1, from %2 (no end time chosen), then %3",
    "Next recording: %1, %2 to %3, then %4",
    "Next recording: %1, %2 to %3 the next day, then %4",
    "Already scheduled: \"%1\" on channel %2, %3 %4 to %5",
    "Overlaps \"%1\" on channel %2, %3 %4 to %5",
    "and %1 more",
    "The schedule already holds 30 jobs; this recording was not added.",
    "The recording could not be written to the schedule; it was not added.",
    "The recording has no valid start time; the schedule did not keep it.",
    "Another wizard is still changing the schedule; this recording was not added.",
    ("The recorder cannot use this folder or file name: it holds characters outside the system's code page. "
     "Please choose another."),
    "Station not in the channel map: the channel you choose will be remembered.",
    "Channel remembered from your earlier choice for this station.",
    "The guide file could not be opened: enter the recording by hand.",
    "Nothing could be read from the guide file: enter the recording by hand.",
    "The guide's date, %1, has passed.",
    "The guide's date, %1, is more than a month ahead.",
    "The guide gives %1, not the next recording's time.",
    "Choose Program",
    "Broadcast",
    "From",
    "To",
    "Station",
    "Program",
    "State",
    "Stored",
    "This guide file holds %1 programs. Choose those to record.",
    "%1 more programs of the file are not listed.",
    "Passed",
    "One more program of the file is not listed.",
    "%1 programs will be stored.",
    "One program will be stored.",
    "Left out: %1.",
    "%1 stored already",
    "%1 already broadcast",
    "%1 not on the guide's date",
    "%1 the same job twice",
    "No day or start time: %1.",
    "No channel for %1: choose it alone to pick its channel.",
    "Nothing to store: every chosen program is left out.",
    "The schedule has room for %1 more jobs: choose fewer programs.",
    "\"%1\"",
    ", ",
    "This profile is used for all %1 programs, each recorded once.",
    "%1 of the %2 programs were stored. Not stored: %3.",
    "The schedule is full.",
    "The schedule could not be written.",
    "Another wizard kept the schedule busy.",
    "%1 %2",
    "This profile is used for the one program to store, recorded once.",
    "The schedule has room for one more job: choose fewer programs.",
    "The schedule is full: no more programs can be stored.",
    "Once",
    "Every month",
    "Every week",
    "Every day",
    "Monday to Friday",
    "Monday to Saturday",
    "Repeat:",
    "it leaves the schedule",
    "One recording stored once is over: it is removed from the schedule at Finish.",
    "%1 recordings stored once are over: they are removed from the schedule at Finish.",
    "Margins overlap \"%1\" on channel %2, %3 %4 to %5",
    "Times include your margins: %1 min before, %2 min after.",
    "Times include your margins: %1 min before, %2 min after (the guide: %3 to %4).",
    "Recording Margins",
    "Minutes before the start:",
    "Minutes after the end:",
    ("Each recording starts this many minutes before the guide's start and ends this many after its "
     "end. If the recorder adds margins of its own, set these to 0."),
    "Cancel",
    "Enter a whole number of minutes from 0 to 60.",
    "The margins could not be saved: they are used for this run only.",
    "Margins...",
};

}  // namespace

std::vector<std::string> OwnTextKeys() {
    return std::vector<std::string>(std::begin(kOwnTexts), std::end(kOwnTexts));
}

// The place in the table gives the number: "every day" at index 0 is 2001, "Choose Program" at
// index 27 is 2028.
unsigned OwnTextId(const std::string& key) {
    for (unsigned i = 0; i < kOwnTextCount; ++i) {
        // The whole text must match, placeholders included, so a text is looked up before its %1
        // is filled in; "weekly on Monday" finds nothing.
        if (key == kOwnTexts[i])
            return kOwnTextIdBase + 1 + i;
    }
    // Cannot be mistaken for a resource, since the numbers begin at 2001.
    return 0;
}

// The picture a date is written with in the schedule page's lines.
#pragma once

#include <string>

#include "base/ansi_text.h"

// The compact picture the lines have always used; English locales keep it.
std::string CompactDatePicture(bool withYear);

// Whether a date picture in the given code page shows the day of the week: "ddd" or "dddd" outside
// quoted text.
bool DatePictureShowsWeekday(const std::string& picture, const AnsiCodePage& codePage);

// The locale's own picture (its long date, or its month and day when the year is left out), with
// the abbreviated day name after it when the locale's picture has none: the lines must say which
// day of the week a recording falls on.
std::string LocaleDatePicture(const std::string& localePicture, const AnsiCodePage& codePage);

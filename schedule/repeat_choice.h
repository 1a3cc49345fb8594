// How often the job of the schedule page records: the repeat list's items and the DateCode each one
// stores. A guide entry is one broadcast, so a page filled from a real guide date records once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "base/translator.h"
#include "guide/entry_file.h"
#include "store/once_jobs.h"
#include "store/schedule_job.h"

// The repeat list's items, by index.
enum class Repeat {
    Once = 0,
    EveryMonth = 1,
    EveryWeek = 2,
    EveryDay = 3,
    MondayToFriday = 4,
    MondayToSaturday = 5,
};
constexpr int kRepeatCount = 6;

// The item of a list index; Every month for an index outside the list (-1: no selection).
Repeat RepeatOfIndex(int index);

// The items' texts in list order, translated ("Once", "Every month", ...).
std::vector<std::string> RepeatItems(const Translator& t);

// Once when the program names a real guide date, else Every month: started without a file, a file
// without a guide date, or one that cannot be used.
Repeat DefaultRepeat(const EntrySelections& program);

// Whether the day list plays a part: not for Every day, Monday to Friday and Monday to Saturday.
bool RepeatUsesDay(Repeat repeat);

// The page's label of the repeat list.
const char* RepeatLabelKey();

// The weekday (0 = Sunday) that a job made of the guide's program records on: of the guide's date
// when it is a real one, else of the monthly job's first recording after now; nothing when the
// monthly job has no next start.
std::optional<int> BroadcastWeekday(const ScheduleJob& monthly, const std::optional<GuideDate>& guideDate,
                                    const LocalTime& now);

// The DateCode that Finish stores. monthly: the job as the page stores it with a day of the month
// (its DateCode day + 9, or 9 without a day). Once and Every month keep that code; Every week takes
// 1 to 7 for Sunday to Saturday: the guide's broadcast's weekday when the guide gives a real date (its
// late-night start moved on already), else the weekday of the monthly job's first recording after
// now (today's when it has none); Every day 0, Monday to Friday 8, Monday to Saturday 9.
std::int32_t RepeatDateCode(Repeat repeat, const ScheduleJob& monthly,
                            const std::optional<GuideDate>& guideDate, const LocalTime& now);

// When the job that Finish stores is over, for Once: OverMomentOf the stored record with the guide's
// day of the broadcast; nothing for a repeat.
std::optional<OnceMoment> OnceOverMoment(Repeat repeat, const ScheduleJob& stored,
                                         const std::optional<GuideDate>& guideDate, const LocalTime& now);

/*
 * Composes the proposed recording path from directory, program name, channel, day and start time,
 * handling text by whole characters of the system code page.
 */
#include "schedule/default_file_name.h"

#include <cstdio>

#include "base/ansi_text.h"
#include "store/schedule_fields.h"
#include "store/schedule_job.h"

std::string SafeFileNamePart(const std::string& programName) {
    const AnsiCodePage& cp = SystemCodePage();
    return cp.Replace(cp.Cut(programName, programName.size()), "\\/:*?\"<>|", true, '_');
}

std::string DefaultFileName(const std::string& workDir, const std::string& programName, int channelIndex,
                            int dayIndex, int startHourIndex, int startMinuteIndex) {
    const AnsiCodePage& cp = SystemCodePage();
    std::string name(cp.Cut(workDir, workDir.size()));
    // A trailing byte 0x5C may be half of a double-byte character, so a bytewise test could omit
    // the separator.
    if (!cp.EndsWith(name, '\\'))
        name += '\\';
    name += SafeFileNamePart(programName);
    char tail[80];
    // Channel 5, day 7 and start indices 20 and 5 give "_CH_005_D07_20_05.mpg".
    std::snprintf(tail, sizeof tail, "_CH_%03lld_D%02lld_%02d_%02d.mpg",
                  static_cast<long long>(schedule_fields::ChannelOfIndex(channelIndex)),
                  static_cast<long long>(schedule_fields::DayOfIndex(dayIndex)), startHourIndex,
                  startMinuteIndex);
    name += tail;
    return std::string(cp.Cut(name, kJobTextSize - 1));
}

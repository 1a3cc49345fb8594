// The output file name that the schedule page proposes from its channel, day, start time and
// program name.
#pragma once

#include <string>

// The program name with each of the characters \ / : * ? " < > | and every control character replaced
// by "_": it comes from a downloaded file and must neither leave the recording directory nor make a
// name that the file system refuses. Characters are whole characters of the system code page (a
// second byte 0x5C is no "\"); a lead byte alone at the end is left out.
std::string SafeFileNamePart(const std::string& programName);

// "%s%s_CH_%03d_D%02d_%02d_%02d.mpg" of: the recording directory with one backslash appended unless
// its last character is one (empty gives "\"); the program name made safe; the channel and the day of
// their indices (schedule_fields); the start-hour index; the start-minute index. An unselected list
// gives -1. The result is cut to 1023 bytes, what the job's text field holds, splitting no character.
std::string DefaultFileName(const std::string& workDir, const std::string& programName, int channelIndex,
                            int dayIndex, int startHourIndex, int startMinuteIndex);

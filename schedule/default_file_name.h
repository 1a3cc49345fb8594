// The output file name that the schedule page proposes from its channel, day, start time and
// program name.
#pragma once

#include <string>

// The program name with each of \ / : * ? " < > | and every byte below 32 replaced by "_": it comes
// from a downloaded file and must neither leave the recording directory nor make a name that the
// file system refuses. Byte-wise, like the rest of the system: in a double-byte code page a trail
// byte 0x5C or 0x7C is replaced too, which changes that one character but never makes a separator.
std::string SafeFileNamePart(const std::string& programName);

// "%s%s_CH_%03d_D%02d_%02d_%02d.mpg" of: the recording directory with one backslash appended unless
// it already ends in one (empty gives "\"); the program name made safe; the channel and the day of
// their indices (schedule_fields); the start-hour index; the start-minute index. An unselected list gives -1. The result is cut
// to 1023 bytes, what the job's text field holds.
std::string DefaultFileName(const std::string& workDir, const std::string& programName, int channelIndex,
                            int dayIndex, int startHourIndex, int startMinuteIndex);

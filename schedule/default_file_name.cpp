#include "schedule/default_file_name.h"

#include <cstdio>
#include <cstring>

#include "store/schedule_fields.h"
#include "store/schedule_job.h"

std::string SafeFileNamePart(const std::string& programName) {
    std::string out = programName;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr)
            c = '_';
    }
    return out;
}

std::string DefaultFileName(const std::string& workDir, const std::string& programName, int channelIndex,
                            int dayIndex, int startHourIndex, int startMinuteIndex) {
    std::string name = workDir;
    if (name.empty() || name.back() != '\\')
        name += '\\';
    name += SafeFileNamePart(programName);
    char tail[80];
    std::snprintf(tail, sizeof tail, "_CH_%03lld_D%02lld_%02d_%02d.mpg",
                  static_cast<long long>(schedule_fields::ChannelOfIndex(channelIndex)),
                  static_cast<long long>(schedule_fields::DayOfIndex(dayIndex)), startHourIndex,
                  startMinuteIndex);
    name += tail;
    if (name.size() > kJobTextSize - 1)
        name.resize(kJobTextSize - 1);
    return name;
}

// Builds profile file text for tests: a valid record with chosen class and name, line by line.
#pragma once

#include <string>
#include <vector>

namespace profile_text {

using Lines = std::vector<std::string>;

// The seventeen field lines of a valid record.
inline Lines Fields(const std::string& cls, const std::string& name,
                    const std::string& description = "Desc") {
    return {"<Class>=" + cls,
            "<Name>=" + name,
            "<Description>=" + description,
            "<OutputType>=1",
            "<VBitRate>=6000000",
            "<VQualityLevel>=50",
            "<VPictureSize>=7",
            "<VPictureRate>=29.97",
            "<VBPicture>=2",
            "<VPPicture>=4",
            "<VPicturePattern>=IBBP",
            "<VPreProcessing>=0",
            "<VResize>=0",
            "<ALayer>=2",
            "<AMode>=1",
            "<ABitRate>=224",
            "<SpeedQualityIndicator>=2"};
}

inline std::string Join(const Lines& lines, const std::string& eol = "\n") {
    std::string out;
    for (const auto& l : lines)
        out += l + eol;
    return out;
}

// A marker line and a valid record.
inline std::string Record(const std::string& cls, const std::string& name,
                          const std::string& description = "Desc") {
    return "&\n" + Join(Fields(cls, name, description));
}

}  // namespace profile_text

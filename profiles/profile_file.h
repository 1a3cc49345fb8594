// One recording profile and the reader of the recorder's profile files ("Default.prf", "UserDef.prf").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The class of the user-defined profiles: the only class accepted from "UserDef.prf", and the one
// whose description is shown without translation.
extern const char kUserDefineClass[];  // "User Define"

struct ProfileRecord {
    std::string Class;
    std::string Name;
    std::string Description;
    std::int32_t OutputType = 0;
    std::int32_t VBitRate = 0;
    std::int32_t VQualityLevel = 0;
    std::int32_t VPictureSize = 0;
    float VPictureRate = 0.0f;
    std::int32_t VBPicture = 0;
    std::int32_t VPPicture = 0;
    std::string VPicturePattern;
    std::int32_t VPreProcessing = 0;
    std::int32_t VResize = 0;
    std::int32_t ALayer = 0;
    std::int32_t AMode = 0;
    std::int32_t ABitRate = 0;
    std::int32_t SpeedQualityIndicator = 0;
};

enum class ProfileFileKind {
    Default,      // "Default.prf": records of any class
    UserDefined,  // "UserDef.prf": only records of class "User Define"
};

// The accepted records of one profile file, in file order. A record is a line that is exactly "&"
// followed by seventeen field lines; the first line that does not match drops the record and is
// used up (never taken for a marker), as is a file that ends inside a record.
std::vector<ProfileRecord> ParseProfileFile(std::string_view bytes, ProfileFileKind kind);

// Profile files of any bytes: the reader must end, stay in bounds, and keep its output rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profiles/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the file; the rest is its content.
    const ProfileFileKind kind = (data[0] & 1) ? ProfileFileKind::UserDefined : ProfileFileKind::Default;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const ProfileRecord& r : ParseProfileFile(bytes, kind)) {
        // A field never outgrows the 1024-character line piece it came from.
        if (r.Class.size() > 1016 || r.Name.size() > 1017 || r.Description.size() > 1010)
            std::abort();
        if (r.VPicturePattern.empty() || r.VPicturePattern.size() > 1006 ||
            r.VPicturePattern.find_first_of("\t \n") != std::string::npos)
            std::abort();
        if (kind == ProfileFileKind::UserDefined && r.Class != kUserDefineClass)
            std::abort();
        if ((r.Class + r.Name + r.Description).find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}

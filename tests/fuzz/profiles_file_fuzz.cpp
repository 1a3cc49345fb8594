// Profile files of any bytes: the reader must end, stay in bounds, and keep its output rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/ansi_text.h"
#include "profiles/profile_file.h"
#include "support/code_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the file (bit 0) and the code page (bit 1: 932, else 1252); the rest is
    // the file's content.
    const ProfileFileKind kind = (data[0] & 1) ? ProfileFileKind::UserDefined : ProfileFileKind::Default;
    const code_pages::ScopedSystemCodePage codePage((data[0] & 2) ? code_pages::Cp932() : code_pages::Cp1252());
    const AnsiCodePage& cp = SystemCodePage();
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
        // No field ends in half a character.
        for (const std::string* text : {&r.Class, &r.Name, &r.Description, &r.VPicturePattern}) {
            if (cp.Cut(*text, text->size()).size() != text->size())
                std::abort();
        }
    }
    return 0;
}

/*
 * Rebuilds a dialog template in memory with another point size and face, leaving the resource
 * itself untouched. TemplateWithFont steps over the variable-length fields with TemplateFieldSize
 * until it reaches the font, copies what precedes it, writes the new font and appends the items
 * unchanged. A field that would run past the resource's end stops the walk and yields an empty
 * vector.
 */
#include "ui/dialog_template_win.h"

#include <cstring>

namespace ui {

std::size_t TemplateFieldSize(const BYTE* p, const BYTE* end) {
    if (end - p < 2) return 0;
    WORD first;
    std::memcpy(&first, p, 2);
    if (first == 0xFFFF) return end - p >= 4 ? 4 : 0;
    for (const BYTE* q = p; end - q >= 2; q += 2) {
        WORD c;
        std::memcpy(&c, q, 2);
        // The NUL counts, so an empty string takes 2 bytes and "Hi" takes 6, which leaves 0 free
        // to mean failure.
        if (c == 0) return static_cast<std::size_t>(q - p) + 2;
    }
    return 0;
}

namespace {

std::size_t AlignToDword(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

std::vector<BYTE> TemplateWithFont(HINSTANCE instance, int id, const std::string& face, WORD points) {
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (!found) return {};
    const DWORD size = ::SizeofResource(instance, found);
    HGLOBAL loaded = ::LoadResource(instance, found);
    const auto* begin = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!begin || size < sizeof(DLGTEMPLATE)) return {};
    const BYTE* end = begin + size;

    DLGTEMPLATE header;
    std::memcpy(&header, begin, sizeof header);
    if (HIWORD(header.style) == 0xFFFF || !(header.style & DS_SETFONT)) return {};  // DLGTEMPLATEEX or no font

    const BYTE* p = begin + sizeof header;
    for (int field = 0; field < 3; ++field) {  // menu, class, title
        const std::size_t n = TemplateFieldSize(p, end);
        if (n == 0) return {};
        p += n;
    }
    const BYTE* fontAt = p;
    if (end - p < 2) return {};
    p += 2;  // point size
    const std::size_t faceBytes = TemplateFieldSize(p, end);
    if (faceBytes == 0) return {};
    p += faceBytes;
    const std::size_t itemsAt = AlignToDword(static_cast<std::size_t>(p - begin));
    if (itemsAt > size) return {};

    std::vector<BYTE> out(begin, fontAt);
    out.push_back(static_cast<BYTE>(points & 0xFF));
    out.push_back(static_cast<BYTE>(points >> 8));
    std::vector<WCHAR> wide(face.size() + 1, 0);
    ::MultiByteToWideChar(CP_ACP, 0, face.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    const auto* w = reinterpret_cast<const BYTE*>(wide.data());
    out.insert(out.end(), w, w + (std::wcslen(wide.data()) + 1) * sizeof(WCHAR));
    // Items start on a DWORD boundary, so a face of another length moves them. With 32 bytes
    // before the font, 2 for the size and 26 for "MS Shell Dlg" end at 60, while "Arial" would end
    // at 46 and be padded to 48.
    out.resize(AlignToDword(out.size()), 0);
    out.insert(out.end(), begin + itemsAt, end);
    return out;
}

}  // namespace ui

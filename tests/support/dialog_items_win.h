// The controls a dialog template (DLGTEMPLATE form) lays out: id, class and rectangle in dialog
// units, read from the module's resources.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

struct DialogItem {
    int id = 0;
    WORD classAtom = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box; 0 named
    RECT rect{};         // dialog units
};

namespace dialog_items_detail {

// Bytes of a sz_Or_Ord field at p (an ordinal or a NUL-terminated UTF-16 string).
inline std::size_t FieldSize(const BYTE* p) {
    WORD first;
    std::memcpy(&first, p, 2);
    if (first == 0xFFFF) return 4;
    std::size_t n = 0;
    for (WORD c = first; c != 0; n += 2) std::memcpy(&c, p + n + 2, 2);
    return n + 2;
}

inline const BYTE* AlignDword(const BYTE* base, const BYTE* p) {
    return base + ((p - base + 3) & ~static_cast<std::ptrdiff_t>(3));
}

}  // namespace dialog_items_detail

inline std::vector<DialogItem> DialogItems(HINSTANCE instance, int templateId) {
    using namespace dialog_items_detail;
    std::vector<DialogItem> items;
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const auto* base = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!base) return items;
    DLGTEMPLATE header;
    std::memcpy(&header, base, sizeof header);
    const BYTE* p = base + sizeof header;
    for (int field = 0; field < 3; ++field) p += FieldSize(p);  // menu, class, title
    if (header.style & DS_SETFONT) p += 2 + FieldSize(p + 2);   // point size, face
    for (WORD i = 0; i < header.cdit; ++i) {
        p = AlignDword(base, p);
        DLGITEMTEMPLATE item;
        std::memcpy(&item, p, sizeof item);
        p += sizeof item;
        DialogItem out;
        out.id = item.id;
        WORD first;
        std::memcpy(&first, p, 2);
        if (first == 0xFFFF) std::memcpy(&out.classAtom, p + 2, 2);
        p += FieldSize(p);  // class
        p += FieldSize(p);  // title
        WORD extra;
        std::memcpy(&extra, p, 2);
        p += 2 + extra;
        out.rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
        items.push_back(out);
    }
    return items;
}

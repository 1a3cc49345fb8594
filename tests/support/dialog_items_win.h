// The controls a dialog template (DLGTEMPLATE form) lays out: id, class and rectangle in dialog
// units, read from the module's resources.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

#include "ui/dialog_template_win.h"

struct DialogItem {
    int id = 0;
    WORD classAtom = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box; 0 named
    RECT rect{};         // dialog units
};

// Empty when the template is missing, of the extended form, or cut short.
inline std::vector<DialogItem> DialogItems(HINSTANCE instance, int templateId) {
    HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const auto* base = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!base || ::SizeofResource(instance, found) < sizeof(DLGTEMPLATE)) return {};
    const BYTE* end = base + ::SizeofResource(instance, found);
    DLGTEMPLATE header;
    std::memcpy(&header, base, sizeof header);
    if (HIWORD(header.style) == 0xFFFF) return {};
    const BYTE* p = base + sizeof header;
    // Each field's size is 0 when it runs past the end; the walk then stops there.
    const auto skipField = [&] {
        const std::size_t n = ui::TemplateFieldSize(p, end);
        p = n ? p + n : end;
        return n != 0;
    };
    if (!skipField() || !skipField() || !skipField()) return {};  // menu, class, title
    if (header.style & DS_SETFONT) {
        p += 2;  // point size
        if (p > end || !skipField()) return {};
    }
    std::vector<DialogItem> items;
    for (WORD i = 0; i < header.cdit; ++i) {
        p = base + ((p - base + 3) & ~static_cast<std::ptrdiff_t>(3));
        if (end - p < static_cast<std::ptrdiff_t>(sizeof(DLGITEMTEMPLATE))) return {};
        DLGITEMTEMPLATE item;
        std::memcpy(&item, p, sizeof item);
        p += sizeof item;
        DialogItem out;
        out.id = item.id;
        if (end - p >= 4 && p[0] == 0xFF && p[1] == 0xFF) std::memcpy(&out.classAtom, p + 2, 2);
        if (!skipField() || !skipField() || end - p < 2) return {};  // class, title
        WORD extra;
        std::memcpy(&extra, p, 2);
        p += 2 + extra;
        out.rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
        items.push_back(out);
    }
    return items;
}

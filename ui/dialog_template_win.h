// Page templates in the sheet's own font. A property sheet lays its pages out in the dialog units of
// its own font; a page template with a larger font would be drawn larger than the room made for it
// and be cut off at the bottom and right. The template is copied with only its font replaced.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// The font of the system's property sheet frame.
constexpr const char* kSheetFontFace = "MS Shell Dlg";
constexpr WORD kSheetFontPoints = 8;

// Bytes of a sz_Or_Ord field of a template (a menu, class, title or font face: an ordinal or a
// NUL-terminated UTF-16 string) starting at p, or 0 when it runs past end.
std::size_t TemplateFieldSize(const BYTE* p, const BYTE* end);

// A copy of dialog template id (DLGTEMPLATE form with DS_SETFONT) with its font replaced; empty when
// the template is missing or not of that form.
std::vector<BYTE> TemplateWithFont(HINSTANCE instance, int id, const std::string& face, WORD points);

}  // namespace ui

/*
 * Collects pages, turns them into the header array that PropertySheetA expects, and runs the sheet
 * modally or modeless. Both ways go through Prepare, which rebuilds the array from the current
 * pages, so pages must be added before the run. The pages are not owned and have to outlive the
 * sheet.
 */
#include "ui/property_sheet_win.h"

#include <algorithm>
#include <cstddef>

#include "ui/dialog_template_win.h"
#include "ui/property_page_win.h"

namespace ui {

PropertySheet::PropertySheet(const char* caption, HWND parent, UINT startPage) : caption_(caption ? caption : "") {
    header_.dwSize = sizeof header_;
    header_.dwFlags = PSH_PROPSHEETPAGE;
    header_.hwndParent = parent;
    header_.hInstance = ::GetModuleHandleA(nullptr);
    header_.nStartPage = startPage;
}

void PropertySheet::AddPage(PropertyPage* page) {
    page->SetOwner(this);
    pages_.push_back(page);
}

void PropertySheet::InsertPage(std::size_t index, PropertyPage* page) {
    page->SetOwner(this);
    // An index past the end is clamped: with 3 pages, index 7 appends.
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(std::min(index, pages_.size())), page);
}

void PropertySheet::Prepare() {
    pageHeaders_.clear();
    pageTemplates_.clear();
    pageTemplates_.reserve(pages_.size());
    for (PropertyPage* page : pages_) {
        // Works on a copy, so the page keeps its resource template, which is also used when no
        // resized one comes back.
        PROPSHEETPAGEA header = page->PageHeader();
        // Each page in the sheet's font, so that it fits the room the sheet makes for it.
        std::vector<BYTE> resized = TemplateWithFont(header.hInstance, page->TemplateId(), kSheetFontFace,
                                                     kSheetFontPoints);
        if (!resized.empty()) {
            pageTemplates_.push_back(std::move(resized));
            header.dwFlags |= PSP_DLGINDIRECT;
            header.pResource = reinterpret_cast<LPCDLGTEMPLATE>(pageTemplates_.back().data());
        }
        pageHeaders_.push_back(header);
    }
    // Set only now, since push_back may have moved the array while it grew.
    header_.pszCaption = caption_.c_str();
    header_.nPages = static_cast<UINT>(pageHeaders_.size());
    header_.ppsp = pageHeaders_.data();
    finished_ = false;
}

INT_PTR PropertySheet::DoModal() {
    Prepare();
    // An earlier CreateModeless leaves this flag set in the shared header.
    header_.dwFlags &= ~PSH_MODELESS;
    const INT_PTR shown = ::PropertySheetA(&header_);
    if (shown < 0) return -1;
    // The outcome comes from finished_, set through NoteFinished during the run; the returned
    // number only reveals failure.
    return finished_ ? ID_WIZFINISH : IDCANCEL;
}

HWND PropertySheet::CreateModeless() {
    Prepare();
    header_.dwFlags |= PSH_MODELESS;
    return reinterpret_cast<HWND>(::PropertySheetA(&header_));
}

}  // namespace ui

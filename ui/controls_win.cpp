#include "ui/controls_win.h"

namespace ui {

void ComboBox::AddStrings(const std::vector<std::string>& items) const {
    std::size_t bytes = 0;
    for (const std::string& item : items) bytes += item.size() + 1;
    Send(WM_SETREDRAW, FALSE);
    Send(CB_INITSTORAGE, items.size(), bytes);
    for (const std::string& item : items) Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    Send(WM_SETREDRAW, TRUE);
}

HTREEITEM TreeView::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after, LPARAM data) const {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::string TreeView::GetItemText(HTREEITEM item) const {
    // Tree items hold at most what a 1024-byte text buffer gives back.
    char buffer[1024] = {};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = sizeof buffer;
    if (!Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return std::string();
    buffer[sizeof buffer - 1] = '\0';
    return std::string(tv.pszText ? tv.pszText : buffer);
}

LPARAM TreeView::GetItemData(HTREEITEM item) const {
    TVITEMA tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    if (!Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return 0;
    return tv.lParam;
}

}  // namespace ui

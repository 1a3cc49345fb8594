#include "ui/controls_win.h"

namespace ui {

void ComboBox::AddStrings(const std::vector<std::string>& items) const {
    std::size_t bytes = 0;
    for (const std::string& item : items)
        bytes += item.size() + 1;
    Send(WM_SETREDRAW, FALSE);
    Send(CB_INITSTORAGE, items.size(), bytes);
    for (const std::string& item : items)
        Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    Send(WM_SETREDRAW, TRUE);
}

HTREEITEM TreeView::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after,
                               LPARAM data) const {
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
    if (!Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
        return std::string();
    buffer[sizeof buffer - 1] = '\0';
    return std::string(tv.pszText ? tv.pszText : buffer);
}

LPARAM TreeView::GetItemData(HTREEITEM item) const {
    TVITEMA tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    if (!Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv)))
        return 0;
    return tv.lParam;
}

void ListView::InsertColumn(int index, const std::string& title, int width) const {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(title.c_str());
    column.cx = width;
    column.iSubItem = index;
    Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

int ListView::AddRow(const std::vector<std::string>& cells) const {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = RowCount();
    item.pszText = const_cast<char*>(cells.empty() ? "" : cells[0].c_str());
    const int row = static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        return row;
    for (std::size_t i = 1; i < cells.size(); ++i)
        SetCell(row, static_cast<int>(i), cells[i]);
    return row;
}

void ListView::SetCell(int row, int column, const std::string& text) const {
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = const_cast<char*>(text.c_str());
    Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
}

void ListView::SelectRow(int index) const {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // The message takes -1 as all items, so the -1 of an empty Selection() must not be passed on.
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    int row = -1;
    while ((row = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0) {
        // LVM_GETNEXTITEM searches after the given row, so the rows come in order and end with -1.
        if (!rows.empty() && row <= rows.back())
            break;
        rows.push_back(row);
    }
    return rows;
}

void ListView::SelectAll() const {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
}

}  // namespace ui

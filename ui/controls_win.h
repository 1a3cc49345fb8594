// Wrappers of the standard controls the pages use: a few one-line helpers each.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/window_win.h"

namespace ui {

class ComboBox : public Window {
public:
    using Window::Window;
    // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected.
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    // An index outside the list clears the selection; no CBN_SELCHANGE is raised either way.
    void SetCurSel(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
    // Adds the items as CB_ADDSTRING does, in one batch: storage reserved first, and the list's
    // scroll bar worked out once at the end instead of after every item (under Wine each of those
    // is a round trip to the X server, for the drop-down list is a window of its own there).
    void AddStrings(const std::vector<std::string>& items) const;
};

class ListBox : public Window {
public:
    using Window::Window;
    int AddString(const std::string& s) const {
        return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str())));
    }
    void ResetContent() const { Send(LB_RESETCONTENT); }
};

// A list view in report view; texts go in with the ANSI messages.
class ListView : public Window {
public:
    using Window::Window;
    void SetExtendedStyle(DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, style, style); }
    void InsertColumn(int index, const std::string& title, int width) const;
    void SetColumnWidth(int index, int width) const {
        Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), width);
    }
    // A row of texts, one a column, at the end; its index.
    int AddRow(const std::vector<std::string>& cells) const;
    void SetCell(int row, int column, const std::string& text) const;
    // Selects and focuses the row and scrolls it into view.
    void SelectRow(int index) const;
    // LVM_GETNEXTITEM with LVNI_SELECTED returns -1 when no row is selected.
    int Selection() const {
        return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    int RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    // Every selected row, in order (a list without LVS_SINGLESEL).
    std::vector<int> SelectedRows() const;
    // Item -1 of LVM_SETITEMSTATE stands for every row.
    void SelectAll() const;
    // The width in pixels of the text in the list's font, without the cell's margins.
    int StringWidth(const std::string& text) const {
        return static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
};

class Button : public Window {
public:
    using Window::Window;
};

class TreeView : public Window {
public:
    using Window::Window;
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after = TVI_LAST,
                         LPARAM data = 0) const;
    bool DeleteAllItems() const { return Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0; }
    HTREEITEM GetNext(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
    HTREEITEM GetRoot() const { return GetNext(nullptr, TVGN_ROOT); }
    HTREEITEM GetNextSibling(HTREEITEM item) const { return GetNext(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNext(item, TVGN_PARENT); }
    HTREEITEM GetSelection() const { return GetNext(nullptr, TVGN_CARET); }
    bool Expand(HTREEITEM item) const {
        return Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)) != 0;
    }
    bool Select(HTREEITEM item, UINT how) const {
        return Send(TVM_SELECTITEM, how, reinterpret_cast<LPARAM>(item)) != 0;
    }
    std::string GetItemText(HTREEITEM item) const;
    LPARAM GetItemData(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const {
        return static_cast<UINT>(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }
};

}  // namespace ui

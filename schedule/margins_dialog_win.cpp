#include "schedule/margins_dialog_win.h"

#include <commctrl.h>

#include "res/resource.h"
#include "schedule/margins_texts.h"
#include "ui/dialog_win.h"

namespace {

class MarginsDialog : public ui::Dialog {
public:
    MarginsDialog(const Margins& current, const Translator& t)
        : ui::Dialog(IDD_MARGINS), texts_(MarginsDialogTextsOf(t)), margins_(current) {}

    std::optional<Margins> Run(HWND owner) {
        const INT_PTR result =
            ::DialogBoxParamA(ui::ResourceInstance(), MAKEINTRESOURCEA(IDD_MARGINS), owner, &Proc,
                              reinterpret_cast<LPARAM>(static_cast<ui::Dialog*>(this)));
        if (result != IDOK)
            return std::nullopt;
        return margins_;
    }

protected:
    BOOL OnInitDialog() override {
        ui::Dialog::OnInitDialog();
        SetText(texts_.caption);
        SetItemText(IDC_LABEL_MARGIN_BEFORE, texts_.before);
        SetItemText(IDC_LABEL_MARGIN_AFTER, texts_.after);
        SetItemText(IDC_MARGINS_NOTE, texts_.note);
        SetItemText(IDCANCEL, texts_.cancel);
        for (const int spin : {IDC_MARGIN_BEFORE_SPIN, IDC_MARGIN_AFTER_SPIN})
            ::SendDlgItemMessageA(Handle(), spin, UDM_SETRANGE32, 0, kMaxMarginMinutes);
        SetItemText(IDC_MARGIN_BEFORE, std::to_string(margins_.before));
        SetItemText(IDC_MARGIN_AFTER, std::to_string(margins_.after));
        return TRUE;
    }

    bool OnCommand(int id, int code, HWND control) override {
        if (code == EN_CHANGE && (id == IDC_MARGIN_BEFORE || id == IDC_MARGIN_AFTER)) {
            SetItemText(IDC_MARGINS_ERROR, "");
            return true;
        }
        if (code != BN_CLICKED)
            return ui::Dialog::OnCommand(id, code, control);
        if (id == IDCANCEL) {
            ::EndDialog(Handle(), IDCANCEL);
            return true;
        }
        if (id != IDOK)
            return false;
        const std::optional<int> before = ParseMarginMinutes(ItemText(IDC_MARGIN_BEFORE));
        const std::optional<int> after = ParseMarginMinutes(ItemText(IDC_MARGIN_AFTER));
        if (!before || !after) {
            Refuse(before ? IDC_MARGIN_AFTER : IDC_MARGIN_BEFORE);
            return true;
        }
        margins_ = Margins{*before, *after};
        ::EndDialog(Handle(), IDOK);
        return true;
    }

private:
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        return Route(hwnd, msg, wp, lp, msg == WM_INITDIALOG ? reinterpret_cast<ui::Dialog*>(lp) : nullptr);
    }

    // The field stays open for a correction: the line says what it takes, the text is selected.
    void Refuse(int field) {
        SetItemText(IDC_MARGINS_ERROR, texts_.refused);
        HWND edit = Item(field);
        ::SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        ::MessageBeep(MB_ICONWARNING);
    }

    const MarginsDialogTexts texts_;
    Margins margins_;
};

}  // namespace

std::optional<Margins> RunMarginsDialog(HWND owner, const Margins& current, const Translator& t) {
    MarginsDialog dialog(current, t);
    return dialog.Run(owner);
}

std::optional<Margins> MarginsButton::Press(HWND owner, const Margins& current, const Translator& t) const {
    const std::optional<Margins> chosen = run_(owner, current, t);
    if (!chosen || *chosen == current)
        return std::nullopt;
    if (keep_ && !keep_(*chosen))
        notice_(owner, MarginsDialogTextsOf(t).notKept);
    return chosen;
}

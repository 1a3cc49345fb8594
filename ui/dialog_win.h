// Dialog base: keeps `this` from WM_INITDIALOG on, dispatches to virtual handlers, exchanges control
// texts with member strings, and never lets an exception leave the dialog procedure. Each kind of
// dialog has a dialog procedure of its own that finds `this` in its WM_INITDIALOG parameter and
// hands it to Route.
#pragma once

#include <windows.h>

#include <string>

#include "ui/window_win.h"

namespace ui {

class Dialog : public Window {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int TemplateId() const { return templateId_; }

    // Moves every exchanged value into its control (save = false) or back (save = true).
    void UpdateData(bool save) { DoDataExchange(save); }

protected:
    // Base initialisation: the template's initial list items, then the values into the controls.
    virtual BOOL OnInitDialog();
    virtual bool OnCommand(int id, int code, HWND control);
    virtual bool OnNotify(int id, NMHDR* header, LRESULT* result);
    virtual void DoDataExchange(bool save);
    // The window has moved to a screen of another DPI, and the system has scaled its template's
    // controls and fonts: what the dialog sized or loaded itself follows here.
    virtual void OnDpiChanged() {}
    // Work put off until the messages already queued have been handled (PostToSelf), e.g. one update
    // after a burst of notifications.
    virtual void OnPosted(WPARAM /*what*/) {}
    void PostToSelf(WPARAM what) const { Post(kPostedMessage, what); }

    // One text value: writing leaves a control alone whose text already equals the value, so that
    // writing raises no change notification by itself.
    void ExchangeText(bool save, int id, std::string& value) const;

    // Runs the template's initial-items resource (control id, message, bytes) if it has one.
    void ApplyTemplateItems() const;

    // The messages of every kind: `initSelf` is the object found in WM_INITDIALOG's parameter, which
    // is then kept with the window; later messages find it there.
    static INT_PTR Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Dialog* initSelf);

private:
    static constexpr UINT kPostedMessage = WM_APP + 1;
    INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    int templateId_;
};

HINSTANCE ResourceInstance();

// A warning the user confirms with OK, over owner, under the wizard's caption.
void ShowWarning(HWND owner, const std::string& text);

}  // namespace ui

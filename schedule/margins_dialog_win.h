// The margins dialog (template 134), opened by the Margins button of the schedule and program pages:
// the minutes before and after, each 0 to 60, kept in the wizard's own folder on OK.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "base/translator.h"
#include "schedule/margins.h"
#include "ui/dialog_win.h"

// Runs the dialog modally over owner with the current margins; the margins typed on OK, nothing on
// Cancel. OK refuses a field that is not a whole number of minutes from 0 to 60: the dialog stays,
// says so and selects the field.
std::optional<Margins> RunMarginsDialog(HWND owner, const Margins& current, const Translator& t);

// What a page's Margins button does: the dialog, then the margins kept for later runs.
class MarginsButton {
public:
    using Runner = std::optional<Margins> (*)(HWND owner, const Margins& current, const Translator& t);
    // Writes the margins for later runs; false when they could not be kept.
    using Keeper = std::function<bool(const Margins&)>;
    using Notice = void (*)(HWND owner, const std::string& text);

    void SetRunner(Runner run) { run_ = run; }
    void SetKeeper(Keeper keep) { keep_ = std::move(keep); }
    void SetNotice(Notice notice) { notice_ = notice; }

    // The margins chosen, when the user pressed OK on other margins than these; the user is told
    // when they could not be kept (they are used for this run all the same).
    std::optional<Margins> Press(HWND owner, const Margins& current, const Translator& t) const;

private:
    Runner run_ = &RunMarginsDialog;
    Keeper keep_;
    Notice notice_ = &ui::ShowWarning;
};

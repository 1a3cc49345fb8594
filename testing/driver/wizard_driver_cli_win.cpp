// wizard_driver.exe: one driver command per run, for scripts (see README.md beside this file).
#include <fcntl.h>
#include <io.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/driver/wizard_driver_win.h"

using namespace wizard_driver;

namespace {

constexpr char kUsage[] =
    "usage: wizard_driver [--pid PID | --exe NAME] [--timeout MS] COMMAND [ARGS]\n"
    "Whose windows: --pid a process id, --exe an image name such as zrvxipg.exe; else any process.\n"
    "Commands (ID is a control id on the current page, in decimal):\n"
    "  wait-wizard                 wait for the wizard; print its title\n"
    "  title                       print the wizard's title (the current page's title)\n"
    "  page                        print the current page's index and title\n"
    "  wait-title TEXT             wait until the title is TEXT\n"
    "  buttons                     print the wizard buttons that can be pressed\n"
    "  next | back                 press the button; wait for the other page\n"
    "  finish | cancel             press the button; wait until the wizard is gone\n"
    "  get-text ID                 print a control's text\n"
    "  set-text ID TEXT            set a control's text (an edit reports the change)\n"
    "  type ID TEXT                type TEXT at the end of an edit, one character at a time\n"
    "  click ID                    click a button of the page\n"
    "  get-combo ID                print the selected index and its text (-1 when none)\n"
    "  set-combo ID INDEX          select an item as a user would (-1 clears)\n"
    "  combo-items ID              print the items, one a line\n"
    "  list-items ID               print a list box's items, one a line\n"
    "  list-view ID                print a list view's rows, cells tab-separated, [selected] after\n"
    "  list-select ID ROW...       select these rows alone, as a click and Ctrl+clicks do\n"
    "  keys ID KEY...              press the keys together into the control, which has the focus\n"
    "                              (a letter or digit, ctrl, shift, alt, enter, space, up, down, home, end)\n"
    "  tree ID                     print a tree view's items, indented by level, with their marks\n"
    "  tree-select ID TEXT...      select the item with these texts from the root down\n"
    "  message-box                 wait for a message box; print its title and text\n"
    "  dismiss-message-box [ID]    wait for a message box, print its text and press OK (or button ID)\n"
    "  screenshot PATH             save the wizard window as a BMP file\n"
    "  dialog-set ID CONTROL TEXT  in the dialog that holds control ID (not the wizard), set a control's "
    "text\n"
    "  dialog-click ID BUTTON      in that dialog, click a button; for OK or Cancel wait until it is gone\n"
    "  dialog-screenshot ID PATH   save that dialog as a BMP file\n"
    "  wait-exit                   wait until the process ends; print its exit code\n"
    "Exit code: 0 done, 1 failed (the reason on stderr), 2 usage.\n";

// Returns the exit code, so that main can end with it directly.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts a whole decimal number from -1000000 to 1000000. "12x" leaves end at the x and throws.
// The empty text needs its own test, because end then already stands at the terminator. A number
// too large for long is clamped by strtol and so fails the range test too. Negative values must
// pass, since set-combo takes -1.
int ParseInt(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < -1000000 || v > 1000000) {
        throw DriverError("not a number: " + s);
    }
    return static_cast<int>(v);
}

// Gives the one process whose exit is to be awaited. A process id is taken as it is, without a
// look whether it exists; a name is resolved to an id.
DWORD OnlyProcess(const ProcessFilter& target) {
    if (target.pid != 0) {
        return target.pid;
    }
    if (target.exeName.empty()) {
        throw DriverError("wait-exit needs --pid or --exe");
    }
    const std::vector<DWORD> pids = FindProcessIds(target.exeName);
    // No match and several matches both throw, as there is no single exit code to print; the count
    // in the message tells them apart.
    if (pids.size() != 1) {
        throw DriverError(std::to_string(pids.size()) + " processes named " + target.exeName);
    }
    return pids.front();
}

WORD KeyOf(const std::string& name) {
    static const struct {
        const char* name;
        WORD key;
    } kNames[] = {{"ctrl", VK_CONTROL}, {"shift", VK_SHIFT}, {"alt", VK_MENU},  {"enter", VK_RETURN},
                  {"space", VK_SPACE},  {"up", VK_UP},       {"down", VK_DOWN}, {"home", VK_HOME},
                  {"end", VK_END},      {"tab", VK_TAB},     {"esc", VK_ESCAPE}};
    for (const auto& k : kNames) {
        if (name == k.name) {
            return k.key;
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    throw DriverError("no such key: " + name);
}

void PrintTree(const std::vector<TreeItem>& items) {
    for (const TreeItem& item : items) {
        // The width applies to an empty string, so it prints padding alone: depth 3 gives six
        // spaces before the text.
        std::printf("%*s%s", item.depth * 2, "", item.text.c_str());
        // The marks are independent, so one line can carry all three.
        if (item.Selected()) {
            std::printf("  [selected]");
        }
        if (item.DropHighlighted()) {
            std::printf("  [marked]");
        }
        if (item.Expanded()) {
            std::printf("  [expanded]");
        }
        std::printf("\n");
    }
}

int Run(const ProcessFilter& target, DWORD timeout, const std::string& cmd,
        const std::vector<std::string>& a) {
    auto need = [&](std::size_t n) {
        if (a.size() < n) {
            throw std::invalid_argument(cmd);
        }
    };
    if (cmd == "message-box" || cmd == "dismiss-message-box") {
        const MessageBoxInfo box = WaitForMessageBox(target, timeout);
        std::printf("%s\n%s\n", box.title.c_str(), box.text.c_str());
        if (cmd == "dismiss-message-box") {
            DismissMessageBox(box.hwnd, a.empty() ? 0 : ParseInt(a[0]), timeout);
        }
        return 0;
    }
    if (cmd == "dialog-set" || cmd == "dialog-click" || cmd == "dialog-screenshot") {
        need(2);
        const HWND dialog = WaitForDialogWith(target, ParseInt(a[0]), timeout);
        if (cmd == "dialog-screenshot") {
            SaveScreenshot(dialog, a[1]);
            return 0;
        }
        const HWND control = GetDlgItem(dialog, ParseInt(a[1]));
        if (control == nullptr) {
            throw DriverError("the dialog has no control " + a[1]);
        }
        if (cmd == "dialog-set") {
            need(3);
            SetWindowTextTo(control, a[2]);
            return 0;
        }
        ClickButton(control);
        const int button = ParseInt(a[1]);
        if ((button == IDOK || button == IDCANCEL) && !WaitForWindowGone(dialog, timeout)) {
            throw DriverError("the dialog stayed open");
        }
        return 0;
    }
    if (cmd == "wait-exit") {
        std::printf("%lu\n", WaitForProcessExit(OnlyProcess(target), timeout));
        return 0;
    }
    Wizard w = Wizard::WaitFor(target, timeout);
    if (cmd == "wait-wizard" || cmd == "title") {
        std::printf("%s\n", w.Title().c_str());
    } else if (cmd == "page") {
        std::printf("%d\t%s\n", w.PageIndex(), w.Title().c_str());
    } else if (cmd == "wait-title") {
        need(1);
        w.WaitForTitle(a[0]);
    } else if (cmd == "buttons") {
        const char* names[] = {"back", "next", "finish", "cancel"};
        const WizardButton buttons[] = {WizardButton::Back, WizardButton::Next, WizardButton::Finish,
                                        WizardButton::Cancel};
        for (int i = 0; i < 4; ++i) {
            if (w.ButtonUsable(buttons[i])) {
                std::printf("%s\n", names[i]);
            }
        }
    } else if (cmd == "next") {
        w.Next();
    } else if (cmd == "back") {
        w.Back();
    } else if (cmd == "finish") {
        w.Finish();
    } else if (cmd == "cancel") {
        w.Cancel();
    } else if (cmd == "get-text") {
        need(1);
        std::printf("%s\n", w.Text(ParseInt(a[0])).c_str());
    } else if (cmd == "set-text") {
        need(2);
        w.SetText(ParseInt(a[0]), a[1]);
    } else if (cmd == "type") {
        need(2);
        w.Type(ParseInt(a[0]), a[1]);
    } else if (cmd == "click") {
        need(1);
        w.Click(ParseInt(a[0]));
    } else if (cmd == "get-combo") {
        need(1);
        const int id = ParseInt(a[0]);
        std::printf("%d\t%s\n", w.ComboSelection(id), w.ComboText(id).c_str());
    } else if (cmd == "set-combo") {
        need(2);
        w.SelectCombo(ParseInt(a[0]), ParseInt(a[1]));
    } else if (cmd == "combo-items" || cmd == "list-items") {
        need(1);
        const int id = ParseInt(a[0]);
        for (const std::string& item : cmd == "combo-items" ? w.ComboItems(id) : w.ListItems(id)) {
            std::printf("%s\n", item.c_str());
        }
    } else if (cmd == "list-view") {
        need(1);
        for (const ListViewRow& row : w.ListView(ParseInt(a[0]))) {
            std::string line;
            for (const std::string& cell : row.cells) {
                line += (line.empty() ? "" : "\t") + cell;
            }
            std::printf("%s%s\n", line.c_str(), row.selected ? "\t[selected]" : "");
        }
    } else if (cmd == "list-select") {
        need(2);
        std::vector<int> rows;
        for (std::size_t i = 1; i < a.size(); ++i) {
            rows.push_back(ParseInt(a[i]));
        }
        w.SelectListRows(ParseInt(a[0]), rows);
    } else if (cmd == "keys") {
        need(2);
        std::vector<WORD> keys;
        for (std::size_t i = 1; i < a.size(); ++i) {
            keys.push_back(KeyOf(a[i]));
        }
        w.PressKeys(ParseInt(a[0]), keys);
    } else if (cmd == "tree") {
        need(1);
        PrintTree(w.Tree(ParseInt(a[0])));
    } else if (cmd == "tree-select") {
        need(2);
        w.SelectTreePath(ParseInt(a[0]), std::vector<std::string>(a.begin() + 1, a.end()));
    } else if (cmd == "screenshot") {
        need(1);
        SaveScreenshot(w.Sheet(), a[0]);
    } else {
        throw std::invalid_argument(cmd);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Plain line feeds, for the shell scripts that read the output.
    _setmode(_fileno(stdout), _O_BINARY);
    // Without --pid or --exe the filter stays unset and matches windows of any process.
    ProcessFilter target;
    DWORD timeout = kDefaultTimeoutMs;
    int i = 1;
    try {
        // Stops at the first argument that does not begin with two dashes, which is the command.
        // What follows belongs to the command, so an index of -1 or a text with dashes is not
        // taken for an option.
        for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
            const std::string opt = argv[i];
            // The known options all take a value, so one test covers the ++i in the branches
            // below.
            if (i + 1 >= argc) {
                return Usage();
            }
            if (opt == "--pid") {
                target.pid = static_cast<DWORD>(ParseInt(argv[++i]));
            } else if (opt == "--exe") {
                target.exeName = argv[++i];
            } else if (opt == "--timeout") {
                timeout = static_cast<DWORD>(ParseInt(argv[++i]));
            } else {
                return Usage();
            }
        }
        if (i >= argc) {
            return Usage();
        }
        // The command's arguments start one place after it; with none, both iterators are equal
        // and the vector is empty.
        const int rc = Run(target, timeout, argv[i], std::vector<std::string>(argv + i + 1, argv + argc));
        std::fflush(stdout);
        return rc;
    } catch (const std::invalid_argument&) {
        // This handler must stand before the one for std::exception, which is a base of
        // std::invalid_argument and would turn usage errors into exit code 1.
        return Usage();
    } catch (const std::exception& e) {
        // Output written before the failure, such as the text of a box that then stays open, goes
        // out ahead of the reason on stderr.
        std::fflush(stdout);
        std::fprintf(stderr, "wizard_driver: %s\n", e.what());
        return 1;
    }
}

// Every page of the real wizard, opened on the sample list export (the program page first), with the
// sample installation's texts, at 96, 120, 144 and 192 DPI: every control inside its page and its
// group box, no two controls overlapping where the template does not overlap them, every label and
// button text fitting its control in the control's own font, the program list's headings and its
// dates, times and marks fitting their columns, and the sheet fitting a screen of the matching size. Wine
// takes the DPI from LogPixels when a process starts, so each DPI runs in a child process of its own; in code
// page 932 the Japanese sample installation's texts are used.
//
// A finding that must stay (a template's size is the recorder's; 96 DPI stays as it always was) is
// listed below as known, so that a new finding, or one that goes away, fails the check.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/own_text_translator_win.h"
#include "app/wizard_sheet_win.h"
#include "e2e/e2e_process_win.h"
#include "profiles/profile_library.h"
#include "registry/memory_registry.h"
#include "res/resource.h"
#include "schedule/calendar_names_win.h"
#include "schedule/guide_date_line.h"
#include "schedule/margins_dialog_win.h"
#include "schedule/margins_texts.h"
#include "schedule/page_margins.h"
#include "schedule/program_choice.h"
#include "schedule/program_rows.h"
#include "schedule/several_programs.h"
#include "schedule/station_note.h"
#include "testing/language_server/language_file.h"
#include "tests/support/dialog_items_win.h"
#include "tests/support/fake_translator.h"
#include "tests/support/job_list_registry.h"
#include "tests/support/timed_job.h"
#include "tests/support/window_test_win.h"
#include "ui/dpi_win.h"

namespace {

const char kProductKey[] = "Software\\Halvane\\Zorvix II";
constexpr UINT kDpis[] = {96, 120, 144, 192};

// ---- the child: one wizard at the process's DPI, its findings written one per line -------------

bool Japanese() {
    return ::GetACP() == 932;
}

std::string Sample(const std::string& below) {
    return std::string(ZRV_SOURCE_DIR) + (Japanese() ? "/examples/ja/" : "/examples/") + below;
}

// The sample's language file, as the stand-in string-table server reads it.
std::map<std::string, std::string> SampleTexts() {
    const LanguageTexts texts = ParseLanguageFile(e2e::ReadFileBytes(Sample("recorder/language.txt")));
    return std::map<std::string, std::string>(texts.begin(), texts.end());
}

RECT ScreenRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

RECT ClientScreenRect(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Intersect(const RECT& a, const RECT& b) {
    RECT common;
    return ::IntersectRect(&common, &a, &b) != 0;
}

std::string Describe(const RECT& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// The text as the control draws it: "&&" is "&", a single "&" marks the next letter.
std::string WithoutPrefixes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& findings) : findings_(findings) {}

    // Every control of the page against the page, its group box, the others and its text.
    void Page(const char* name, HWND page, int templateId) {
        std::vector<DialogItem> items = DialogItems(::GetModuleHandleA(nullptr), templateId);
        if (items.empty())
            Finding(name, 0, "no template", "");
        const RECT area = ClientScreenRect(page);
        std::vector<HWND> windows;
        for (const DialogItem& item : items) {
            HWND control = ::GetDlgItem(page, item.id);
            windows.push_back(control);
            if (!control) {
                Finding(name, item.id, "missing", "");
                continue;
            }
            if (!Inside(ScreenRect(control), area))
                Finding(name, item.id, "outside the page",
                        Describe(ScreenRect(control)) + " in " + Describe(area));
            Text(name, item.id, control);
        }
        for (std::size_t g = 0; g < items.size(); ++g) {
            if (!windows[g] || !IsGroupBox(windows[g]))
                continue;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i == g || !windows[i] || IsGroupBox(windows[i]))
                    continue;
                const RECT t = ClosedRect(items[i]);
                const POINT centre{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
                if (::PtInRect(&items[g].rect, centre) &&
                    !Inside(ScreenRect(windows[i]), ScreenRect(windows[g])))
                    Finding(name, items[i].id, "outside its group box " + std::to_string(items[g].id),
                            Describe(ScreenRect(windows[i])) + " in " + Describe(ScreenRect(windows[g])));
            }
        }
        for (std::size_t a = 0; a < items.size(); ++a) {
            for (std::size_t b = a + 1; b < items.size(); ++b) {
                if (!windows[a] || !windows[b] || IsGroupBox(windows[a]) != IsGroupBox(windows[b]))
                    continue;
                if (Intersect(ScreenRect(windows[a]), ScreenRect(windows[b])) &&
                    !Intersect(ClosedRect(items[a]), ClosedRect(items[b])) &&
                    !Buddies(windows[a], windows[b]))
                    Finding(name, items[a].id, "overlaps " + std::to_string(items[b].id),
                            Describe(ScreenRect(windows[a])) + " and " + Describe(ScreenRect(windows[b])));
            }
        }
    }

    // A line of the page with each of the texts it may show.
    void LineTexts(const char* name, HWND page, int id, const std::vector<std::string>& texts) {
        HWND line = ::GetDlgItem(page, id);
        for (const std::string& text : texts) {
            ::SetWindowTextA(line, text.c_str());
            Text(name, id, line);
        }
        ::SetWindowTextA(line, "");
    }

    // A drop-down list with each of its items chosen: the item's text fits the box beside the arrow.
    void ListItems(const char* name, HWND page, int id) {
        HWND list = ::GetDlgItem(page, id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!list || !::GetComboBoxInfo(list, &info)) {
            Finding(name, id, "no drop-down list", "");
            return;
        }
        const long room = info.rcItem.right - info.rcItem.left;
        const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string text(static_cast<std::size_t>(::SendMessageA(list, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
            ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            text.resize(text.find('\0'));
            const long need = TextWidth(list, text);
            if (need > room)
                Finding(name, id, "item does not fit",
                        "\"" + text + "\" " + std::to_string(need) + " in " + std::to_string(room));
        }
    }

    // The list's columns side by side within it, each heading and each of the texts given for a
    // column fitting that column in the list's fonts (a cell keeps 6 pixels of margin a side at 96 DPI).
    void Columns(const char* name, HWND list, const std::vector<std::pair<int, std::string>>& cells) {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
        const int count = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        RECT client{};
        ::GetClientRect(list, &client);
        const UINT dpi = ui::WindowDpi(list);
        const long margin = ui::ScaleToDpi(2 * 6, dpi);
        long total = 0;
        for (int c = 0; c < count; ++c) {
            const long width = static_cast<long>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
            total += width;
            char title[256] = {};
            HDITEMA item{};
            item.mask = HDI_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            ::SendMessageA(header, HDM_GETITEMA, c, reinterpret_cast<LPARAM>(&item));
            const long heading = TextWidth(header, title);
            if (heading + margin > width)
                Finding(name, 4130, "heading does not fit column " + std::to_string(c),
                        "\"" + std::string(title) + "\" " + std::to_string(heading) + " in " +
                            std::to_string(width));
            for (const auto& [column, text] : cells) {
                const long need = TextWidth(list, text);
                if (column == c && need + margin > width)
                    Finding(name, 4130, "cell does not fit column " + std::to_string(c),
                            "\"" + text + "\" " + std::to_string(need) + " in " + std::to_string(width));
            }
        }
        if (total > client.right)
            Finding(name, 4130, "columns wider than the list",
                    std::to_string(total) + " in " + std::to_string(client.right));
    }

    // The frame's buttons: inside the sheet, apart from each other, their labels whole.
    void SheetButtons(HWND sheet) {
        const RECT area = ClientScreenRect(sheet);
        std::vector<std::pair<int, HWND>> shown;
        for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL}) {
            HWND button = ::GetDlgItem(sheet, id);
            if (!button || !::IsWindowVisible(button))
                continue;
            if (!Inside(ScreenRect(button), area))
                Finding("sheet", id, "outside the sheet",
                        Describe(ScreenRect(button)) + " in " + Describe(area));
            for (const auto& [otherId, other] : shown) {
                if (Intersect(ScreenRect(button), ScreenRect(other)))
                    Finding("sheet", id, "overlaps " + std::to_string(otherId), "");
            }
            shown.emplace_back(id, button);
            Text("sheet", id, button);
        }
    }

    // The whole sheet on a screen of the size that goes with the DPI, less a taskbar.
    void FitsScreen(HWND sheet, UINT dpi) {
        const SIZE screen = dpi >= 192 ? SIZE{2560, 1440} : dpi >= 144 ? SIZE{1920, 1080} : SIZE{1366, 768};
        const RECT r = ScreenRect(sheet);
        const long width = r.right - r.left, height = r.bottom - r.top;
        if (width > screen.cx || height > screen.cy - ui::ScaleToDpi(48, dpi))
            Finding("sheet", 0, "larger than the work area",
                    std::to_string(width) + "x" + std::to_string(height) + " on " +
                        std::to_string(screen.cx) + "x" + std::to_string(screen.cy));
    }

    // The page's icons drawn from images of the sizes the DPI asks for, not stretched.
    void Icons(HWND page, UINT dpi) {
        for (const auto& [which, metric] :
             {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
            const auto icon = reinterpret_cast<HICON>(::SendMessageA(page, WM_GETICON, which, 0));
            ICONINFO info{};
            BITMAP bitmap{};
            if (icon && ::GetIconInfo(icon, &info)) {
                ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
                if (info.hbmColor)
                    ::DeleteObject(info.hbmColor);
                ::DeleteObject(info.hbmMask);
            }
            const int want = ui::SystemMetricForDpi(metric, dpi);
            if (bitmap.bmWidth != want)
                Finding("schedule", 0, which == ICON_SMALL ? "small icon size" : "big icon size",
                        std::to_string(bitmap.bmWidth) + " for " + std::to_string(want));
        }
    }

private:
    static long TextWidth(HWND window, const std::string& text) {
        HDC dc = ::GetDC(window);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)));
        SIZE extent{};
        ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
        return extent.cx;
    }

    // An up-down control sits on its buddy's right border by design.
    static bool Buddies(HWND a, HWND b) {
        const auto buddyOf = [](HWND w) {
            char name[32] = {};
            ::GetClassNameA(w, name, sizeof name);
            return lstrcmpiA(name, UPDOWN_CLASSA) == 0
                       ? reinterpret_cast<HWND>(::SendMessageA(w, UDM_GETBUDDY, 0, 0))
                       : nullptr;
        };
        return buddyOf(a) == b || buddyOf(b) == a;
    }

    static bool IsGroupBox(HWND window) {
        char name[32] = {};
        ::GetClassNameA(window, name, sizeof name);
        return lstrcmpiA(name, "Button") == 0 && (::GetWindowLongA(window, GWL_STYLE) & 0xF) == BS_GROUPBOX;
    }

    // A drop-down list's template height includes its list; closed, it is one line high.
    static RECT ClosedRect(const DialogItem& item) {
        RECT r = item.rect;
        if (item.classAtom == 0x85)
            r.bottom = std::min<LONG>(r.bottom, r.top + 12);
        return r;
    }

    // Whether the control's text fits it in its own font: a static text as it wraps, a button or a
    // group box's caption on one line, with room for the frame.
    void Text(const char* name, int id, HWND control) {
        char className[32] = {};
        ::GetClassNameA(control, className, sizeof className);
        const bool isStatic = lstrcmpiA(className, "Static") == 0;
        const bool isButton = lstrcmpiA(className, "Button") == 0;
        if (!isStatic && !isButton)
            return;
        const LONG style = ::GetWindowLongA(control, GWL_STYLE);
        std::string text = WindowTitle(control);
        if (!(isStatic && (style & SS_NOPREFIX)))
            text = WithoutPrefixes(text);
        if (text.empty())
            return;

        RECT client{};
        ::GetClientRect(control, &client);
        HDC dc = ::GetDC(control);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
        const UINT dpi = ui::WindowDpi(control);
        long room = client.right;
        std::string need;
        if (isStatic && (style & SS_TYPEMASK) <= SS_RIGHT && !(style & SS_ENDELLIPSIS)) {
            RECT wrapped{0, 0, client.right, 0};
            ::DrawTextA(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            if (wrapped.right > client.right || wrapped.bottom > client.bottom)
                need = std::to_string(wrapped.right) + "x" + std::to_string(wrapped.bottom) + " in " +
                       std::to_string(client.right) + "x" + std::to_string(client.bottom);
        } else {
            SIZE extent{};
            ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            const LONG style4 = style & 0xF;
            if (isButton && style4 == BS_GROUPBOX)
                room -= ui::ScaleToDpi(2 * 6, dpi);  // the caption sits in from the frame's corner
            else if (isButton)
                room -= ui::ScaleToDpi(2 * 3, dpi);  // the push button's edges
            if (extent.cx > room || (!isButton && extent.cy > client.bottom))
                need = std::to_string(extent.cx) + "x" + std::to_string(extent.cy) + " in " +
                       std::to_string(room) + "x" + std::to_string(client.bottom);
        }
        ::SelectObject(dc, old);
        ::ReleaseDC(control, dc);
        if (!need.empty())
            Finding(name, id, "text does not fit", "\"" + text + "\" " + need);
    }

    void Finding(const std::string& page, int id, const std::string& what, const std::string& detail) {
        findings_.push_back(page + " " + std::to_string(id) + " " + what +
                            (detail.empty() ? "" : " | " + detail));
    }

    std::vector<std::string>& findings_;
};

// The margins dialog, measured while it runs over the page and then cancelled.
struct MarginsDialogCheck {
    Checker* check = nullptr;
    const Translator* translator = nullptr;
    bool seen = false;
};
MarginsDialogCheck g_marginsCheck;

BOOL CALLBACK MeasureMarginsDialog(HWND hwnd, LPARAM) {
    if (!::IsWindowVisible(hwnd) || !::GetDlgItem(hwnd, IDC_MARGIN_BEFORE))
        return TRUE;
    g_marginsCheck.seen = true;
    g_marginsCheck.check->Page("margins", hwnd, IDD_MARGINS);
    g_marginsCheck.check->LineTexts("margins", hwnd, IDC_MARGINS_ERROR,
                                    {MarginsDialogTextsOf(*g_marginsCheck.translator).refused});
    ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDCANCEL)));
    return FALSE;
}

void CALLBACK OnMarginsDialogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &MeasureMarginsDialog, 0);
    if (g_marginsCheck.seen)
        ::KillTimer(nullptr, id);
}

int RunChild(const std::string& outPath) {
    std::vector<std::string> findings;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    reg::MemoryRegistry registry;
    const auto put = [&](reg::Key root, const std::string& path, const std::string& name,
                         const std::string& text) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        registry.PutValue(root, path, name, reg::kTypeString, bytes);
    };
    put(reg::kLocalMachine, kProductKey, "", Sample("recorder"));
    put(reg::kCurrentUser, std::string(kProductKey) + "\\WorkDir", "",
        Japanese() ? "C:\\\x98^\x89\xE6" : "C:\\Recordings");
    // The sample's stored job, on day 15 from 20:00, which the entry's lines name.
    job_list_test::PutJob(registry, 1,
                          TimedJob(24, 20, 0, 21, 0, Japanese() ? "\x83j\x83\x85\x81[\x83X" : "The News"));

    const FakeTranslator table(SampleTexts());
    const OwnTextTranslator translator(table, ::GetModuleHandleA(nullptr),
                                       OwnTextTranslator::UserInterfaceIsJapanese());
    CProfileLibrary library(registry);
    library.LoadProfiles();
    ScheduleJob stored;
    CIPGWizard wizard("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
    std::string entry = Sample("entries/my-programs.tvpi");
    std::replace(entry.begin(), entry.end(), '/', '\\');
    wizard.SetCommandLine(entry);
    wizard.LoadJob(&stored);
    HWND sheet = OpenWizardModeless(wizard);

    if (!sheet || !wizard.HasProgramPage()) {
        e2e::WriteFileBytes(outPath, "error the wizard did not open on the program page\n");
        return 1;
    }
    const UINT dpi = ui::WindowDpi(sheet);
    Checker check(findings);
    check.FitsScreen(sheet, dpi);

    // The program page, with the longest texts its lines and columns may show.
    HWND programs = wizard.ProgramPage().Handle();
    check.Page("program", programs, IDD_PROGRAM_PAGE);
    check.LineTexts("program", programs, IDC_PROGRAM_HEADING,
                    {ProgramListHeading("", 200, translator),
                     ProgramListHeading("My programs 2027-01-14", 5, translator)});
    check.LineTexts("program", programs, IDC_PROGRAM_LEFT_OUT, {LeftOutLine(9800, translator)});
    const SystemCalendarNames names;
    // The columns sized for the file's rows: every date, time and mark whole, and each mark the
    // column can show. Station and program names may be cut: their label tips show them whole.
    HWND list = ::GetDlgItem(programs, IDC_PROGRAM_LIST);
    std::vector<std::pair<int, std::string>> cells;
    const int rows = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        for (const ProgramColumn c :
             {ProgramColumn::Date, ProgramColumn::Start, ProgramColumn::End, ProgramColumn::Mark}) {
            char text[1024] = {};
            LVITEMA item{};
            item.iSubItem = static_cast<int>(c);
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.emplace_back(static_cast<int>(c), text);
        }
    }
    if (rows == 0)
        findings.push_back("program 4130 no rows to measure");
    for (const std::string& mark : MarkColumnTexts(translator))
        cells.emplace_back(static_cast<int>(ProgramColumn::Mark), mark);
    if (!(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_LABELTIP))
        findings.push_back("program 4130 no label tips for the cells cut short");
    // The line below the list at its longest: two kinds of refusal with long names, and every kind of
    // program left out beside the count to store.
    {
        std::string longName = "The Evening News With Anna Long";
        if (Japanese()) {
            longName.clear();
            for (int k = 0; k < 20; ++k)
                longName += "\x88\x9f";  // 20 kanji
        }
        std::vector<EntrySelections> many(68);
        for (EntrySelections& program : many)
            program.programName = longName;
        SeveralProgramsPlan plan;
        for (std::size_t i = 0; i < 40; ++i)
            plan.chosen.push_back(i);
        plan.fates.assign(10, ProgramFate::NoDayOrStart);
        plan.fates.resize(20, ProgramFate::NoChannel);
        plan.fates.resize(40, ProgramFate::StoredAlready);
        std::vector<std::string> lines{SeveralProgramsLine(plan, many, translator)};
        plan.fates.clear();
        for (const ProgramFate fate :
             {ProgramFate::StoredAlready, ProgramFate::Passed, ProgramFate::NotNext, ProgramFate::SameJob})
            plan.fates.resize(plan.fates.size() + 10, fate);
        plan.room = 30;
        lines.push_back(SeveralProgramsLine(plan, many, translator));  // nothing to store
        for (std::size_t i = 0; i < 28; ++i)
            plan.toStore.push_back(i);
        plan.fates.resize(68, ProgramFate::Store);
        for (std::size_t i = 40; i < 68; ++i)
            plan.chosen.push_back(i);
        lines.push_back(SeveralProgramsLine(plan, many, translator));
        for (const std::size_t room : {27, 1, 0}) {  // too little for the 28
            plan.room = room;
            lines.push_back(SeveralProgramsLine(plan, many, translator));
        }
        // With the jobs stored once that Finish removes first.
        plan.room = 30;
        plan.overOnce = 30;
        lines.push_back(SeveralProgramsLine(plan, many, translator));
        check.LineTexts("program", programs, IDC_PROGRAM_SELECTION, lines);
    }
    check.Columns("program", ::GetDlgItem(programs, IDC_PROGRAM_LIST), cells);
    check.SheetButtons(sheet);
    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    PumpMessages();

    HWND schedule = wizard.SchedulePage().Handle();
    if (!schedule) {
        e2e::WriteFileBytes(outPath, "error the schedule page did not open\n");
        return 1;
    }
    check.Icons(schedule, dpi);
    check.Page("schedule", schedule, IDD_SCHEDULE_PAGE);
    std::vector<std::string> notes;
    for (const ChannelSource source : {ChannelSource::Neither, ChannelSource::OwnMap}) {
        StationChannel found;
        found.source = source;
        found.station = "Sky Movies";
        found.channel = 20;
        notes.push_back(StationNote(found, translator));
    }
    GuideFile unopened;
    notes.push_back(EntryProblemNote(unopened, true, translator));
    GuideFile empty;
    empty.opened = true;
    notes.push_back(EntryProblemNote(empty, true, translator));
    check.LineTexts("schedule", schedule, IDC_STATION_NOTE, notes);
    // The guide's date on a long day: passed, more than a month ahead, another time.
    LocalTime now;
    now.Year = 2027;
    now.Month = 8;
    now.Day = 15;
    now.Hour = 18;
    std::vector<std::string> guideLines;
    EntrySelections program;
    program.startHour = 23;
    program.startMinute = 59;
    ScheduleJob job;
    job.StartHour = 23;
    job.StartMinute = 59;
    job.EndHour = 0;
    job.EndMinute = 59;
    for (const auto& [date, code] :
         {std::pair{GuideDate{2027, 9, 1}, 10 + 9}, std::pair{GuideDate{2027, 12, 29}, 29 + 9},
          std::pair{GuideDate{2027, 9, 29}, 30 + 9}}) {
        program.guideDate = date;
        job.DateCode = code;
        guideLines.push_back(GuideDateLine(program, job, now, translator, names));
        if (guideLines.back().empty())
            findings.push_back("schedule 4121 no guide date line to measure");
    }
    check.LineTexts("schedule", schedule, IDC_GUIDE_DATE, guideLines);
    check.ListItems("schedule", schedule, IDC_REPEAT);
    check.LineTexts("schedule", schedule, IDC_OVER_ONCE,
                    {OverOnceJobsLine(1, translator), OverOnceJobsLine(30, translator)});
    // The margins' line at its longest: two-digit margins and the longest times of the locale.
    {
        EntrySelections guide;
        guide.opened = guide.hasStartTime = guide.hasEndTime = true;
        guide.startHour = guide.endHour = 23;
        guide.startMinute = guide.endMinute = 58;
        const TakenProgram taken = TakeProgram(guide, {58, 58});
        EntrySelections noEnd = guide;
        noEnd.hasEndTime = false;
        const TakenProgram startOnly = TakeProgram(noEnd, {58, 58});
        check.LineTexts("schedule", schedule, IDC_MARGINS_LINE,
                        {MarginsLine(taken, SelectionsOf(taken.applied), translator, names),
                         MarginsLine(startOnly, SelectionsOf(startOnly.applied), translator, names)});
        ScheduleJob theirs = TimedJob(24, 23, 0, 23, 59, Japanese() ? "\x83j\x83\x85\x81[\x83X" : "The News");
        const ScheduleJob mine = TimedJob(24, 22, 58, 23, 58);
        const ScheduleJob plain = TimedJob(24, 23, 59, 23, 59);
        check.LineTexts("schedule", schedule, IDC_CLASH,
                        {ClashLine(mine, {theirs}, now, translator, names, &plain)});
    }
    g_marginsCheck = MarginsDialogCheck{&check, &translator, false};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &OnMarginsDialogTimer);
    RunMarginsDialog(sheet, {60, 60}, translator);
    ::KillTimer(nullptr, timer);
    if (!g_marginsCheck.seen)
        findings.push_back("margins 0 dialog not shown");
    check.SheetButtons(sheet);
    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    PumpMessages();
    if (!wizard.ProfilePage().Handle())
        findings.push_back("profile 0 page not shown");
    else {
        check.Page("profile", wizard.ProfilePage().Handle(), IDD_PROFILE_PAGE);
        check.LineTexts("profile", wizard.ProfilePage().Handle(), IDC_PROFILE_NOTE,
                        {ProfileForAllLine(30, translator)});
    }
    check.SheetButtons(sheet);
    ::DestroyWindow(sheet);
    std::string out = "dpi " + std::to_string(dpi) + "\n";
    for (const std::string& f : findings)
        out += "finding " + f + "\n";
    e2e::WriteFileBytes(outPath, out);
    return 0;
}

// ---- the parent: each DPI in a process of its own, its findings against the known ones ---------

// Findings that stay, by DPI and language. At 96 DPI the frame's buttons keep the places they have
// always had, measured from the sheet's outer edge: Cancel's right edge lies 2 pixels beyond the
// client area in English (the Japanese sheet is narrower and it fits).
std::set<std::string> KnownFindings(UINT dpi, bool japanese) {
    if (dpi == 96 && !japanese)
        return {"sheet 2 outside the sheet"};
    return {};
}

// LogPixels for the processes started while it lives; the value before is put back.
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD dpi) {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = sizeof before_;
        had_ = ::RegQueryValueExA(key_, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&before_),
                                  &size) == ERROR_SUCCESS;
        ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~ScopedLogPixels() {
        if (had_)
            ::RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_),
                             sizeof before_);
        else
            ::RegDeleteValueA(key_, "LogPixels");
        ::RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool had_ = false;
};

// Runs this program as the child for one DPI; its lines, or nothing when it failed.
std::vector<std::string> ChildLines(UINT dpi) {
    ScopedLogPixels logPixels(dpi);
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    const e2e::TempDir temp;
    const std::string out = temp.File("findings.txt");
    e2e::ChildProcess child(self, "--layout-child " + e2e::Quoted(out));
    DWORD exitCode = 1;
    if (!child.Started() || !child.WaitExit(120000, &exitCode))
        return {};
    std::vector<std::string> lines;
    std::istringstream text(e2e::ReadFileBytes(out));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

TEST(Layout, EveryPageFitsAtEveryScale) {
    for (UINT dpi : kDpis) {
        const std::vector<std::string> lines = ChildLines(dpi);
        ASSERT_FALSE(lines.empty()) << "the check at " << dpi << " DPI did not run";
        EXPECT_EQ(lines[0], "dpi " + std::to_string(dpi)) << "the wizard did not take the DPI";
        std::set<std::string> found;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            ASSERT_EQ(line.rfind("finding ", 0), 0u) << line;
            const std::string finding = line.substr(8);
            std::printf("%u DPI: %s\n", dpi, finding.c_str());
            found.insert(finding.substr(0, finding.find(" | ")));
        }
        EXPECT_EQ(found, KnownFindings(dpi, Japanese())) << dpi << " DPI" << (Japanese() ? ", Japanese" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--layout-child")
        return RunChild(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

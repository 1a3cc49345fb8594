// The page templates as stored in the resources: every control's class, styles, position, text and
// place in the tab order.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// One control of a template. Position and size are in dialog units, which depend on the dialog's
// font, and not in pixels.
struct Item {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};  // left, top, width, height
    int id = 0;
    std::string windowClass;
    std::string text;
};

// The font fields keep their defaults when the template names no font. The order of items is that
// of the resource, which CheckItems relies on.
struct Template {
    DWORD style = 0;
    std::string caption;
    WORD fontPoints = 0;
    std::string fontFace;
    std::vector<Item> items;
};

class Reader {
public:
    Reader(const BYTE* begin, const BYTE* end) : begin_(begin), p_(begin), end_(end) {}
    template <typename T>
    T Get() {
        T v{};
        if (end_ - p_ >= static_cast<std::ptrdiff_t>(sizeof v))
            std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // A sz_Or_Ord field: an ordinal becomes "#<n>", a string its ANSI text.
    std::string SzOrOrd() {
        if (Peek() == 0xFFFF) {
            Get<WORD>();
            return "#" + std::to_string(Get<WORD>());
        }
        std::wstring w;
        for (WORD c; (c = Get<WORD>()) != 0 && p_ <= end_;)
            w.push_back(static_cast<wchar_t>(c));
        char out[512] = {};
        ::WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, out, sizeof out, nullptr, nullptr);
        return out;
    }
    void AlignToDword() { p_ = begin_ + ((p_ - begin_ + 3) & ~3); }
    void Skip(std::size_t n) { p_ += n; }

private:
    WORD Peek() const {
        WORD v = 0;
        if (end_ - p_ >= 2)
            std::memcpy(&v, p_, 2);
        return v;
    }
    const BYTE* begin_;
    const BYTE* p_;
    const BYTE* end_;
};

Template LoadTemplate(int id) {
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    if (!found)
        return {};
    const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
    Reader r(data, data + ::SizeofResource(module, found));
    Template t;
    t.style = r.Get<DWORD>();
    r.Get<DWORD>();
    const WORD count = r.Get<WORD>();
    r.Skip(4 * sizeof(short));
    r.SzOrOrd();  // menu
    r.SzOrOrd();  // class
    t.caption = r.SzOrOrd();
    if (t.style & DS_SETFONT) {
        t.fontPoints = r.Get<WORD>();
        t.fontFace = r.SzOrOrd();
    }
    static const char* const kAtoms[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    for (WORD i = 0; i < count; ++i) {
        r.AlignToDword();
        Item item;
        item.style = r.Get<DWORD>();
        item.exStyle = r.Get<DWORD>();
        item.units.left = r.Get<short>();
        item.units.top = r.Get<short>();
        item.units.right = r.Get<short>();
        item.units.bottom = r.Get<short>();
        item.id = r.Get<WORD>();
        item.windowClass = r.SzOrOrd();
        if (item.windowClass.size() == 4 && item.windowClass[0] == '#') {
            const int atom = std::stoi(item.windowClass.substr(1)) - 0x80;
            if (atom >= 0 && atom < 6)
                item.windowClass = kAtoms[atom];
        }
        item.text = r.SzOrOrd();
        r.Skip(r.Get<WORD>());
        t.items.push_back(item);
    }
    return t;
}

// What one control must look like. Some styles have the value zero, SS_LEFT and BS_PUSHBUTTON
// among them, so naming them in styles checks nothing; left alignment is proved by barring
// SS_RIGHT and SS_CENTER in notStyles.
struct Expected {
    int id;
    const char* windowClass;
    DWORD styles;     // all of these set
    DWORD notStyles;  // none of these set
    DWORD exStyles;
    RECT units;
    const char* text;
};

void CheckItems(const Template& t, const Expected* expected, std::size_t count) {
    // Has to stop here on a mismatch, since the loop indexes both lists with the same count. It
    // leaves only this function, not the test that called it.
    ASSERT_EQ(t.items.size(), count);
    for (std::size_t i = 0; i < count; ++i) {  // template order is the tab order
        const Item& item = t.items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(item.id, e.id);
        // Window class names ignore case in Windows, so the spelling in the resource may differ.
        EXPECT_STRCASEEQ(item.windowClass.c_str(), e.windowClass);
        // Child and visible are demanded of each control without being listed. Further style bits
        // may be set as long as notStyles does not bar them, whereas extended styles have to match
        // exactly.
        EXPECT_EQ(item.style & (e.styles | WS_CHILD | WS_VISIBLE), e.styles | WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(item.style & e.notStyles, 0u);
        EXPECT_EQ(item.exStyle, e.exStyles);
        EXPECT_EQ(item.units.left, e.units.left);
        EXPECT_EQ(item.units.top, e.units.top);
        EXPECT_EQ(item.units.right, e.units.right);
        EXPECT_EQ(item.units.bottom, e.units.bottom);
        EXPECT_EQ(item.text, e.text);
    }
}

// Common to the seven drop-down lists of the schedule page. Their rows also bar CBS_SORT, so
// entries stay in the order in which they were added.
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kNoStyle = 0;

TEST(PageTemplates, ScheduleTemplate) {
    const Template t = LoadTemplate(IDD_SCHEDULE_PAGE);
    EXPECT_EQ(t.caption, "Select Schedule");
    EXPECT_EQ(t.fontFace, "System");
    EXPECT_EQ(t.fontPoints, 10);
    EXPECT_EQ(t.style & (WS_CHILD | WS_CAPTION), static_cast<DWORD>(WS_CHILD | WS_CAPTION));
    const Expected items[] = {
        {IDC_CHANNEL, "ComboBox", kDropList | CBS_AUTOHSCROLL | WS_GROUP, CBS_SORT, 0, {21, 54, 71, 127}, ""},
        {IDC_GROUP_CHANNEL, "Button", BS_GROUPBOX, kNoStyle, 0, {8, 10, 228, 64}, "Channel Setting"},
        {IDC_STATION, "Edit", ES_READONLY | WS_BORDER | WS_TABSTOP, ES_AUTOHSCROLL, 0, {21, 21, 205, 14}, ""},
        {IDC_PROGRAM_NAME,
         "Edit",
         ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
         ES_READONLY,
         0,
         {97, 54, 129, 12},
         ""},
        {IDC_DAY, "ComboBox", kDropList, CBS_SORT, 0, {41, 92, 46, 85}, ""},
        {IDC_MODE, "ComboBox", kDropList, CBS_SORT, 0, {159, 92, 46, 44}, ""},
        {IDC_START_HOUR, "ComboBox", kDropList, CBS_SORT, 0, {41, 128, 46, 88}, ""},
        {IDC_START_MINUTE, "ComboBox", kDropList, CBS_SORT, 0, {159, 128, 46, 88}, ""},
        {IDC_END_HOUR, "ComboBox", kDropList, CBS_SORT, 0, {41, 163, 46, 82}, ""},
        {IDC_END_MINUTE, "ComboBox", kDropList, CBS_SORT, 0, {159, 163, 46, 83}, ""},
        {IDC_OUTPUT_FILE,
         "Edit",
         ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
         ES_READONLY,
         0,
         {15, 198, 179, 13},
         ""},
        {IDC_BROWSE, "Button", BS_PUSHBUTTON | WS_TABSTOP, kNoStyle, 0, {197, 198, 36, 13}, "Browse"},
        {IDC_GROUP_DATE_MODE,
         "Button",
         BS_GROUPBOX,
         kNoStyle,
         0,
         {8, 82, 228, 27},
         "Scheduling Date && Mode"},
        {IDC_GROUP_START, "Button", BS_GROUPBOX, kNoStyle, 0, {8, 118, 228, 27}, "Starting Time"},
        {IDC_GROUP_END, "Button", BS_GROUPBOX, kNoStyle, 0, {8, 153, 228, 27}, "Ending Time"},
        {IDC_GROUP_SAVE, "Button", BS_GROUPBOX, kNoStyle, 0, {8, 188, 228, 27}, "Save File"},
        {IDC_LABEL_DATE, "Static", SS_RIGHT, kNoStyle, 0, {13, 95, 25, 8}, "Date:"},
        {IDC_LABEL_START_HOUR, "Static", SS_RIGHT, kNoStyle, 0, {13, 131, 25, 8}, "Hour:"},
        {IDC_LABEL_START_MINUTE, "Static", SS_RIGHT, kNoStyle, 0, {98, 131, 58, 8}, "Minute:"},
        {IDC_LABEL_END_HOUR, "Static", SS_RIGHT, kNoStyle, 0, {13, 166, 25, 8}, "Hour:"},
        {IDC_LABEL_END_MINUTE, "Static", SS_RIGHT, kNoStyle, 0, {98, 166, 58, 8}, "Minute:"},
        {IDC_LABEL_MODE, "Static", SS_RIGHT, kNoStyle, 0, {98, 95, 58, 8}, "Mode:"},
        {IDC_LABEL_CHANNEL, "Static", SS_LEFT, SS_RIGHT | SS_CENTER, 0, {21, 44, 70, 8}, "Channel Number"},
        {IDC_LABEL_PROGRAM, "Static", SS_LEFT, SS_RIGHT | SS_CENTER, 0, {98, 44, 128, 8}, "Program Name"},
        // Below the output file: how often the job records; when it records next, what it clashes
        // with, where the station's channel came from (or that the guide file cannot be used), the
        // guide's own date and the jobs stored once that Finish removes. A program or station name
        // with "&" is shown as written.
        {IDC_LABEL_REPEAT, "Static", SS_LEFT, SS_RIGHT | SS_CENTER, 0, {15, 221, 50, 8}, "Repeat:"},
        {IDC_REPEAT, "ComboBox", kDropList, CBS_SORT, 0, {68, 219, 90, 80}, ""},
        {IDC_MARGINS, "Button", BS_PUSHBUTTON | WS_TABSTOP, kNoStyle, 0, {183, 218, 50, 14}, "Margins..."},
        {IDC_NEXT_RECORDING,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 235, 278, 8},
         ""},
        {IDC_CLASH,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 243, 278, 8},
         ""},
        {IDC_STATION_NOTE,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 251, 278, 8},
         ""},
        {IDC_GUIDE_DATE,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 259, 278, 8},
         ""},
        {IDC_OVER_ONCE,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 267, 278, 8},
         ""},
        // Last, the margins that the times hold: two rows, for a 12-hour clock's times.
        {IDC_MARGINS_LINE,
         "Static",
         SS_LEFT | SS_NOPREFIX,
         SS_RIGHT | SS_CENTER | SS_ENDELLIPSIS,
         0,
         {8, 275, 278, 16},
         ""},
    };
    CheckItems(t, items, std::size(items));
}

TEST(PageTemplates, ProfileTemplate) {
    const Template t = LoadTemplate(IDD_PROFILE_PAGE);
    EXPECT_EQ(t.caption, "Select Profile");
    EXPECT_EQ(t.fontFace, "System");
    EXPECT_EQ(t.fontPoints, 10);
    EXPECT_EQ(t.style & (WS_CHILD | WS_CAPTION), static_cast<DWORD>(WS_CHILD | WS_CAPTION));
    const Expected items[] = {
        {IDC_PROFILE_CONTENT,
         "ListBox",
         WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
         LBS_SORT,
         0,
         {175, 23, 111, 148},
         ""},
        {IDC_LABEL_TREE,
         "Static",
         SS_LEFT | WS_GROUP,
         SS_RIGHT | SS_CENTER,
         0,
         {9, 13, 104, 8},
         "Profile Tree"},
        {IDC_LABEL_CONTENT,
         "Static",
         SS_LEFT | WS_GROUP,
         SS_RIGHT | SS_CENTER,
         0,
         {178, 13, 96, 8},
         "Content"},
        {IDC_LABEL_DESCRIPTION,
         "Static",
         SS_LEFT | WS_GROUP,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 178, 96, 8},
         "Description"},
        {IDC_PROFILE_TREE,
         WC_TREEVIEWA,
         WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
         TVS_SHOWSELALWAYS,
         WS_EX_CLIENTEDGE,
         {7, 23, 161, 148},
         "Tree1"},
        {IDC_DESCRIPTION,
         "Edit",
         WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
             ES_WANTRETURN,
         kNoStyle,
         0,
         {7, 187, 279, 51},
         ""},
        // Below the description: the line that says the profile is for several programs.
        {IDC_PROFILE_NOTE, "Static", SS_LEFT | SS_NOPREFIX, SS_RIGHT | SS_CENTER, 0, {7, 243, 279, 8}, ""},
    };
    CheckItems(t, items, std::size(items));
}

// The program page of a guide file with several programs: the list first, so that it has the focus
// when the page opens, in report view with several rows selectable; the line above it, the line of
// several programs chosen below it, and the line of programs not listed.
TEST(PageTemplates, ProgramTemplate) {
    const Template t = LoadTemplate(IDD_PROGRAM_PAGE);
    EXPECT_EQ(t.caption, "Choose Program");
    EXPECT_EQ(t.fontFace, "System");
    EXPECT_EQ(t.fontPoints, 10);
    const Expected items[] = {
        {IDC_PROGRAM_LIST,
         WC_LISTVIEWA,
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP | WS_GROUP,
         LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_EDITLABELS,
         0,
         {8, 20, 278, 213},
         ""},
        {IDC_PROGRAM_HEADING,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 8, 278, 8},
         ""},
        {IDC_PROGRAM_MARGINS,
         "Button",
         BS_PUSHBUTTON | WS_TABSTOP,
         kNoStyle,
         0,
         {236, 271, 50, 14},
         "Margins..."},
        {IDC_PROGRAM_SELECTION,
         "Static",
         SS_LEFT | SS_NOPREFIX,
         SS_RIGHT | SS_CENTER | SS_ENDELLIPSIS,
         0,
         {8, 237, 278, 32},
         ""},
        {IDC_PROGRAM_LEFT_OUT,
         "Static",
         SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
         SS_RIGHT | SS_CENTER,
         0,
         {8, 273, 224, 8},
         ""},
    };
    CheckItems(t, items, std::size(items));
}

TEST(PageTemplates, ScheduleListsStartWithTheTemplatesItems) {
    // Day "01".."31", hours "00".."23", minutes "00".."59": the initial-items resource, in list order.
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    HRSRC found =
        ::FindResourceA(module, MAKEINTRESOURCEA(IDD_SCHEDULE_PAGE), MAKEINTRESOURCEA(RT_DIALOG_INIT));
    ASSERT_NE(found, nullptr);
    const auto* p = static_cast<const BYTE*>(::LockResource(::LoadResource(module, found)));
    const BYTE* end = p + ::SizeofResource(module, found);
    std::map<int, std::vector<std::string>> lists;
    while (end - p >= 8) {
        WORD id, msg;
        DWORD length;
        std::memcpy(&id, p, 2);
        if (id == 0)
            break;
        std::memcpy(&msg, p + 2, 2);
        std::memcpy(&length, p + 4, 4);
        EXPECT_EQ(msg, DIALOG_INIT_ADDSTRING);
        lists[id].push_back(reinterpret_cast<const char*>(p + 8));
        p += 8 + length;
    }
    auto numbers = [](int from, int to) {
        std::vector<std::string> v;
        for (int n = from; n <= to; ++n)
            v.push_back((n < 10 ? "0" : "") + std::to_string(n));
        return v;
    };
    EXPECT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists[IDC_DAY], numbers(1, 31));
    EXPECT_EQ(lists[IDC_START_HOUR], numbers(0, 23));
    EXPECT_EQ(lists[IDC_END_HOUR], numbers(0, 23));
    EXPECT_EQ(lists[IDC_START_MINUTE], numbers(0, 59));
    EXPECT_EQ(lists[IDC_END_MINUTE], numbers(0, 59));
}

}  // namespace

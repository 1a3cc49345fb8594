#include "schedule/program_rows.h"

#include <algorithm>
#include <cstdio>

#include "guide/guide_date.h"

namespace {

std::string TwoDigits(int n) {
    // The remainder keeps the number to two digits and a possible sign, so three characters and
    // the terminator fit: 7 gives "07", 123 gives "23".
    char text[4];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// "20:30", or empty when the time was not read.
std::string Clock(int hour, int minute) {
    // One missing part empties the whole time; 20 and 5 give "20:05".
    return hour < 0 || minute < 0 ? std::string() : TwoDigits(hour) + ":" + TwoDigits(minute);
}

}  // namespace

std::string ProgramColumnTitle(ProgramColumn column, const Translator& t) {
    switch (column) {
        case ProgramColumn::Date:
            return t.Translate("Broadcast");
        case ProgramColumn::Start:
            return t.Translate("From");
        case ProgramColumn::End:
            return t.Translate("To");
        case ProgramColumn::Station:
            return t.Translate("Station");
        case ProgramColumn::Program:
            return t.Translate("Program");
        case ProgramColumn::Mark:
        case ProgramColumn::Count:
            break;
    }
    return t.Translate("State");
}

std::string MarkText(ProgramMark mark, const Translator& t) {
    switch (mark) {
        case ProgramMark::Stored:
            return t.Translate("Stored");
        case ProgramMark::Passed:
            return t.Translate("Passed");
        case ProgramMark::None:
            break;
    }
    return {};
}

std::vector<std::string> MarkColumnTexts(const Translator& t) {
    return {ProgramColumnTitle(ProgramColumn::Mark, t), MarkText(ProgramMark::Stored, t),
            MarkText(ProgramMark::Passed, t)};
}

std::vector<int> FitProgramColumns(const std::vector<int>& natural, const std::vector<int>& caps,
                                   int clientWidth, int programMinimum, int stationMinimum) {
    std::vector<int> widths(natural.size());
    const std::size_t program = static_cast<std::size_t>(ProgramColumn::Program);
    const std::size_t station = static_cast<std::size_t>(ProgramColumn::Station);
    long long others = 0;
    for (std::size_t c = 0; c < natural.size(); ++c) {
        if (c == program)
            continue;
        widths[c] = std::max(0, c < caps.size() ? std::min(natural[c], caps[c]) : natural[c]);
        others += widths[c];
    }
    const long long excess = others + programMinimum - clientWidth;
    if (excess > 0 && station < widths.size() && widths[station] > stationMinimum) {
        const int given = static_cast<int>(std::min<long long>(excess, widths[station] - stationMinimum));
        widths[station] -= given;
        others -= given;
    }
    if (program < widths.size())
        widths[program] = static_cast<int>(std::max<long long>(programMinimum, clientWidth - others));
    return widths;
}

std::vector<std::string> ProgramRow(const EntrySelections& program, ProgramMark mark, const Translator& t,
                                    const CalendarNames& names) {
    std::vector<std::string> cells(static_cast<std::size_t>(ProgramColumn::Count));
    auto cell = [&cells](ProgramColumn c) -> std::string& { return cells[static_cast<std::size_t>(c)]; };
    if (program.guideDate)
        cell(ProgramColumn::Date) = names.Date(CalendarOf(*program.guideDate), false);
    else if (program.day >= 0)
        cell(ProgramColumn::Date) = TwoDigits(program.day + 1);
    cell(ProgramColumn::Start) = Clock(program.startHour, program.startMinute);
    cell(ProgramColumn::End) = Clock(program.endHour, program.endMinute);
    cell(ProgramColumn::Station) = program.station;
    cell(ProgramColumn::Program) = program.programName;
    cell(ProgramColumn::Mark) = MarkText(mark, t);
    return cells;
}

std::string ProgramListHeading(const std::string& title, std::size_t programs, const Translator& t) {
    if (!title.empty())
        return title;
    return FillInserts(t.Translate("This guide file holds %1 programs. Choose those to record."),
                       {std::to_string(programs)});
}

std::string LeftOutLine(std::size_t leftOut, const Translator& t) {
    if (leftOut == 0)
        return {};
    if (leftOut == 1)
        return t.Translate("One more program of the file is not listed.");
    return FillInserts(t.Translate("%1 more programs of the file are not listed."),
                       {std::to_string(leftOut)});
}

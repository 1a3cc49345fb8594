// The program page's texts: a row for each program of a list export, the line above the list and the
// one below it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/translator.h"
#include "guide/entry_file.h"
#include "schedule/next_recording_text.h"
#include "schedule/program_choice.h"

// The list's columns, in their order.
enum class ProgramColumn { Date, Start, End, Station, Program, Mark, Count };

// The column's heading, through Translate.
std::string ProgramColumnTitle(ProgramColumn column, const Translator& t);

// One program's cells: the guide's date with its weekday, without the year that a column has no room
// for (the day alone, "16", when the guide gives no real date), the start and end times ("20:30", empty when
// not read), the station text, the program name, and its mark ("Stored", "Passed").
std::vector<std::string> ProgramRow(const EntrySelections& program, ProgramMark mark, const Translator& t,
                                    const CalendarNames& names);

// The mark column's text of a mark: empty for none.
std::string MarkText(ProgramMark mark, const Translator& t);

// Every text that the mark column can show, its heading first, through Translate.
std::vector<std::string> MarkColumnTexts(const Translator& t);

// The columns' widths in pixels for a list whose rows are clientWidth wide: each column its natural
// width (its widest text) up to its cap, and the program column the width that the others leave. When
// that would be less than programMinimum, the station column gives up width down to stationMinimum;
// past that the program column keeps its minimum and a horizontal scroll bar shows the rest.
std::vector<int> FitProgramColumns(const std::vector<int>& natural, const std::vector<int>& caps,
                                   int clientWidth, int programMinimum, int stationMinimum);

// Above the list: the list's own title, or how many programs the file holds.
std::string ProgramListHeading(const std::string& title, std::size_t programs, const Translator& t);
// Below it: how many programs of the file are not listed, or nothing.
std::string LeftOutLine(std::size_t leftOut, const Translator& t);

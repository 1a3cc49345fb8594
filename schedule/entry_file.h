// The program-guide entry file and the channel map "conv.txt", read into the selections of the
// schedule page's lists. Both files come in as bytes; the page reads them and applies the result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Of an entry in lines and columns only lines 1 to 9 are read, and a line is at most 1024 bytes plus
// CR LF, so this prefix always holds them; an entry read by key has its few header lines first.
constexpr std::size_t kEntryReadLimit = 64 * 1024;
// A channel map is a few hundred short lines; of a larger file only the complete lines within the
// first 4 MiB are read.
constexpr std::size_t kChannelMapReadLimit = 4 * 1024 * 1024;

struct EntrySelections {
    bool opened = false;          // false: the entry file could not be opened; only the mode is set
    int linesRead = 0;            // lines and columns: lines read, counted up to 9 (the last with data)
    // What the entry gave; ApplyEntry leaves the controls of the rest alone.
    bool hasStation = false;
    bool hasDay = false;
    bool hasStartTime = false;
    bool hasEndTime = false;
    bool hasProgramName = false;
    std::string station;          // lines and columns: line 3 from column 10
    bool channelMapRead = false;  // the station was looked up in an opened channel map
    std::string programName;      // lines and columns: line 9 from column 16
    // List indices, -1 for no selection.
    int mode = 0;  // always the enabled item
    int channel = -1;
    int day = -1;
    int startHour = -1;
    int startMinute = -1;
    int endHour = -1;
    int endMinute = -1;
};

// Reads an entry file in lines and columns. channelMap holds the bytes of "conv.txt", or nothing
// when it could not be opened (the channel then stays unselected). A file that could not be opened
// at all is a default-constructed EntrySelections.
EntrySelections ReadEntry(std::string_view entry, std::optional<std::string_view> channelMap);

// The channel-list index for a station: the last map line whose key (all but its last four bytes)
// equals the station byte for byte gives the number after the station and one separator byte,
// mapped by schedule_fields::ChannelIndexOfMapNumber; -1 when no line matches.
int LookUpChannel(std::string_view station, std::string_view channelMap);
// As LookUpChannel, but nothing when no line matches.
std::optional<int> FindChannel(std::string_view station, std::string_view channelMap);

enum class EntryList { Mode, Channel, Day, StartHour, StartMinute, EndHour, EndMinute };

// What the page does with the selections. ApplyEntry calls it in the order that the page's
// controls must see them: the program name comes last, because setting it makes the page compose
// the default file name from the lists, which by then hold their final selections.
class EntryTarget {
public:
    virtual ~EntryTarget() = default;
    virtual void Select(EntryList list, int index) = 0;  // by index; -1 clears, nothing is notified
    virtual void ShowStation(const std::string& station) = 0;
    // Set as the field's own text, so that its change notification runs; then read back.
    virtual void SetProgramName(const std::string& name) = 0;
    virtual void WriteValues() = 0;  // the end of the file: the page's values into its controls
};

// Applies only what the entry gave: an unopened file selects the mode and stops; a file of eight
// lines leaves the program name alone.
void ApplyEntry(const EntrySelections& entry, EntryTarget& target);

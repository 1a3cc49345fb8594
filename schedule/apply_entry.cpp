/*
 * Passes the selections of a guide entry to the page in a fixed order, skipping what the entry did
 * not give.
 */
#include "schedule/apply_entry.h"

void ApplyEntry(const EntrySelections& e, EntryTarget& t) {
    t.Select(EntryList::Mode, e.mode);
    if (!e.opened)
        return;
    if (e.hasStation) {
        t.ShowStation(e.station);
        // Without a channel map the list keeps its selection; with one, an index of -1 clears it.
        if (e.channelMapRead)
            t.Select(EntryList::Channel, e.channel);
    }
    if (e.hasDay)
        t.Select(EntryList::Day, e.day);
    if (e.hasStartTime) {
        t.Select(EntryList::StartHour, e.startHour);
        t.Select(EntryList::StartMinute, e.startMinute);
    }
    if (e.hasEndTime) {
        t.Select(EntryList::EndHour, e.endHour);
        t.Select(EntryList::EndMinute, e.endMinute);
    }
    if (e.hasProgramName)
        t.SetProgramName(e.programName);
    t.WriteValues();
}

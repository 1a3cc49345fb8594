// Several programs of a list export stored in one Finish: which of the chosen programs are stored
// as the guide gives them, which are left out, and which stop the wizard until the user mends them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "base/translator.h"
#include "guide/entry_file.h"
#include "schedule/margins.h"
#include "store/schedule_job.h"

enum class ProgramFate {
    Store,
    // Left out:
    StoredAlready,  // the job list holds it (the program page's "Stored")
    Passed,         // its broadcast is over: the job would record the day of a later month
    NotNext,        // the job's first recording would not be the guide's broadcast (a month ahead)
    SameJob,        // an earlier chosen program makes the same job: same day, start and channel
    // Refused, until the user chooses it alone or leaves it out:
    NoDayOrStart,
    NoChannel,  // neither map knows its station
};

struct SeveralProgramsPlan {
    std::vector<std::size_t> chosen;   // indices into the file's programs, in file order
    std::vector<ProgramFate> fates;    // one for each chosen program
    std::vector<std::size_t> toStore;  // the programs to store, in file order
    std::size_t room = 0;              // how many more jobs the list holds
    std::size_t overOnce = 0;          // jobs stored once that are over: Finish removes them first

    std::size_t Count(ProgramFate fate) const;
    bool Refused() const { return Count(ProgramFate::NoDayOrStart) > 0 || Count(ProgramFate::NoChannel) > 0; }
    bool FitsTheList() const { return toStore.size() <= room; }
    // Next may go on: nothing refused, something to store, and room for it.
    bool CanStore() const { return !Refused() && !toStore.empty() && FitsTheList(); }
};

// The fate of each chosen program (indices into programs, any order; each counted once, in file
// order) against the stored jobs at now, each program as recorded with the margins: its broadcast
// passed and the same job are those of its moved times; it is stored already as IsStored says.
SeveralProgramsPlan PlanSeveralPrograms(const std::vector<EntrySelections>& programs,
                                        const std::vector<std::size_t>& chosen,
                                        const std::vector<ScheduleJob>& stored, const LocalTime& now,
                                        const Margins& margins = {});

// The program page's line below the list for the plan: why Next is refused, naming the programs that
// stop it; or how many programs will be stored, or that there is nothing to store or no room, what is
// left out, and how many jobs stored once are over.
std::string SeveralProgramsLine(const SeveralProgramsPlan& plan, const std::vector<EntrySelections>& programs,
                                const Translator& t);

// The profile page's line when it chooses the profile of several programs.
std::string ProfileForAllLine(std::size_t programs, const Translator& t);

// "A", "B" and 3 more: the first two names quoted, each cut to a few words ("A long na...").
std::string QuotedNames(const std::vector<std::string>& names, const Translator& t);

// The job that choosing the program alone and pressing Next, Next, Finish stores when the user
// changes nothing on the schedule page, before the profile: the selections that the program gives
// with the margins applied (the mode on its enabled item), its name, and the default output file name
// in workDir.
ScheduleJob JobAsGuideGives(const EntrySelections& program, const std::string& workDir,
                            const Margins& margins = {});

// The jobs stored once on disk: "once-jobs.txt" in the wizard's own folder, read by the pages and
// changed under the job list's lock when a Finish or a tidy changes the list.
#pragma once

#include <optional>
#include <string>

#include "store/once_jobs.h"

// The file's full path, or empty when the user's application data folder is not known.
std::wstring OnceJobsPath();

// The list, whole: an empty one when there is no file; nothing when it cannot be read (another
// text, over the read limit, a read that fails), and then it removes nothing.
std::optional<OnceJobList> ReadOnceJobsFile(const std::wstring& path = OnceJobsPath());

// Writes the list whole through a rename, making the folder when needed; false when it could not.
// The caller holds the job list's lock.
bool WriteOnceJobsFile(const OnceJobList& list, const std::wstring& path = OnceJobsPath());

// Test helpers for the schedule job list, through the registry API only, so that they work on the
// in-memory backend and on the real registry alike: jobs named by their ProgramName, put in place
// and read back byte for byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/job_list_keys.h"
#include "base/local_time.h"
#include "registry/key_values.h"
#include "registry/raw_value.h"
#include "registry/registry_api.h"
#include "store/schedule_job.h"

namespace job_list_test {

// Wednesday 15 May 2024, 10:00:00. A job at 10:<m> with DateCode 0 starts in m minutes.
inline LocalTime Now() {
    LocalTime t;
    t.Year = 2024;
    t.Month = 4;
    t.Day = 15;
    t.Weekday = 3;
    t.Hour = 10;
    return t;
}

inline ScheduleJob Job(const std::string& name, std::int32_t hour, std::int32_t minute,
                       std::int32_t dateCode) {
    ScheduleJob job;
    SetJobText(job.ProgramName, name);
    job.StartHour = hour;
    job.StartMinute = minute;
    job.DateCode = dateCode;
    SetJobText(job.OutputPath, "C:\\Rec\\" + name + ".mpg");
    return job;
}

// A job that starts the given number of minutes after Now() (at most 13 hours).
inline ScheduleJob JobIn(const std::string& name, int minutes) {
    return Job(name, 10 + minutes / 60, minutes % 60, 0);
}

inline RawValue Record(const ScheduleJob& job) {
    const JobBytes b = ToBytes(job);
    return RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(b.begin(), b.end())};
}

// A job key that holds the record and nothing else.
inline KeyValues RecordOnly(const ScheduleJob& job) {
    return KeyValues{NamedValue{"", Record(job)}};
}

// A string value with its terminator.
inline RawValue Text(const std::string& text) {
    return RawValue{reg::kTypeString,
                    std::vector<std::uint8_t>(text.c_str(), text.c_str() + text.size() + 1)};
}

inline std::string ListPath(const std::string& below = "") {
    return below.empty() ? std::string(kScheduleJobListPath)
                         : std::string(kScheduleJobListPath) + "\\" + below;
}

inline bool KeyExists(reg::RegistryApi& api, const std::string& below) {
    reg::Key k = reg::kNoKey;
    if (api.OpenKey(reg::kCurrentUser, ListPath(below), reg::kQueryValue, &k) != reg::kSuccess)
        return false;
    api.CloseKey(k);
    return true;
}

// Creates the key below the list key (and every missing one on the way); sets a value unless null.
inline bool Put(reg::RegistryApi& api, const std::string& below, const std::optional<RawValue>& value,
                const std::string& valueName = "") {
    reg::Key k = reg::kNoKey;
    if (api.CreateKey(reg::kCurrentUser, ListPath(below), reg::kWrite, &k, nullptr) != reg::kSuccess)
        return false;
    bool ok = true;
    if (value) {
        static const std::uint8_t kNone = 0;
        ok = api.SetValue(k, valueName, value->type, value->bytes.empty() ? &kNone : value->bytes.data(),
                          static_cast<std::uint32_t>(value->bytes.size())) == reg::kSuccess;
    }
    api.CloseKey(k);
    return ok;
}

// Deletes a key below the list key that has no subkeys.
inline bool Remove(reg::RegistryApi& api, const std::string& below) {
    return api.DeleteKey(reg::kCurrentUser, ListPath(below)) == reg::kSuccess;
}

inline bool PutJob(reg::RegistryApi& api, int number, const ScheduleJob& job) {
    return Put(api, JobKeyName(number), Record(job));
}

// A value's type and bytes, read at its reported size; nothing when the key or value is missing.
inline std::optional<RawValue> Value(reg::RegistryApi& api, const std::string& below,
                                     const std::string& valueName = "") {
    reg::Key k = reg::kNoKey;
    if (api.OpenKey(reg::kCurrentUser, ListPath(below), reg::kQueryValue, &k) != reg::kSuccess)
        return std::nullopt;
    std::optional<RawValue> out;
    std::uint32_t size = 0;
    std::uint32_t type = 0;
    if (api.QueryValue(k, valueName, &type, nullptr, &size) == reg::kSuccess) {
        RawValue v;
        v.bytes.resize(size + 1);
        if (api.QueryValue(k, valueName, &type, v.bytes.data(), &size) == reg::kSuccess) {
            v.bytes.resize(size);
            v.type = type;
            out = std::move(v);
        }
    }
    api.CloseKey(k);
    return out;
}

// A default value as the recorder sees it: a record by its ProgramName, "<none>" for no value and
// "<raw:TYPE:SIZE>" for a value that is no record.
inline std::string RecordText(const std::optional<RawValue>& v) {
    if (!v)
        return "<none>";
    if (v->type != reg::kTypeBinary || v->bytes.size() != kJobRecordSize)
        return "<raw:" + std::to_string(v->type) + ":" + std::to_string(v->bytes.size()) + ">";
    JobBytes b;
    std::copy(v->bytes.begin(), v->bytes.end(), b.begin());
    return JobText(FromBytes(b).ProgramName);
}

// What the recorder sees: the run of keys from Job1, each shown by its default value.
inline std::vector<std::string> Listed(reg::RegistryApi& api) {
    std::vector<std::string> names;
    for (int number = 1; KeyExists(api, JobKeyName(number)); ++number)
        names.push_back(RecordText(Value(api, JobKeyName(number))));
    return names;
}

// Every value of a key below the list key, in the order of their names: the default value as
// RecordText shows it, a named one as "name=text" for a string (without its terminator) or
// "name=<TYPE:SIZE>" otherwise; "<no key>" when the key is missing.
inline std::vector<std::string> KeyText(reg::RegistryApi& api, const std::string& below) {
    reg::Key k = reg::kNoKey;
    if (api.OpenKey(reg::kCurrentUser, ListPath(below), reg::kQueryValue, &k) != reg::kSuccess)
        return {"<no key>"};
    KeyValues values;
    std::uint32_t subKeys = 0;
    const reg::Status st = ReadKeyValues(api, k, values, subKeys);
    api.CloseKey(k);
    if (st != reg::kSuccess)
        return {"<unreadable>"};
    std::vector<std::string> text;
    for (const NamedValue& v : values) {
        if (v.name.empty()) {
            text.push_back(RecordText(v.value));
        } else if (v.value.type == reg::kTypeString) {
            const auto& b = v.value.bytes;
            text.push_back(v.name + "=" + std::string(b.begin(), std::find(b.begin(), b.end(), 0)));
        } else {
            text.push_back(v.name + "=<" + std::to_string(v.value.type) + ":" +
                           std::to_string(v.value.bytes.size()) + ">");
        }
    }
    return text;
}

}  // namespace job_list_test

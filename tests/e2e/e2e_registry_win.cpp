/*
 * Sets up the recorder's registry keys for the tests and reads them back through the ANSI Win32
 * calls. Writing goes through Check and throws on failure, while reading answers a key that cannot
 * be opened with an empty result. Handles sit in Key objects, so they are closed when Check throws
 * as well. ResetProductKeys deletes the job list along with the company key, so it has to run
 * before a test seeds jobs with WriteJob.
 */
#include "e2e/e2e_registry_win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "e2e/e2e_process_win.h"

namespace e2e {

const char kCompanyKey[] = "Software\\Halvane";
const char kProductKey[] = "Software\\Halvane\\Zorvix II";
const char kJobListKey[] = "Software\\Halvane\\Zorvix II\\ScheduleJobList";

namespace {

// Owns one registry handle and closes it at the end of the scope. Out() does not close a handle
// that is already held, so each Key serves a single open or create call.
class Key {
public:
    Key() = default;
    ~Key() {
        if (h_ != nullptr) {
            RegCloseKey(h_);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* Out() { return &h_; }
    HKEY Get() const { return h_; }

private:
    HKEY h_ = nullptr;
};

// The registry functions return their error code rather than setting the last error, so the
// message has to be built from rc.
void Check(LONG rc, const std::string& what) {
    if (rc != ERROR_SUCCESS) {
        throw HarnessError(what + " failed with error " + std::to_string(rc));
    }
}

std::vector<std::string> SubkeyNames(HKEY key) {
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // RegEnumKeyExA replaces the buffer size in len with the length of the name, so len is set
        // again for each key.
        DWORD len = sizeof name;
        if (RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, len);
    }
    return names;
}

void DumpInto(HKEY key, const std::string& path, REGSAM view, std::vector<std::string>& lines) {
    // The key gets a line of its own, so that one without values or subkeys still shows in the
    // dump.
    lines.push_back("[" + path + "]");
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLen = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            break;
        }
        std::vector<BYTE> data(size);
        DWORD got = size;
        // The sizing call left the bare name length here, without room for the terminator; passed
        // on like that, the second call would find the buffer too small.
        nameLen = sizeof name;
        RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data.data(), &got);
        // The path is repeated for each value because DumpKey sorts all lines together. A
        // REG_DWORD of 1 named n gives: "n" type 4: 01 00 00 00.
        std::string line =
            "[" + path + "] \"" + std::string(name, nameLen) + "\" type " + std::to_string(type) + ":";
        for (DWORD b = 0; b < got && b < data.size(); ++b) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", data[b]);
            line += hex;
        }
        lines.push_back(line);
    }
    for (const std::string& sub : SubkeyNames(key)) {
        Key child;
        if (RegOpenKeyExA(key, sub.c_str(), 0, KEY_READ | view, child.Out()) == ERROR_SUCCESS) {
            DumpInto(child.Get(), path + "\\" + sub, view, lines);
        }
    }
}

// The number of "JobN", or 0 for another name.
long JobNumber(const std::string& name) {
    // At least one digit must follow the prefix, whose case does not matter: "job10" gives 10,
    // "Job" and "Job1a" give 0. The limit of 12 characters leaves nine digits, which fit a 32-bit
    // long.
    if (name.size() < 4 || _strnicmp(name.c_str(), "Job", 3) != 0 ||
        name.find_first_not_of("0123456789", 3) != std::string::npos || name.size() > 12) {
        return 0;
    }
    return std::strtol(name.c_str() + 3, nullptr, 10);
}

}  // namespace

void ResetProductKeys() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const LONG rc = RegDeleteTreeA(root, kCompanyKey);
        // A key that is already absent is the wanted state, so only other errors throw.
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
            Check(rc, "deleting the company key");
        }
    }
}

void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
    Key key;
    Check(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.Out(), nullptr),
          "creating " + path);
    // The size counts the terminator, as REG_SZ data should include it: "DVD" is written as 4
    // bytes.
    Check(RegSetValueExA(key.Get(), name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1)),
          "writing " + path + " " + name);
}

std::string ReadString(HKEY root, const std::string& path, const std::string& name) {
    Key key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS) {
        return {};
    }
    DWORD type = 0;
    DWORD size = 0;
    const char* value = name.empty() ? nullptr : name.c_str();
    // A value of another type, REG_EXPAND_SZ included, also reads as empty, so the result does not
    // tell it from a missing value or an empty string.
    if (RegQueryValueExA(key.Get(), value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    std::string text(size, '\0');
    if (RegQueryValueExA(key.Get(), value, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    text.resize(std::min<std::size_t>(size, text.size()));
    // REG_SZ data may be stored with or without a terminator, so trailing zeros are stripped
    // instead of cutting off one byte.
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

std::string DumpKey(HKEY root, const std::string& path, REGSAM view) {
    Key key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, key.Out()) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<std::string> lines;
    DumpInto(key.Get(), path, view, lines);
    // Sorting makes two dumps comparable even if the keys were created in a different order.
    std::sort(lines.begin(), lines.end());
    std::string dump;
    for (const std::string& line : lines) {
        dump += line + "\n";
    }
    return dump;
}

ScheduleJob StoredJob::Record() const {
    // The copy below has no bound of its own and relies on this check for the length.
    if (!IsRecord()) {
        throw HarnessError(key + " is not a " + std::to_string(kJobRecordSize) + "-byte binary record");
    }
    JobBytes bytes;
    std::copy(data.begin(), data.end(), bytes.begin());
    return FromBytes(bytes);
}

std::vector<StoredJob> ReadJobList() {
    std::vector<StoredJob> jobs;
    Key list;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kJobListKey, 0, KEY_READ, list.Out()) != ERROR_SUCCESS) {
        return jobs;
    }
    for (const std::string& name : SubkeyNames(list.Get())) {
        StoredJob job;
        job.key = name;
        Key key;
        if (RegOpenKeyExA(list.Get(), name.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS) {
            DWORD size = 0;
            // A key without a readable default value stays in the list with empty data. It counts
            // in the list's size, and IsRecord() is false for it.
            if (RegQueryValueExA(key.Get(), nullptr, nullptr, &job.type, nullptr, &size) == ERROR_SUCCESS) {
                job.data.resize(size);
                RegQueryValueExA(key.Get(), nullptr, nullptr, &job.type, job.data.data(), &size);
                job.data.resize(size);
            }
        }
        jobs.push_back(std::move(job));
    }
    // Compares by number because text order would put Job10 before Job2. Names that give 0 go
    // last, and equal numbers such as Job1 and Job01 are ordered by name.
    std::stable_sort(jobs.begin(), jobs.end(), [](const StoredJob& a, const StoredJob& b) {
        const long na = JobNumber(a.key);
        const long nb = JobNumber(b.key);
        if ((na == 0) != (nb == 0)) {
            return na != 0;
        }
        return na != nb ? na < nb : a.key < b.key;
    });
    return jobs;
}

void WriteJob(const std::string& key, const std::vector<std::uint8_t>& data, DWORD type) {
    Key job;
    const std::string path = std::string(kJobListKey) + "\\" + key;
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, job.Out(),
                          nullptr),
          "creating " + path);
    // Data and type are written unchecked, so a test can also store a value that is no valid
    // record, such as one a byte too long.
    Check(RegSetValueExA(job.Get(), nullptr, 0, type, data.data(), static_cast<DWORD>(data.size())),
          "writing " + path);
}

void WriteJob(const std::string& key, const ScheduleJob& job) {
    const JobBytes bytes = ToBytes(job);
    WriteJob(key, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace e2e

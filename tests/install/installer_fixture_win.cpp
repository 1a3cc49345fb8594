#include "install/installer_fixture_win.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <regex>
#include <set>

#include "base/wide_text_win.h"
#include "res/resource.h"
#include "support/profile_text.h"

namespace e2e {

const char kUninstallRoot[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZRVXIPG";
const char kOpenWithKey[] = "Software\\Classes\\Applications\\zrvxipg.exe";
const char kOpenCommandKey[] = "Software\\Classes\\Applications\\zrvxipg.exe\\shell\\open\\command";
const char kProgId[] = "ZRVXIPG.GuideEntry";
const FileType kFileTypes[2] = {{".tvpi", "application/x-tv-program-info"},
                                {".tvpid", "application/x-tv-program-digital-info"}};
const FileType kListTypes[2] = {{".tvpi", "application/x-multi-tv-program-info"},
                                {".tvpid", "application/x-multi-tv-program-digital-info"}};
const char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunValue[] = "zrvxipg";
const char* const kInstalledFiles[4] = {"zrvxipg.exe", "zrvxipg-readme.txt", "zrvxipg-readme-ja.txt",
                                        "zrvxipg-uninstall.exe"};

namespace {

// The user READMEs as Notepad needs them: the version filled in, CRLF line ends, and the Japanese
// one in UTF-8 with a byte-order mark, which tells Notepad its encoding.
struct Readme {
    const char* name;
    // The exact first bytes of the file, a byte-order mark included.
    const char* start;
};
// The last hex escape of the mark ends at the Z, which is no hex digit; a title starting with A to
// F would be drawn into it.
const Readme kReadmes[] = {
    {"zrvxipg-readme.txt", "ZRVXIPG Wizard " ZRV_VERSION "\r\n"},
    {"zrvxipg-readme-ja.txt", "\xEF\xBB\xBFZRVXIPG Wizard " ZRV_VERSION "\r\n"},
};

::testing::AssertionResult IsNotepadReadme(const std::string& bytes, const char* start) {
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    if (bytes.rfind(start, 0) != 0) {
        return ::testing::AssertionFailure()
               << "starts with " << ::testing::PrintToString(bytes.substr(0, 40)) << ", not "
               << ::testing::PrintToString(std::string(start));
    }
    // In "a\r\nb\n" the line feed at 2 passes, as byte 1 is a CR, and the one at 4 fails after the
    // b. The test for 0 keeps at - 1 inside the text.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        if (at == 0 || bytes[at - 1] != '\r') {
            return ::testing::AssertionFailure() << "a line ends without CR at byte " << at;
        }
    }
    std::smatch placeholder;
    if (std::regex_search(bytes, placeholder, std::regex("@[A-Z_]+@"))) {
        return ::testing::AssertionFailure() << "a placeholder is left: " << placeholder.str();
    }
    // Without an output buffer the call only counts characters, and the flag makes it return 0 on
    // an invalid sequence. Empty input would give 0 too, but the prefix test has already turned
    // that away.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                            nullptr, 0) == 0) {
        return ::testing::AssertionFailure() << "not UTF-8";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Looks in this program's own registry view; a key that exists but cannot be opened for reading
// counts as absent.
bool KeyExists(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

std::string ProgramFilesFolder() {
    char path[MAX_PATH] = {};
    // Throws instead of going on with an empty path, because ForgetInstallation deletes the folder
    // that is returned here.
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path))) {
        throw HarnessError("no Program Files folder");
    }
    return std::string(path) + "\\ZRVXIPG";
}

std::string ClassKey(const std::string& name) {
    return "Software\\Classes\\" + name;
}

std::string ShownTypeName(const std::string& dir) {
    const std::string indirect = ReadString(HKEY_LOCAL_MACHINE, ClassKey(kProgId), "FriendlyTypeName");
    // Compared before loading, so that the right text from an exe in another folder does not pass.
    if (indirect != "@" + dir + "\\zrvxipg.exe,-" + std::to_string(IDS_ENTRY_FILE_TYPE))
        return std::string();
    wchar_t text[256] = {};
    if (FAILED(SHLoadIndirectString(Wide(indirect).c_str(), text, 256, nullptr)))
        return std::string();
    return ExactAnsiOf(text).value_or(std::string());
}

std::string TidyCommand(const std::string& dir) {
    return "\"" + dir + "\\zrvxipg.exe\" /tidy";
}

std::string RunValue(REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return std::string();
    char text[1024] = {};
    DWORD size = sizeof text - 1;
    DWORD type = 0;
    const LONG read = RegQueryValueExA(key, kRunValue, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_SZ ? std::string(text) : std::string();
}

std::string MimeKey(const FileType& type) {
    return ClassKey(std::string("MIME\\Database\\Content Type\\") + type.contentType);
}

// Gives 14 places: the ProgID, two extensions and four MIME types make 7 paths, each in two views.
// The list types add no extension keys, since theirs are already listed.
std::vector<KeyPlace> FileTypeKeys() {
    std::vector<std::string> paths = {ClassKey(kProgId)};
    for (const FileType& type : kFileTypes) {
        paths.push_back(ClassKey(type.extension));
        paths.push_back(MimeKey(type));
    }
    for (const FileType& type : kListTypes)
        paths.push_back(MimeKey(type));
    std::vector<KeyPlace> places;
    for (const std::string& path : paths) {
        // The label names both path and view because Dump uses it as the map key, where a repeated
        // label would overwrite the earlier dump.
        places.push_back({"HKLM " + path + ", 32-bit view", HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY});
        places.push_back({"HKLM " + path + ", 64-bit view", HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY});
    }
    return places;
}

std::vector<KeyPlace> RunKeys() {
    return {{"HKLM Run, 32-bit view", HKEY_LOCAL_MACHINE, kRunKey, KEY_WOW64_32KEY},
            {"HKLM Run, 64-bit view", HKEY_LOCAL_MACHINE, kRunKey, KEY_WOW64_64KEY}};
}

std::map<std::string, std::string> Dump(const std::vector<KeyPlace>& places) {
    std::map<std::string, std::string> dumps;
    for (const KeyPlace& p : places) {
        dumps[p.label] = DumpKey(p.root, p.path, p.view);
    }
    return dumps;
}

::testing::AssertionResult SameKeys(const std::string& before, const std::string& after) {
    // Splits a dump into a set, so the order and repetition of lines do not count. It relies on
    // each line, the last included, ending in a line feed: "x\ny\n" gives starts 0 and 2 and stops
    // at 4.
    auto lines = [](const std::string& dump) {
        std::set<std::string> set;
        for (std::size_t at = 0, end; at < dump.size(); at = end + 1) {
            end = dump.find('\n', at);
            set.insert(dump.substr(at, end - at));
        }
        return set;
    };
    const std::set<std::string> a = lines(before);
    const std::set<std::string> b = lines(after);
    std::string diff;
    for (const std::string& line : a) {
        // Before "a\nb\n" and after "b\nc\n" report "- a" here and "+ c" in the next loop.
        diff += b.count(line) == 0 ? "\n  - " + line : "";
    }
    for (const std::string& line : b) {
        diff += a.count(line) == 0 ? "\n  + " + line : "";
    }
    return diff.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << diff;
}

::testing::AssertionResult SameKeys(const std::map<std::string, std::string>& before,
                                    const std::map<std::string, std::string>& after) {
    std::string diff;
    // Walks the labels of before only, so both maps should come from the same list of places. A
    // label missing from after counts as an empty dump, which reports all its lines as removed.
    for (const auto& [label, dump] : before) {
        const auto it = after.find(label);
        const ::testing::AssertionResult same =
            SameKeys(dump, it == after.end() ? std::string() : it->second);
        diff += same ? "" : "\n" + label + ":" + same.message();
    }
    return diff.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << diff;
}

std::map<std::string, std::string> FolderFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
    // A missing folder gives an empty map, just like a folder without files.
    if (find == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        // Skips subfolders, and with them the "." and ".." entries.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            files[found.cFileName] = ReadFileBytes(dir + "\\" + found.cFileName);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return files;
}

::testing::AssertionResult SameFiles(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::string diff;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        diff += it == after.end() ? "\n  gone: " + name : it->second != bytes ? "\n  changed: " + name : "";
    }
    // Only additions are left to find, as the first loop has compared the files present on both
    // sides.
    for (const auto& entry : after) {
        diff += before.count(entry.first) == 0 ? "\n  new: " + entry.first : "";
    }
    return diff.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << diff;
}

void InstallerTest::SetUp() {
    ScenarioTest::SetUp();
    // Needed although TearDown does the same, because a run that was killed never reached its
    // TearDown.
    ForgetInstallation();
}

void InstallerTest::TearDown() {
    ForgetInstallation();
    ScenarioTest::TearDown();
}

void InstallerTest::WriteRecorderFiles() const {
    WriteInstallFile("Default.prf", profile_text::Record("DVD", "DVD Long Play"));
    WriteInstallFile("UserDef.prf", profile_text::Record("User Define", "Mine"));
    // The station is the one in FinishWizardAt's entry.
    WriteInstallFile("conv.txt", "Channel Nine 009\r\n");
    WriteLanguageFile({{"Schedule Setting", "Schedule"}});
    WriteInstallFile("README.txt", "The recorder's own read-me.\r\n");
    WriteInstallFile("uninstall.exe", "The recorder's own uninstaller.");
}

void InstallerTest::RunSetup() {
    ChildProcess setup(FindBinary(ZRV_SETUP_NAME), "/S");
    DWORD code = 0;
    if (!setup.WaitExit(kInstallerTimeoutMs, &code)) {
        throw HarnessError(std::string(ZRV_SETUP_NAME) + " had not ended after " +
                           std::to_string(kInstallerTimeoutMs) + " ms");
    }
    // A bad exit code fails the test but lets it go on, while a timeout throws.
    EXPECT_EQ(code, 0u) << ZRV_SETUP_NAME << " /S";
}

// The uninstaller copies itself to the temporary folder and returns at once; the copy removes the
// entry last, so its absence marks the end.
void InstallerTest::RunQuietUninstall() {
    const std::string command = ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString");
    const std::size_t close = command.find('"', 1);
    ASSERT_TRUE(command.size() > 2 && command[0] == '"' && close != std::string::npos) << command;
    const std::string exe = command.substr(1, close - 1);
    ChildProcess uninstaller(exe, command.substr(close + 1));
    const DWORD deadline = GetTickCount() + kInstallerTimeoutMs;
    // Polls the results rather than the child process, which ends before the copy has done its
    // work.
    while (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey) || Exists(exe)) {
        // The signed difference stays right when the tick count wraps: with a deadline of 0x10 and
        // a count of 0xFFFFFFF0 it is -32, so not yet due.
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
            // FAIL leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
            // to stop as well.
            FAIL() << command << " had not removed the uninstall entry and itself after "
                   << kInstallerTimeoutMs << " ms";
        }
        Sleep(200);
    }
}

void InstallerTest::FinishWizardAt(const std::string& exe) {
    LaunchWizard(EntryArgument({"Channel Nine", "15", "20:30", "21:15", "The Evening News"}), exe);
    wizard_driver::Wizard w = WaitForWizard();
    w.Next();
    w.Finish();
    // Windows does not delete the exe of a running program, so the wizard has to be gone before an
    // uninstall.
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

void InstallerTest::ExpectInstalledIn(const std::string& dir) {
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), dir);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"),
              "\"" + dir + "\\zrvxipg-uninstall.exe\"");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion"), ZRV_VERSION);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kOpenCommandKey, ""), "\"" + dir + "\\zrvxipg.exe\" \"%1\"");
    // The logon tidy, on by default: in the 32-bit view, whose Run key starts the 32-bit wizard.
    EXPECT_EQ(RunValue(KEY_WOW64_32KEY), TidyCommand(dir));
    EXPECT_EQ(RunValue(KEY_WOW64_64KEY), "");
    EXPECT_EQ(ReadFileBytes(dir + "\\zrvxipg.exe"), ReadFileBytes(FindBinary("zrvxipg.exe")))
        << "the installed wizard is not the one of this build";
    for (const Readme& readme : kReadmes) {
        EXPECT_TRUE(IsNotepadReadme(ReadFileBytes(dir + "\\" + readme.name), readme.start)) << readme.name;
    }
    EXPECT_TRUE(Exists(dir + "\\zrvxipg-uninstall.exe"));
}

void InstallerTest::ForgetInstallation() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(ProgramFilesFolder()), ignored);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kOpenWithKey);
    for (const KeyPlace& p : FileTypeKeys()) {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, p.path.c_str());  // one key in both views
    }
    for (const KeyPlace& p : RunKeys()) {
        HKEY run = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_SET_VALUE | p.view, &run) == ERROR_SUCCESS) {
            RegDeleteValueA(run, kRunValue);
            RegCloseKey(run);
        }
    }
}

}  // namespace e2e

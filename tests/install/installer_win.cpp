// The installer (zrvxipg-<version>-setup.exe), run silently with /S: beside a recorder installation,
// where the installed wizard must work and the uninstaller must leave the recorder as it was; without
// one, in a folder of its own that a second install upgrades in place and the uninstaller removes
// unless it holds a file of the user's; and where it goes by the directory the recorder recorded.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "e2e/e2e_scenario_win.h"
#include "support/profile_text.h"

namespace e2e {
namespace {

constexpr char kUninstallRoot[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZRVXIPG";
constexpr char kApplicationsKey[] = "Software\\Classes\\Applications";
constexpr char kOpenWithKey[] = "Software\\Classes\\Applications\\zrvxipg.exe";
constexpr char kOpenCommandKey[] = "Software\\Classes\\Applications\\zrvxipg.exe\\shell\\open\\command";
constexpr const char* kInstalledFiles[] = {"zrvxipg.exe", "zrvxipg-readme.txt", "zrvxipg-uninstall.exe"};
// Each NSIS program starts under emulation in the 32-bit lane; the uninstaller starts twice, since it
// runs again from a copy in the temporary folder.
constexpr DWORD kInstallerTimeoutMs = 60000;

// Registry keys that the installer must leave as they were, in both registry views.
struct KeyPlace {
    const char* label;
    HKEY root;
    const char* path;
    REGSAM view;
};
const KeyPlace kRecorderKeys[] = {
    {"HKCU Software\\Halvane", HKEY_CURRENT_USER, kCompanyKey, 0},
    {"HKLM Software\\Halvane, 32-bit view", HKEY_LOCAL_MACHINE, kCompanyKey, KEY_WOW64_32KEY},
    {"HKLM Software\\Halvane, 64-bit view", HKEY_LOCAL_MACHINE, kCompanyKey, KEY_WOW64_64KEY},
};
const KeyPlace kSharedKeys[] = {
    {"HKCU Applications", HKEY_CURRENT_USER, kApplicationsKey, 0},
    {"HKLM Applications, 32-bit view", HKEY_LOCAL_MACHINE, kApplicationsKey, KEY_WOW64_32KEY},
    {"HKLM Applications, 64-bit view", HKEY_LOCAL_MACHINE, kApplicationsKey, KEY_WOW64_64KEY},
    {"HKLM Uninstall, 32-bit view", HKEY_LOCAL_MACHINE, kUninstallRoot, KEY_WOW64_32KEY},
    {"HKLM Uninstall, 64-bit view", HKEY_LOCAL_MACHINE, kUninstallRoot, KEY_WOW64_64KEY},
};

template <std::size_t N>
std::map<std::string, std::string> Dump(const KeyPlace (&places)[N]) {
    std::map<std::string, std::string> dumps;
    for (const KeyPlace& p : places) {
        dumps[p.label] = DumpKey(p.root, p.path, p.view);
    }
    return dumps;
}

// The files directly in dir, by name, with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            files[found.cFileName] = ReadFileBytes(dir + "\\" + found.cFileName);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return files;
}

// Names missing from after, new in it, or with other bytes.
::testing::AssertionResult SameFiles(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::string diff;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        diff += it == after.end() ? "\n  gone: " + name : it->second != bytes ? "\n  changed: " + name : "";
    }
    for (const auto& entry : after) {
        diff += before.count(entry.first) == 0 ? "\n  new: " + entry.first : "";
    }
    return diff.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << diff;
}

// The lines of one DumpKey text that the other lacks.
::testing::AssertionResult SameKeys(const std::string& before, const std::string& after) {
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
        diff += b.count(line) == 0 ? "\n  - " + line : "";
    }
    for (const std::string& line : b) {
        diff += a.count(line) == 0 ? "\n  + " + line : "";
    }
    return diff.empty() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << diff;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool KeyExists(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Where a 32-bit installer puts a folder of its own: "Program Files (x86)" on a 64-bit system.
std::string ProgramFilesFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path))) {
        throw HarnessError("no Program Files folder");
    }
    return std::string(path) + "\\ZRVXIPG";
}

// The uninstall entries that name the wizard.
int WizardUninstallEntries() {
    int count = 0;
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallRoot, 0, KEY_READ, &root) != ERROR_SUCCESS) {
        return 0;
    }
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD len = sizeof name;
        if (RegEnumKeyExA(root, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        const std::string entry = std::string(kUninstallRoot) + "\\" + name;
        count += ReadString(HKEY_LOCAL_MACHINE, entry, "DisplayName").rfind("ZRVXIPG", 0) == 0 ? 1 : 0;
    }
    RegCloseKey(root);
    return count;
}

class InstallerTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ForgetInstallation();
    }
    void TearDown() override {
        ForgetInstallation();
        ScenarioTest::TearDown();
    }

    // A recorder's files, with names that a careless installer might also use.
    void WriteRecorderFiles() const {
        WriteInstallFile("Default.prf", profile_text::Record("DVD", "DVD Long Play"));
        WriteInstallFile("UserDef.prf", profile_text::Record("User Define", "Mine"));
        WriteInstallFile("conv.txt", "Channel Nine 009\r\n");
        WriteLanguageFile({{"Schedule Setting", "Schedule"}});
        WriteInstallFile("README.txt", "The recorder's own read-me.\r\n");
        WriteInstallFile("uninstall.exe", "The recorder's own uninstaller.");
    }

    static void RunSetup() {
        ChildProcess setup(FindBinary(ZRV_SETUP_NAME), "/S");
        DWORD code = 0;
        if (!setup.WaitExit(kInstallerTimeoutMs, &code)) {
            throw HarnessError(std::string(ZRV_SETUP_NAME) + " had not ended after " +
                               std::to_string(kInstallerTimeoutMs) + " ms");
        }
        EXPECT_EQ(code, 0u) << ZRV_SETUP_NAME << " /S";
    }

    // Runs the entry's QuietUninstallString. The uninstaller copies itself to the temporary folder
    // and returns at once; the copy removes the entry last, so its absence marks the end.
    static void RunQuietUninstall() {
        const std::string command = ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString");
        const std::size_t close = command.find('"', 1);
        ASSERT_TRUE(command.size() > 2 && command[0] == '"' && close != std::string::npos) << command;
        const std::string exe = command.substr(1, close - 1);
        ChildProcess uninstaller(exe, command.substr(close + 1));
        const DWORD deadline = GetTickCount() + kInstallerTimeoutMs;
        while (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey) || Exists(exe)) {
            if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
                FAIL() << command << " had not removed the uninstall entry and itself after "
                       << kInstallerTimeoutMs << " ms";
            }
            Sleep(200);
        }
    }

    // Starts the installed wizard on an entry, goes to the profile page and finishes.
    void FinishWizardAt(const std::string& exe) {
        LaunchWizard(EntryArgument({"Channel Nine", "16", "20:30", "21:15", "The Evening News"}), exe);
        wizard_driver::Wizard w = WaitForWizard();
        w.Next();
        w.Finish();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }

    static void ExpectInstalledIn(const std::string& dir) {
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), dir);
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"),
                  "\"" + dir + "\\zrvxipg-uninstall.exe\"");
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion"), ZRV_VERSION);
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kOpenCommandKey, ""), "\"" + dir + "\\zrvxipg.exe\" \"%1\"");
        EXPECT_EQ(ReadFileBytes(dir + "\\zrvxipg.exe"), ReadFileBytes(FindBinary("zrvxipg.exe")))
            << "the installed wizard is not the one of this build";
        EXPECT_TRUE(Exists(dir + "\\zrvxipg-uninstall.exe"));
    }

    // Removes an installation left by an earlier or failed test, by hand: each test starts as a
    // first install.
    static void ForgetInstallation() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(ProgramFilesFolder()), ignored);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kOpenWithKey);
    }
};

TEST_F(InstallerTest, BesideTheRecorderTheWizardWorksAndTheUninstallLeavesTheRecorderAsItWas) {
    WriteRecorderFiles();
    const std::map<std::string, std::string> recorderFiles = FolderFiles(InstallDir());
    const std::map<std::string, std::string> sharedBefore = Dump(kSharedKeys);

    RunSetup();
    ExpectInstalledIn(InstallDir());
    std::map<std::string, std::string> expectedFiles = FolderFiles(InstallDir());
    for (const char* name : kInstalledFiles) {
        EXPECT_EQ(expectedFiles.erase(name), 1u) << name << " is not in " << InstallDir();
    }
    EXPECT_TRUE(SameFiles(recorderFiles, expectedFiles)) << "the installer changed the recorder's files";

    FinishWizardAt(InstallDir() + "\\zrvxipg.exe");
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    ASSERT_TRUE(list[0].IsRecord());
    EXPECT_EQ(list[0].key, "Job1");
    EXPECT_EQ(JobText(list[0].Record().ProgramName), "The Evening News");
    EXPECT_EQ(list[0].Record().Channel, 10);  // through conv.txt of the installation
    const std::map<std::string, std::string> recorderKeysAfterFinish = Dump(kRecorderKeys);

    ASSERT_NO_FATAL_FAILURE(RunQuietUninstall());
    EXPECT_TRUE(SameFiles(recorderFiles, FolderFiles(InstallDir())));
    const std::map<std::string, std::string> recorderKeys = Dump(kRecorderKeys);
    const std::map<std::string, std::string> sharedAfter = Dump(kSharedKeys);
    for (const KeyPlace& p : kRecorderKeys) {
        EXPECT_TRUE(SameKeys(recorderKeysAfterFinish.at(p.label), recorderKeys.at(p.label))) << p.label;
    }
    for (const KeyPlace& p : kSharedKeys) {
        EXPECT_TRUE(SameKeys(sharedBefore.at(p.label), sharedAfter.at(p.label))) << p.label;
    }
}

TEST_F(InstallerTest, WithoutARecorderInItsOwnFolderUpgradedInPlaceAndRemovedWithIt) {
    ResetProductKeys();
    const std::string own = ProgramFilesFolder();
    ASSERT_FALSE(Exists(own));

    RunSetup();
    ExpectInstalledIn(own);

    // A recorder installed since does not move the wizard: the second run upgrades it where it is.
    SetString(HKEY_LOCAL_MACHINE, kProductKey, "", InstallDir());
    WriteFileBytes(own + "\\zrvxipg.exe", "an older wizard");
    RunSetup();
    ExpectInstalledIn(own);
    EXPECT_EQ(WizardUninstallEntries(), 1);
    EXPECT_TRUE(FolderFiles(InstallDir()).empty());

    ASSERT_NO_FATAL_FAILURE(RunQuietUninstall());
    EXPECT_FALSE(Exists(own)) << "the uninstaller left its own folder";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kOpenWithKey));
    EXPECT_EQ(WizardUninstallEntries(), 0);
}

TEST_F(InstallerTest, UninstallKeepsItsOwnFolderWhileItHoldsAFileOfTheUsers) {
    ResetProductKeys();
    const std::string own = ProgramFilesFolder();
    RunSetup();
    WriteFileBytes(own + "\\notes.txt", "the user's");
    ASSERT_NO_FATAL_FAILURE(RunQuietUninstall());
    EXPECT_TRUE(SameFiles({{"notes.txt", "the user's"}}, FolderFiles(own)));
}

// ---- where it installs, by the recorder's recorded directory --------------------------------------

struct PlaceCase {
    const char* name;
    const char* recordedSuffix;  // appended to the recorder's install directory in its key
    bool besideRecorder;         // else in its own folder
};

class InstallPlaceTest : public InstallerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(InstallPlaceTest, InstallsWhereTheRecorderIsWhenItsFolderExists) {
    const PlaceCase& c = GetParam();
    SetString(HKEY_LOCAL_MACHINE, kProductKey, "", InstallDir() + c.recordedSuffix);
    RunSetup();
    ExpectInstalledIn(c.besideRecorder ? InstallDir() : ProgramFilesFolder());
}

INSTANTIATE_TEST_SUITE_P(RecordedDirectory, InstallPlaceTest,
                         ::testing::Values(PlaceCase{"WithTrailingBackslash", "\\", true},
                                           PlaceCase{"FolderGone", "\\gone", false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e

// The installer (zrvxipg-<version>-setup.exe), run silently with /S: beside a recorder installation,
// where the installed wizard must work and the uninstaller must leave the recorder as it was; without
// one, in a folder of its own that a second install upgrades in place and the uninstaller removes
// unless it holds a file of the user's; and where it goes by the directory the recorder recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "install/installer_fixture_win.h"

namespace e2e {
namespace {

constexpr char kApplicationsKey[] = "Software\\Classes\\Applications";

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

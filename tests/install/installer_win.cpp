// The installer (zrvxipg-<version>-setup.exe), run silently with /S: beside a recorder installation,
// where the installed wizard must work and the uninstaller must leave the recorder as it was; without
// one, in a folder of its own that a second install upgrades in place and the uninstaller removes
// unless it holds a file of the user's; and where it goes by the directory the recorder recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "install/installer_fixture_win.h"

namespace e2e {
namespace {

constexpr char kApplicationsKey[] = "Software\\Classes\\Applications";

// Registry keys that the installer must leave as they were, in both registry views.
const std::vector<KeyPlace> kRecorderKeys = {
    {"HKCU Software\\Halvane", HKEY_CURRENT_USER, kCompanyKey, 0},
    {"HKLM Software\\Halvane, 32-bit view", HKEY_LOCAL_MACHINE, kCompanyKey, KEY_WOW64_32KEY},
    {"HKLM Software\\Halvane, 64-bit view", HKEY_LOCAL_MACHINE, kCompanyKey, KEY_WOW64_64KEY},
};
std::vector<KeyPlace> SharedKeys() {
    std::vector<KeyPlace> places = {
        {"HKCU Applications", HKEY_CURRENT_USER, kApplicationsKey, 0},
        {"HKLM Applications, 32-bit view", HKEY_LOCAL_MACHINE, kApplicationsKey, KEY_WOW64_32KEY},
        {"HKLM Applications, 64-bit view", HKEY_LOCAL_MACHINE, kApplicationsKey, KEY_WOW64_64KEY},
        {"HKLM Uninstall, 32-bit view", HKEY_LOCAL_MACHINE, kUninstallRoot, KEY_WOW64_32KEY},
        {"HKLM Uninstall, 64-bit view", HKEY_LOCAL_MACHINE, kUninstallRoot, KEY_WOW64_64KEY},
    };
    for (KeyPlace& place : FileTypeKeys()) {
        places.push_back(std::move(place));
    }
    for (KeyPlace& place : RunKeys()) {
        places.push_back(std::move(place));
    }
    return places;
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
    // Another program's logon command beside ours.
    constexpr char kOtherRunValue[] = "Other Recorder Tray";
    SetString(HKEY_LOCAL_MACHINE, kRunKey, kOtherRunValue, "\"C:\\Program Files\\Other\\tray.exe\" /hidden");
    const std::map<std::string, std::string> recorderFiles = FolderFiles(InstallDir());
    const std::map<std::string, std::string> sharedBefore = Dump(SharedKeys());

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
    EXPECT_TRUE(SameKeys(recorderKeysAfterFinish, Dump(kRecorderKeys)));
    EXPECT_TRUE(SameKeys(sharedBefore, Dump(SharedKeys())));
    RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRunKey, kOtherRunValue);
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

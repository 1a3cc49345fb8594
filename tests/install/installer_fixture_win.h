// What the installer's tests share: the installer's keys and files, running it and its uninstaller,
// and a fixture that starts each test as a first install.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"

namespace e2e {

extern const char kUninstallRoot[];
extern const char kUninstallKey[];
extern const char kOpenWithKey[];
extern const char kOpenCommandKey[];
extern const char kProgId[];
// The guide's file types, as the installer registers them.
struct FileType {
    const char* extension;  // ".tvpi"
    const char* contentType;
};
extern const FileType kFileTypes[2];
// The list exports' types, which have the MIME database's extension of the entries they hold.
extern const FileType kListTypes[2];
std::string ClassKey(const std::string& name);  // below HKLM: "Software\\Classes\\" + name
std::string MimeKey(const FileType& type);      // the type's key of the MIME database below HKLM
// The type name that Explorer shows for our ProgID: its FriendlyTypeName, an indirect string that
// must name the exe in dir, loaded as the shell loads it (in this user's UI language), in the ANSI
// code page; empty when any step fails.
std::string ShownTypeName(const std::string& dir);
// The machine's Run key and the installer's value in it, which tidies the job list at each logon.
extern const char kRunKey[];
extern const char kRunValue[];
// That value's command for the wizard installed in dir.
std::string TidyCommand(const std::string& dir);
// The installer's Run value in one registry view; empty when it is missing.
std::string RunValue(REGSAM view);
// What the installer puts into the installation folder.
extern const char* const kInstalledFiles[4];
// Each NSIS program starts under emulation in the 32-bit lane; the uninstaller starts twice, since it
// runs again from a copy in the temporary folder.
constexpr DWORD kInstallerTimeoutMs = 60000;

bool Exists(const std::string& path);
bool KeyExists(HKEY root, const char* path);
// Where a 32-bit installer puts a folder of its own: "Program Files (x86)" on a 64-bit system.
std::string ProgramFilesFolder();

// The files directly in dir, by name, with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& dir);
// Names missing from after, new in it, or with other bytes.
::testing::AssertionResult SameFiles(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after);

// A key to dump before and after, in one registry view (0 for this program's).
struct KeyPlace {
    std::string label;
    HKEY root;
    std::string path;
    REGSAM view;
};
// HKLM's keys of the guide's file types (extension, MIME type) and our ProgID, in both views.
std::vector<KeyPlace> FileTypeKeys();
// HKLM's Run key in both views.
std::vector<KeyPlace> RunKeys();
// Each place's DumpKey text, by label.
std::map<std::string, std::string> Dump(const std::vector<KeyPlace>& places);
// The lines of one DumpKey text that the other lacks.
::testing::AssertionResult SameKeys(const std::string& before, const std::string& after);
// The same for each place of two Dump results.
::testing::AssertionResult SameKeys(const std::map<std::string, std::string>& before,
                                    const std::map<std::string, std::string>& after);

class InstallerTest : public ScenarioTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A recorder's files, with names that a careless installer might also use.
    void WriteRecorderFiles() const;

    static void RunSetup();
    // Runs the entry's QuietUninstallString and waits until the uninstaller has ended.
    static void RunQuietUninstall();
    // Starts the installed wizard on an entry, goes to the profile page and finishes.
    void FinishWizardAt(const std::string& exe);
    static void ExpectInstalledIn(const std::string& dir);
    // Removes an installation left by an earlier or failed test, by hand: each test starts as a
    // first install.
    static void ForgetInstallation();
};

}  // namespace e2e

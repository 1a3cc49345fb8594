// The end-to-end fixture: each test gets a clean recorder installation in the prefix's real
// registry, starts the real zrvxipg.exe, drives it with the wizard driver and reads back what it
// left in the registry and what the stand-in recorder received.
//
// What SetUp leaves: no "Software\Halvane" below HKCU or HKLM except the install directory
// (HKLM product key's default value, a fresh temporary folder, recorded without a trailing
// backslash) and the recording directory (HKCU WorkDir, another fresh folder); the stand-in
// string-table component not registered; no recorder window; the user's application data folder
// (APPDATA, which the wizard inherits) a fresh empty folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_process_win.h"
#include "e2e/e2e_recorder_win.h"
#include "e2e/e2e_registry_win.h"
#include "testing/driver/wizard_driver_win.h"

namespace e2e {

class WizardE2eTest : public ::testing::Test {
protected:
    static constexpr DWORD kStartTimeoutMs = 30000;  // a Wine process's first window can be slow
    static constexpr DWORD kExitTimeoutMs = 20000;

    void SetUp() override;
    void TearDown() override;

    // The recorder's installation.
    const std::string& InstallDir() const { return installDir_; }
    const std::string& WorkDir() const { return workDir_; }
    void WriteInstallFile(const std::string& name, const std::string& bytes) const;
    // "language.txt" in the stand-in's format: one "key<TAB>text" a line.
    void WriteLanguageFile(const std::vector<std::pair<std::string, std::string>>& texts) const;
    // A file outside the installation, e.g. an entry file; returns its path.
    std::string WriteTempFile(const std::string& name, const std::string& bytes) const;

    // The user's application data folder for the wizards started from now on: made, and put in
    // APPDATA. SetUp gives each test a fresh one.
    void UseAppData(const std::wstring& folder);
    // The wizard's own channel map in it, and its bytes (empty when there is none).
    std::wstring OwnStationMapPath() const { return appData_ + L"\\zrvxipg\\stations.txt"; }
    std::string OwnStationMap() const { return ReadFileBytes(OwnStationMapPath()); }
    bool OwnStationFolderExists() const;

    // The stand-in string-table component (zrvlang.dll), registered through its own
    // DllRegisterServer, as regsvr32 does.
    void RegisterLanguageServer() const;
    static void UnregisterLanguageServer();

    // Without an entry the times read -1, a start that has passed for today from 23:00 on and that
    // the re-order then drops. A day and a start time make the job's next start valid at any hour:
    // monthly on day 1 at 00:00.
    static void ChooseDayAndStart(wizard_driver::Wizard& w);

    // The message that a Finish whose job was not stored shows, waited for up to timeoutMs and then
    // dismissed; the wizard is expected to end with exit code 1.
    std::string DismissNotStoredMessage(DWORD timeoutMs = wizard_driver::kDefaultTimeoutMs);

    RecorderStandin& StartRecorder(RecorderStandin::Mode mode = RecorderStandin::Mode::Answering,
                                   const std::string& title = "Zorvix II");

    // Starts zrvxipg.exe with this text after the program name (empty for none): the build tree's,
    // or the one at exe when given.
    void LaunchWizard(const std::string& arguments, const std::string& exe = {});
    DWORD WizardPid() const { return wizard_.Pid(); }
    wizard_driver::ProcessFilter WizardProcess() const { return {wizard_.Pid(), {}}; }
    wizard_driver::Wizard WaitForWizard() const;
    // The wizard's exit code; a wizard still running after the timeout is killed and the test fails.
    DWORD WaitForWizardExit(DWORD timeoutMs = kExitTimeoutMs);

    // HKCU "Software\Halvane" as DumpKey gives it.
    static std::string DumpUserKeys();

    TempDir temp_;
    std::string installDir_;
    std::string workDir_;
    std::wstring appData_;
    std::optional<std::wstring> appDataBefore_;
    std::unique_ptr<RecorderStandin> recorder_;
    ChildProcess wizard_;
};

}  // namespace e2e

/*
 * Builds a complete recorder installation for each test, runs the wizard against it and puts the
 * machine back afterwards. SetUp must finish before LaunchWizard, because the wizard finds its
 * folders through the registry values and the APPDATA variable written there. LaunchWizard keeps
 * the process in wizard_, and the waiting and message helpers all act on that one process.
 * TearDown ends the wizard and the recorder before it restores the shared registry and
 * environment, while the temporary folders live until temp_ is destroyed with the fixture.
 */
#include "e2e/e2e_fixture_win.h"

#include "res/resource.h"

namespace e2e {

namespace {

constexpr char kLanguageServerClsidKey[] = "CLSID\\{1FB18C41-3B01-4BAE-9565-7F4F4AA3A7D5}";
constexpr char kUserClassesClsidKey[] = "Software\\Classes\\CLSID\\{1FB18C41-3B01-4BAE-9565-7F4F4AA3A7D5}";

// Makes one level only, so the parent must exist. A folder that is already there counts as
// success.
void MakeDir(const std::string& path) {
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw HarnessError("cannot create " + path);
    }
}

}  // namespace

void WizardE2eTest::SetUp() {
    installDir_ = temp_.File("install");
    workDir_ = temp_.File("recordings");
    MakeDir(installDir_);
    MakeDir(workDir_);
    ResetProductKeys();
    SetString(HKEY_LOCAL_MACHINE, kProductKey, "", installDir_);
    SetString(HKEY_CURRENT_USER, std::string(kProductKey) + "\\WorkDir", "", workDir_);
    UnregisterLanguageServer();
    wchar_t before[MAX_PATH + 1];
    // The result is 0 for an unset variable. appDataBefore_ then stays empty, which tells TearDown
    // to remove APPDATA again. The read has to come before UseAppData overwrites the value.
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", before, MAX_PATH + 1);
    if (n > 0 && n <= MAX_PATH)
        appDataBefore_ = before;
    UseAppData(Wide(temp_.File("appdata")));
}

void WizardE2eTest::UseAppData(const std::wstring& folder) {
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw HarnessError("cannot create the application data folder");
    appData_ = folder;
    // Changes the environment of the test program itself. ChildProcess passes no environment
    // block, so a process started later inherits the new value and one already running keeps the
    // old one.
    SetEnvironmentVariableW(L"APPDATA", folder.c_str());
}

bool WizardE2eTest::OwnStationFolderExists() const {
    return GetFileAttributesW((appData_ + L"\\zrvxipg").c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WizardE2eTest::TearDown() {
    if (wizard_.Running()) {
        ADD_FAILURE() << "zrvxipg.exe still ran at the end of the test; killed";
        wizard_.Kill();
    }
    recorder_.reset();
    // Other test programs share the prefix: leave no recorder installation behind.
    ResetProductKeys();
    // A null value deletes the variable, which is the right state when none was saved.
    SetEnvironmentVariableW(L"APPDATA", appDataBefore_ ? appDataBefore_->c_str() : nullptr);
    UnregisterLanguageServer();
}

void WizardE2eTest::WriteInstallFile(const std::string& name, const std::string& bytes) const {
    WriteFileBytes(installDir_ + "\\" + name, bytes);
}

void WizardE2eTest::WriteLanguageFile(const std::vector<std::pair<std::string, std::string>>& texts) const {
    std::string bytes;
    // The pair {"Browse", "X"} becomes Browse, a tab, X and CR LF. Nothing is escaped, so a key or
    // text must hold no tab or line break of its own. An empty list gives an empty file.
    for (const auto& [key, text] : texts) {
        bytes += key + "\t" + text + "\r\n";
    }
    WriteInstallFile("language.txt", bytes);
}

std::string WizardE2eTest::WriteTempFile(const std::string& name, const std::string& bytes) const {
    const std::string path = temp_.File(name);
    WriteFileBytes(path, bytes);
    return path;
}

void WizardE2eTest::RegisterLanguageServer() const {
    const std::string dll = FindBinary("zrvlang.dll");
    HMODULE module = LoadLibraryA(dll.c_str());
    if (module == nullptr) {
        throw HarnessError("cannot load " + dll);
    }
    using RegisterFn = HRESULT(STDAPICALLTYPE*)();
    auto reg =
        reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
    // A DLL without the export counts as a failed registration. The result is kept so that the
    // module is freed before the check, on success and failure alike.
    const HRESULT hr = reg != nullptr ? reg() : E_FAIL;
    FreeLibrary(module);
    if (FAILED(hr)) {
        throw HarnessError(dll + ": DllRegisterServer failed");
    }
}

void WizardE2eTest::UnregisterLanguageServer() {
    // Removing the class keys leaves the component as unknown as on a machine without the recorder.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kLanguageServerClsidKey);
    // HKEY_CLASSES_ROOT merges the machine's and the user's classes, so the user's branch is also
    // deleted by its own path. The results are ignored, as a key that is absent is already in the
    // wanted state.
    RegDeleteTreeA(HKEY_CURRENT_USER, kUserClassesClsidKey);
}

void WizardE2eTest::ChooseDayAndStart(wizard_driver::Wizard& w) {
    w.SelectCombo(IDC_DAY, 0);
    w.SelectCombo(IDC_START_HOUR, 0);
    w.SelectCombo(IDC_START_MINUTE, 0);
}

std::string WizardE2eTest::DismissNotStoredMessage(DWORD timeoutMs) {
    const wizard_driver::MessageBoxInfo box = wizard_driver::WaitForMessageBox(WizardProcess(), timeoutMs);
    wizard_driver::DismissMessageBox(box.hwnd, 0, wizard_driver::kDefaultTimeoutMs);
    // A wrong exit code is a non-fatal failure, so the caller still gets the text to check.
    EXPECT_EQ(WaitForWizardExit(), 1u);
    return box.text;
}

RecorderStandin& WizardE2eTest::StartRecorder(RecorderStandin::Mode mode, const std::string& title) {
    // The new recorder is built before the old one is destroyed. The returned reference holds
    // until the next call or TearDown.
    recorder_ = std::make_unique<RecorderStandin>(temp_, mode, title);
    return *recorder_;
}

void WizardE2eTest::LaunchWizard(const std::string& arguments, const std::string& exe) {
    // The new process starts first; the move assignment then kills a previous wizard that still
    // runs.
    wizard_ = ChildProcess(exe.empty() ? FindBinary("zrvxipg.exe") : exe, arguments);
}

wizard_driver::Wizard WizardE2eTest::WaitForWizard() const {
    // Only the first window may take long; every later step gets the driver's usual timeout.
    return wizard_driver::Wizard(wizard_driver::WaitForWizard(WizardProcess(), kStartTimeoutMs));
}

DWORD WizardE2eTest::WaitForWizardExit(DWORD timeoutMs) {
    DWORD code = 0;
    if (!wizard_.WaitExit(timeoutMs, &code)) {
        // Killed before the throw, so that TearDown finds nothing running and does not report the
        // same hang twice.
        wizard_.Kill();
        throw HarnessError("zrvxipg.exe still ran " + std::to_string(timeoutMs) + " ms later; killed");
    }
    return code;
}

std::string WizardE2eTest::DumpUserKeys() {
    return DumpKey(HKEY_CURRENT_USER, kCompanyKey);
}

}  // namespace e2e

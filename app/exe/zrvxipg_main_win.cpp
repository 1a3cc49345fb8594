// The wizard's entry point: one application object for the life of the process.
#include <windows.h>

#include "app/exe/wizard_app_win.h"
#include "base/ansi_text_win.h"
#include "base/command_line.h"
#include "registry/registry_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // Before any text is looked at: which bytes begin a character of two.
    SetSystemCodePage(AnsiCodePageOfSystem());
    static CIPGWizardApp app(reg::Win32Registry());
    // At logon: the jobs stored once that are over leave the list, with no window.
    if (IsSwitch(commandLine ? commandLine : "", "tidy"))
        return app.Tidy();
    const wchar_t* wide = ::GetCommandLineW();
    app.InitInstance(commandLine ? commandLine : "",
                     std::wstring(ArgumentsAfterProgramName(std::wstring_view(wide ? wide : L""))));
    return app.ExitInstance();
}

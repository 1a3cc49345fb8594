// The wizard's entry point: one application object for the life of the process.
#include <windows.h>

#include "app/exe/wizard_app_win.h"
#include "registry/registry_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    static CIPGWizardApp app(reg::Win32Registry());
    app.InitInstance(commandLine ? commandLine : "");
    return app.ExitInstance();
}

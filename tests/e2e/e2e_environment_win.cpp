// Settings of the Wine prefix that the whole end-to-end run needs, made once before the first test.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

class WineDisplayEnvironment : public ::testing::Environment {
public:
    // Xvfb has no window manager, and Wine waits two seconds for one each time a managed window is
    // hidden; unmanaged windows close at once and show their caption in screenshots. Each program
    // reads this when it starts, so the processes that the tests start all get it.
    void SetUp() override {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
            RegCloseKey(key);
        }
    }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WineDisplayEnvironment);

}  // namespace

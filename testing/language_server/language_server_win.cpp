// zrvlang.dll: an in-process stand-in for the recorder's string-table component, with its class
// factory and self-registration.
#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/language_table_win.h"
#include "testing/language_server/language_file.h"

namespace {

// Set when the process attaches the DLL; DllRegisterServer needs it to find the DLL's own path
// rather than the host program's.
HMODULE g_module = nullptr;
LONG g_objects = 0;  // live tables
LONG g_locks = 0;    // IClassFactory::LockServer

// The cap also keeps the size within the DWORD that ReadFile takes, so the cast below loses
// nothing.
constexpr DWORD kMaxFileSize = 64 * 1024 * 1024;

HRESULT ReadWholeFile(const char* path, std::string& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return HRESULT_FROM_WIN32(GetLastError());
    // Errors are converted into hr before CloseHandle runs, since that call may change the
    // thread's last error.
    HRESULT hr = S_OK;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        hr = HRESULT_FROM_WIN32(GetLastError());
    } else if (size.QuadPart > kMaxFileSize) {
        hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    } else {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file skips the read and succeeds with no bytes, as read is still 0. Otherwise
        // the string is trimmed to what was actually read.
        if (!bytes.empty() && !ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
            hr = HRESULT_FROM_WIN32(GetLastError());
        else
            bytes.resize(read);
    }
    CloseHandle(file);
    return hr;
}

// Load replaces the whole table and Lookup searches it. Only the counters are interlocked; texts_
// has no lock and relies on the "Apartment" registration, under which COM keeps calls to an object
// on the thread that created it.
class LanguageTable final : public ILanguageTable {
public:
    LanguageTable() { InterlockedIncrement(&g_objects); }
    ~LanguageTable() { InterlockedDecrement(&g_objects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ILanguageTable) {
            *object = static_cast<ILanguageTable*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because refs_ no longer exists after the delete.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return left;
    }

    // A file that cannot be read leaves the table empty.
    HRESULT STDMETHODCALLTYPE Load(const char* path) override {
        // No C++ exception may cross a COM interface, so whatever is thrown here becomes
        // E_OUTOFMEMORY.
        try {
            // Cleared before any check, so even a null path drops the texts of an earlier Load.
            texts_.clear();
            if (!path)
                return E_POINTER;
            std::string bytes;
            const HRESULT hr = ReadWholeFile(path, bytes);
            if (FAILED(hr))
                return hr;
            texts_ = ParseLanguageFile(bytes);
            return S_OK;
        } catch (...) {
            texts_.clear();
            return E_OUTOFMEMORY;
        }
    }

    // A longer text is cut so that it fits the caller's buffer with its terminator.
    HRESULT STDMETHODCALLTYPE Lookup(const char* key, char* text) override {
        if (!key || !text)
            return E_POINTER;
        // The map's transparent std::less<> compares the C string directly, so the lookup builds
        // no std::string that could throw.
        const auto found = texts_.find(key);
        if (found == texts_.end())
            return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        // The caller's buffer must hold kLanguageTextBufferSize bytes. A text of exactly that size
        // loses its last byte to the terminator.
        const std::size_t n = std::min(found->second.size(), kLanguageTextBufferSize - 1);
        std::memcpy(text, found->second.data(), n);
        text[n] = '\0';
        return S_OK;
    }

private:
    // Starts at 1 for the creator, which CreateInstance gives up with its Release.
    LONG refs_ = 1;
    LanguageTexts texts_;
};

// One static factory for the life of the DLL; it keeps the DLL loaded only through LockServer.
class LanguageTableFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is static and never deleted, so the counts are constants and QueryInterface
    // skips AddRef.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        LanguageTable* table = new (std::nothrow) LanguageTable;
        if (!table)
            return E_OUTOFMEMORY;
        // On success the count goes from 1 to 2, and the Release leaves the caller's single
        // reference. With an unsupported riid it drops from 1 to 0 and the table deletes itself.
        const HRESULT hr = table->QueryInterface(riid, object);
        table->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

LanguageTableFactory g_factory;

std::string ClsidKeyPath() {
    const GUID& g = CLSID_LanguageTable;
    char text[64];
    // The result is 44 characters, 6 for the prefix and 38 for the braced GUID, so it fits the
    // buffer.
    std::snprintf(text, sizeof text, "CLSID\\{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                  g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// A null name sets the key's default value. The size includes the terminator, as REG_SZ requires:
// "Apartment" is stored as 10 bytes.
HRESULT SetStringValue(HKEY key, const char* name, const std::string& value) {
    const LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1));
    return HRESULT_FROM_WIN32(rc);
}

// A key that is already absent counts as success, so unregistering twice does not fail.
HRESULT DeleteKeyIfPresent(const std::string& path) {
    const LONG rc = RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(rc);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_LanguageTable)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

// Machine-wide, under HKEY_CLASSES_ROOT, as the recorder's own component is registered.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    try {
        char path[MAX_PATH * 4];
        const DWORD length = GetModuleFileNameA(g_module, path, sizeof path);
        // A path that does not fit is cut and the buffer size returned, so a length equal to it is
        // refused too.
        if (length == 0 || length >= sizeof path)
            return SELFREG_E_CLASS;
        HKEY clsid = nullptr;
        LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, ClsidKeyPath().c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &clsid, nullptr);
        if (rc != ERROR_SUCCESS)
            return SELFREG_E_CLASS;
        HRESULT hr = SetStringValue(clsid, nullptr, "ZRV language table (stand-in)");
        HKEY server = nullptr;
        rc = RegCreateKeyExA(clsid, "InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &server, nullptr);
        RegCloseKey(clsid);
        if (rc != ERROR_SUCCESS)
            return SELFREG_E_CLASS;
        // The first failure stays in hr and skips the later values, while the key is still closed
        // below.
        if (SUCCEEDED(hr))
            hr = SetStringValue(server, nullptr, std::string(path, length));
        if (SUCCEEDED(hr))
            hr = SetStringValue(server, "ThreadingModel", "Apartment");
        RegCloseKey(server);
        return SUCCEEDED(hr) ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    try {
        const std::string clsid = ClsidKeyPath();
        // The subkey goes first because RegDeleteKeyA refuses a key that still has subkeys.
        const HRESULT hr = DeleteKeyIfPresent(clsid + "\\InprocServer32");
        if (FAILED(hr))
            return SELFREG_E_CLASS;
        return SUCCEEDED(DeleteKeyIfPresent(clsid)) ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

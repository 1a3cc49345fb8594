// Test helpers for the stand-in string-table server: registration of zrvlang.dll (in the build tree
// below the test programs) that puts the class's previous registration back afterwards, COM for a
// test, and language files in the temporary directory.
#pragma once

#include <windows.h>

#include <string>

#include "app/language_table_win.h"

namespace language_server {

// The program's own directory with a trailing backslash.
inline std::string ProgramDirectory() {
    char path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir(path, n < sizeof path ? n : 0);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

inline std::string ServerPath() {
    return ProgramDirectory() + "testing\\language_server\\zrvlang.dll";
}

inline std::string ClassKeyPath() {
    wchar_t wide[64];
    StringFromGUID2(CLSID_LanguageTable, wide, 64);
    char text[64];
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return std::string("CLSID\\") + text;
}

// A REG_SZ value below HKEY_CLASSES_ROOT; false when the key or value does not exist.
inline bool ReadClassesString(const std::string& path, const char* name, std::string& value) {
    char data[2048];
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (RegGetValueA(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, &type, data, &size) !=
        ERROR_SUCCESS)
        return false;
    value.assign(data, size > 0 ? size - 1 : 0);
    return true;
}

// Machine-wide COM registration is what CoCreateInstance reads under Wine, so a test registers the
// DLL for real and restores whatever was registered before (a prefix may hold the demo's server).
class Registration {
public:
    Registration() : module_(LoadLibraryA(ServerPath().c_str())) {
        hadServer_ = ReadClassesString(ServerKey(), nullptr, oldServer_);
        hadModel_ = ReadClassesString(ServerKey(), "ThreadingModel", oldModel_);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() {
        if (hadServer_) {
            HKEY key = nullptr;
            if (RegCreateKeyExA(HKEY_CLASSES_ROOT, ServerKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                &key, nullptr) == ERROR_SUCCESS) {
                SetString(key, nullptr, oldServer_);
                if (hadModel_)
                    SetString(key, "ThreadingModel", oldModel_);
                RegCloseKey(key);
            }
        } else {
            Unregister();
        }
        if (module_)
            FreeLibrary(module_);
    }

    bool Loaded() const { return module_ != nullptr; }
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }

    static std::string ServerKey() { return ClassKeyPath() + "\\InprocServer32"; }

private:
    HRESULT Call(const char* name) {
        if (!module_)
            return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
        auto fn = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(GetProcAddress(module_, name)));
        return fn ? fn() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    }
    static void SetString(HKEY key, const char* name, const std::string& value) {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    }

    HMODULE module_;
    bool hadServer_ = false;
    bool hadModel_ = false;
    std::string oldServer_;
    std::string oldModel_;
};

// A language file with the given bytes in the temporary directory, deleted with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        char dir[MAX_PATH];
        char name[MAX_PATH];
        GetTempPathA(sizeof dir, dir);
        GetTempFileNameA(dir, "zlt", 0, name);
        path_ = name;
        HANDLE file =
            CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { DeleteFileA(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// COM on the calling thread for the life of the object, as the application initialises it.
class ComApartment {
public:
    ComApartment() : hr_(CoInitialize(nullptr)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(hr_))
            CoUninitialize();
    }
    HRESULT Result() const { return hr_; }

private:
    HRESULT hr_;
};

}  // namespace language_server

// The recorder's string-table component as the wizard sees it: its identifiers and its interface.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>

// {1FB18C41-3B01-4BAE-9565-7F4F4AA3A7D5}
inline constexpr CLSID CLSID_LanguageTable = {
    0x1FB18C41, 0x3B01, 0x4BAE, {0x95, 0x65, 0x7F, 0x4F, 0x4A, 0xA3, 0xA7, 0xD5}};
// {795AD007-CDFD-451D-B8BD-D4720DB3C7AF}
inline constexpr IID IID_ILanguageTable = {
    0x795AD007, 0xCDFD, 0x451D, {0xB8, 0xBD, 0xD4, 0x72, 0x0D, 0xB3, 0xC7, 0xAF}};

// Size of the caller's buffer that Lookup writes into; the text is at most one byte less.
constexpr std::size_t kLanguageTextBufferSize = 1024;

// The component is built by another compiler: only the order of the operations after IUnknown's and
// the stdcall convention (STDMETHODCALLTYPE) fix the binary interface.
struct ILanguageTable : public IUnknown {
    // Loads the language file; path is zero-terminated, in the system code page.
    virtual HRESULT STDMETHODCALLTYPE Load(const char* path) = 0;
    // Writes the key's text, zero-terminated, into a caller's buffer of kLanguageTextBufferSize bytes
    // (no size is passed). A negative result means the key has no text; the buffer is then not read.
    virtual HRESULT STDMETHODCALLTYPE Lookup(const char* key, char* text) = 0;
};

/*
 * Every method tests the held pointer first, so the object also works empty: Load then fails and
 * Translate returns its key.
 */
#include "app/com_translator_win.h"

#include <cstring>

ComTranslator::~ComTranslator() {
    Release();
}

HRESULT ComTranslator::Create() {
    Release();
    ILanguageTable* table = nullptr;
    const HRESULT hr = CoCreateInstance(CLSID_LanguageTable, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_ILanguageTable, reinterpret_cast<void**>(&table));
    if (FAILED(hr))
        return hr;
    table_ = table;
    // A success code with a null pointer becomes a failure, so success always means a component is
    // held.
    return table_ ? hr : E_NOINTERFACE;
}

HRESULT ComTranslator::Load(const std::string& path) {
    if (!table_)
        return E_POINTER;
    return table_->Load(path.c_str());
}

void ComTranslator::Release() {
    if (!table_)
        return;
    table_->Release();
    // Cleared so that the destructor or a second call does not release the same reference twice.
    table_ = nullptr;
}

std::string ComTranslator::Translate(const std::string& key) const {
    if (!table_)
        return key;
    char text[kLanguageTextBufferSize] = {};
    if (FAILED(table_->Lookup(key.c_str(), text)))
        return key;
    // A component that leaves no terminator in the buffer must not make us read past it.
    return std::string(text, strnlen(text, sizeof text - 1));
}

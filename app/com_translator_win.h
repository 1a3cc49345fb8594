// Translate through the recorder's string-table component; without one, every key is its own text.
#pragma once

#include <string>

#include "app/language_table_win.h"
#include "base/translator.h"

// Holds at most one reference to the component. The owner keeps COM's order: CoInitialize, Create,
// Load, ... , Release, CoUninitialize; this class never initialises COM itself.
class ComTranslator : public Translator {
public:
    ComTranslator() = default;
    // Takes over one reference to a component made elsewhere (may be null).
    explicit ComTranslator(ILanguageTable* table) : table_(table) {}
    ComTranslator(const ComTranslator&) = delete;
    ComTranslator& operator=(const ComTranslator&) = delete;
    // Releases a component still held; an owner that uninitialises COM must call Release before.
    ~ComTranslator() override;

    // CoCreateInstance of the in-process component; a component held before is released first. On
    // failure no component is held and the result says why (REGDB_E_CLASSNOTREG when not registered).
    HRESULT Create();
    // Has the component load its language file; E_POINTER when no component is held.
    HRESULT Load(const std::string& path);
    // Gives the component back; from then on every key is its own text.
    void Release();
    bool HasComponent() const { return table_ != nullptr; }

    // The component's text for key, or key itself when it has none or there is no component.
    std::string Translate(const std::string& key) const override;

private:
    ILanguageTable* table_ = nullptr;
};

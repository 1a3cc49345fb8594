// The words of the margins dialog and of what the user is told about the margins.
#pragma once

#include <string>

#include "base/translator.h"

struct MarginsDialogTexts {
    std::string caption;
    std::string before;  // the label of the minutes before the start
    std::string after;   // the label of the minutes after the end
    std::string note;    // what the margins do
    std::string cancel;
    std::string refused;  // a field that is no number of minutes from 0 to 60
    std::string notKept;  // the margins file could not be written
};

MarginsDialogTexts MarginsDialogTextsOf(const Translator& t);

// The pages' button.
std::string MarginsButtonText(const Translator& t);

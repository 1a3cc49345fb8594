#include "schedule/margins_texts.h"

MarginsDialogTexts MarginsDialogTextsOf(const Translator& t) {
    MarginsDialogTexts texts;
    texts.caption = t.Translate("Recording Margins");
    texts.before = t.Translate("Minutes before the start:");
    texts.after = t.Translate("Minutes after the end:");
    texts.note = t.Translate(
        "Each recording starts this many minutes before the guide's start and ends this many after its "
        "end. If the recorder adds margins of its own, set these to 0.");
    texts.cancel = t.Translate("Cancel");
    texts.refused = t.Translate("Enter a whole number of minutes from 0 to 60.");
    texts.notKept = t.Translate("The margins could not be saved: they are used for this run only.");
    return texts;
}

std::string MarginsButtonText(const Translator& t) {
    return t.Translate("Margins...");
}

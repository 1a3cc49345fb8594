#include "schedule/date_picture.h"

std::string CompactDatePicture(bool withYear) {
    return withYear ? "ddd d MMM yyyy" : "ddd d MMM";
}

bool DatePictureShowsWeekday(const std::string& picture, const AnsiCodePage& codePage) {
    // Quoted text is literal ('' inside it is a quote, which toggling twice handles), and a 'd'
    // may be the second byte of a double-byte character.
    bool quoted = false;
    int run = 0;
    for (std::size_t i = 0; i < picture.size();) {
        const std::size_t size = codePage.CharSize(picture, i);
        const char c = picture[i];
        if (size == 1 && c == '\'') {
            quoted = !quoted;
            run = 0;
        } else if (size == 1 && !quoted && c == 'd') {
            if (++run == 3)
                return true;
        } else {
            run = 0;
        }
        i += size;
    }
    return false;
}

std::string LocaleDatePicture(const std::string& localePicture, const AnsiCodePage& codePage) {
    if (DatePictureShowsWeekday(localePicture, codePage))
        return localePicture;
    return localePicture + " (ddd)";
}

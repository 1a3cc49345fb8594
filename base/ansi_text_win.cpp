#include "base/ansi_text_win.h"

#include <windows.h>

AnsiCodePage AnsiCodePageOfSystem() {
    AnsiCodePage codePage;
    CPINFO info{};
    if (!::GetCPInfo(CP_ACP, &info))
        return codePage;
    // Pairs of first and last lead byte, ended by a pair of zeros.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
        codePage.AddLeadRange(info.LeadByte[i], info.LeadByte[i + 1]);
    return codePage;
}

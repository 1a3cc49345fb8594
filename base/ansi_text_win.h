// The system's ANSI code page as Windows reports it.
#pragma once

#include "base/ansi_text.h"

// The lead bytes of CP_ACP (GetCPInfo); single-byte when the system does not say.
AnsiCodePage AnsiCodePageOfSystem();

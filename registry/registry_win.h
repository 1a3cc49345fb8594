// The real registry behind our registry API: advapi32's 8-bit functions, Key being the HKEY.
#pragma once

#include "registry/registry_api.h"

namespace reg {

RegistryApi& Win32Registry();

}  // namespace reg

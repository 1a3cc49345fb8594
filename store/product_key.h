// The recorder's registry keys that the wizard uses: its product key, below HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE, and the job list below the product key. The company and product names are
// written here only.
#pragma once

#define ZRV_PRODUCT_KEY_PATH "Software\\Halvane\\Zorvix II"
inline constexpr char kProductKeyPath[] = ZRV_PRODUCT_KEY_PATH;
inline constexpr char kScheduleJobListPath[] = ZRV_PRODUCT_KEY_PATH "\\ScheduleJobList";
#undef ZRV_PRODUCT_KEY_PATH

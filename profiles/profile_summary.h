// What the profile page shows of one profile: the nine summary lines and the description text.
#pragma once

#include <string>
#include <vector>

#include "base/translator.h"
#include "profiles/profile_file.h"

// Each line is the translated label immediately followed by the value text.
std::vector<std::string> ProfileSummaryLines(const ProfileRecord& profile, const Translator& translator);

// The description before the platform's message formatter: translated unless the class is exactly
// "User Define", with every backslash-n pair turned into a line feed.
std::string ProfileDescriptionText(const ProfileRecord& profile, const Translator& translator);

// The text with each percent sign followed by a digit escaped as "%%" and the digit, so that the
// system's message formatter shows it as written and never reads an argument; %0, which would end
// the output there, is shown as written too. The formatter's escapes (%n, %r, %t, %%, ...) are left
// for it to apply.
std::string EscapeMessageInserts(const std::string& text);

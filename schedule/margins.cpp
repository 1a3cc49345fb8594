#include "schedule/margins.h"

#include "base/keyed_line.h"
#include "guide/guide_date.h"
#include "store/schedule_fields.h"

namespace {

constexpr std::string_view kHeader = "zrvxipg margins 1";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBeforeKey = "before: ";
constexpr std::string_view kAfterKey = "after: ";
constexpr int kMinutesPerDay = schedule_fields::kHourCount * schedule_fields::kMinuteCount;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only; leading zeros are skipped before the length is bounded, so no value can overflow.
std::optional<int> MinutesOfDigits(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
    }
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    if (value > kMaxMarginMinutes)
        return std::nullopt;
    return value;
}

// The value of the line "<key>N" CR LF at the front of rest, which it then leaves behind.
std::optional<int> TakeLine(std::string_view& rest, std::string_view key) {
    if (rest.substr(0, key.size()) != key)
        return std::nullopt;
    const std::size_t end = rest.find(kLineEnd, key.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> value = MinutesOfDigits(rest.substr(key.size(), end - key.size()));
    rest.remove_prefix(end + kLineEnd.size());
    return value;
}

bool HasTime(int hour, int minute) {
    return hour >= 0 && hour < schedule_fields::kHourCount && minute >= 0 &&
           minute < schedule_fields::kMinuteCount;
}

// Moves the program's day back by one, when the day it moves to is known: from the guide's date, or
// by the day list from the 2nd on. The 1st without the guide's date is not moved: the previous
// month's last day depends on the month, and a monthly job on the 31st would miss the months without one.
bool MoveDayBack(EntrySelections& program) {
    if (program.guideDate) {
        const GuideDate before = DayBefore(*program.guideDate);
        const std::optional<GuideDate> real = RealGuideDate(before.year, before.month, before.day);
        if (!real)
            return false;
        program.guideDate = real;
        if (program.day >= 0)
            program.day = schedule_fields::DayIndexOfDayOfMonth(real->day);
        return true;
    }
    if (program.day < 1 || program.day >= schedule_fields::kDayCount)
        return false;
    --program.day;
    return true;
}

}  // namespace

bool MarginsInRange(const Margins& margins) {
    return margins.before >= 0 && margins.before <= kMaxMarginMinutes && margins.after >= 0 &&
           margins.after <= kMaxMarginMinutes;
}

std::string MarginsText(const Margins& margins) {
    std::string text(kHeader);
    text += kLineEnd;
    text += kBeforeKey;
    text += std::to_string(margins.before);
    text += kLineEnd;
    text += kAfterKey;
    text += std::to_string(margins.after);
    text += kLineEnd;
    return text;
}

Margins ReadMargins(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader)
        return {};
    std::string_view rest = text.substr(kHeader.size());
    if (rest.substr(0, kLineEnd.size()) != kLineEnd)
        return {};
    rest.remove_prefix(kLineEnd.size());
    const std::optional<int> before = TakeLine(rest, kBeforeKey);
    const std::optional<int> after = TakeLine(rest, kAfterKey);
    if (!before || !after || !rest.empty())
        return {};
    const Margins margins{*before, *after};
    // Only the one way of writing each number counts ("05" is not the wizard's).
    return MarginsText(margins) == text ? margins : Margins{};
}

std::optional<int> ParseMarginMinutes(std::string_view typed) {
    return MinutesOfDigits(TrimBlanks(typed));
}

EntrySelections WithMargins(const EntrySelections& guide, const Margins& margins) {
    EntrySelections program = guide;
    if (!MarginsInRange(margins))
        return program;
    if (HasTime(program.startHour, program.startMinute)) {
        int start = program.startHour * schedule_fields::kMinuteCount + program.startMinute - margins.before;
        if (start < 0)
            start = MoveDayBack(program) ? start + kMinutesPerDay : 0;
        program.startHour = start / schedule_fields::kMinuteCount;
        program.startMinute = start % schedule_fields::kMinuteCount;
    }
    if (HasTime(program.endHour, program.endMinute)) {
        const int end =
            (program.endHour * schedule_fields::kMinuteCount + program.endMinute + margins.after) %
            kMinutesPerDay;
        program.endHour = end / schedule_fields::kMinuteCount;
        program.endMinute = end % schedule_fields::kMinuteCount;
    }
    return program;
}

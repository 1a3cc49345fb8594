#include "profiles/profile_file.h"

#include <cstdlib>

#include "base/ansi_text.h"
#include "base/text_lines.h"

const char kUserDefineClass[] = "User Define";

namespace {

// How a field's line is read. Text lines are searched for their tag; the others are value lines,
// read with spaces removed and the tag at the start, like sscanf with "<Tag>=%d", "%f" or "%s".
enum class Scan { Text, Int, Float, Word };

struct FieldSpec {
    const char* tag;
    Scan scan;
    std::string ProfileRecord::*text;
    std::int32_t ProfileRecord::*number;
    float ProfileRecord::*real;
};

constexpr FieldSpec Text(const char* tag, std::string ProfileRecord::*m) {
    return {tag, Scan::Text, m, nullptr, nullptr};
}
constexpr FieldSpec Int(const char* tag, std::int32_t ProfileRecord::*m) {
    return {tag, Scan::Int, nullptr, m, nullptr};
}

const FieldSpec kFields[] = {
    Text("<Class>=", &ProfileRecord::Class),
    Text("<Name>=", &ProfileRecord::Name),
    Text("<Description>=", &ProfileRecord::Description),
    Int("<OutputType>=", &ProfileRecord::OutputType),
    Int("<VBitRate>=", &ProfileRecord::VBitRate),
    Int("<VQualityLevel>=", &ProfileRecord::VQualityLevel),
    Int("<VPictureSize>=", &ProfileRecord::VPictureSize),
    {"<VPictureRate>=", Scan::Float, nullptr, nullptr, &ProfileRecord::VPictureRate},
    Int("<VBPicture>=", &ProfileRecord::VBPicture),
    Int("<VPPicture>=", &ProfileRecord::VPPicture),
    {"<VPicturePattern>=", Scan::Word, &ProfileRecord::VPicturePattern, nullptr, nullptr},
    Int("<VPreProcessing>=", &ProfileRecord::VPreProcessing),
    Int("<VResize>=", &ProfileRecord::VResize),
    Int("<ALayer>=", &ProfileRecord::ALayer),
    Int("<AMode>=", &ProfileRecord::AMode),
    Int("<ABitRate>=", &ProfileRecord::ABitRate),
    Int("<SpeedQualityIndicator>=", &ProfileRecord::SpeedQualityIndicator),
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Spaces are gone before a value is scanned, so tabs are the only blanks left to skip.
std::size_t SkipTabs(std::string_view s, std::size_t i) {
    while (i < s.size() && s[i] == '\t')
        ++i;
    return i;
}

// "%d": the digits accumulate in 32 bits and wrap, as in the recorder's C run-time, so no run of
// digits can overflow a signed type.
bool ScanInt(std::string_view s, std::int32_t& value) {
    std::size_t i = SkipTabs(s, 0);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    std::uint32_t u = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i)
        u = u * 10u + static_cast<std::uint32_t>(s[i] - '0');
    if (negative)
        u = 0u - u;
    value = static_cast<std::int32_t>(u);
    return true;
}

// "%f": sign, digits with an optional decimal point (at least one digit), optional exponent. Only
// this decimal form is handed to strtof, so "inf", "nan" and hex floats never match.
bool ScanFloat(std::string_view s, float& value) {
    std::size_t i = SkipTabs(s, 0);
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && IsDigit(s[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    const std::string number(s.substr(start, i - start));
    value = std::strtof(number.c_str(), nullptr);  // out of range: +-HUGE_VALF or a tiny value
    return true;
}

// "%s": one word, at least one character, ended by a tab or the end of the line. A tab is never the
// second byte of a character; a lead byte alone before it is left out.
bool ScanWord(std::string_view s, std::string& value) {
    const std::size_t start = SkipTabs(s, 0);
    std::size_t end = start;
    while (end < s.size() && s[end] != '\t')
        ++end;
    const std::string_view word = SystemCodePage().Cut(s.substr(start, end - start), end - start);
    if (word.empty())
        return false;
    value.assign(word);
    return true;
}

bool ReadField(const FieldSpec& f, const std::string& line, ProfileRecord& r) {
    const std::string_view tag(f.tag);
    if (f.scan == Scan::Text) {
        const std::size_t at = line.find(tag);
        if (at == std::string::npos)
            return false;
        r.*f.text = line.substr(at + tag.size());
        return true;
    }
    std::string packed;
    packed.reserve(line.size());
    for (char c : line) {
        if (c != ' ')
            packed.push_back(c);
    }
    if (packed.compare(0, tag.size(), tag) != 0)
        return false;
    const std::string_view rest = std::string_view(packed).substr(tag.size());
    switch (f.scan) {
        case Scan::Int:
            return ScanInt(rest, r.*f.number);
        case Scan::Float:
            return ScanFloat(rest, r.*f.real);
        case Scan::Word:
            return ScanWord(rest, r.*f.text);
        case Scan::Text:
            break;
    }
    return false;
}

}  // namespace

std::vector<ProfileRecord> ParseProfileFile(std::string_view bytes, ProfileFileKind kind) {
    std::vector<ProfileRecord> records;
    TextLineReader reader(bytes);
    std::string line;
    while (reader.Next(line)) {
        if (line != "&")
            continue;
        ProfileRecord record;
        bool complete = true;
        for (const FieldSpec& field : kFields) {
            // A line that fails is consumed here, so an "&" in a record never starts a new one.
            if (!reader.Next(line) || !ReadField(field, line, record)) {
                complete = false;
                break;
            }
            if (&field == &kFields[0] && kind == ProfileFileKind::UserDefined &&
                record.Class != kUserDefineClass) {
                complete = false;
                break;
            }
        }
        if (complete)
            records.push_back(std::move(record));
    }
    return records;
}

/*
 * Splits a list export at its boundary lines and reads the pieces as entries.
 * SplitMultiProgramFile takes the title and boundary from the header, then walks the physical
 * lines and collects parts as views into the caller's text, so that text must outlive them.
 * ReadMultiProgramFile turns the parts into programs in the same order and passes on the count of
 * those left out.
 */
#include "guide/multi_program_file.h"

#include "base/ascii_case.h"
#include "base/content_type.h"
#include "guide/guide_entry.h"
#include "guide/keyed_header.h"

namespace {

constexpr std::string_view kMultiTypes[] = {"application/x-multi-tv-program-info",
                                            "application/x-multi-tv-program-digital-info"};

// A physical line of the text, without its line end, and where the next one starts.
struct Line {
    std::string_view text;
    std::size_t next = 0;
};

// For "ab\r\ncd" at 0 the text is "ab" and next is 4. A last line without a line feed sets next to
// the text's size, which ends the loops that step by it.
Line LineAt(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    Line line;
    line.text = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    line.next = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.text.empty() && line.text.back() == '\r')
        line.text.remove_suffix(1);
    return line;
}

bool OnlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

enum class LineKind { Other, Boundary, Closing };

// The boundary is whole characters, so blanks after it are characters of their own.
LineKind KindOf(std::string_view line, std::string_view boundary) {
    // With the boundary "XX", the line "XX " is a boundary and "XX--" the closing line, while
    // "XXY" and "XX--Y" are ordinary text.
    if (line.substr(0, boundary.size()) != boundary)
        return LineKind::Other;
    const std::string_view rest = line.substr(boundary.size());
    if (OnlyBlanks(rest))
        return LineKind::Boundary;
    return rest.substr(0, 2) == "--" && OnlyBlanks(rest.substr(2)) ? LineKind::Closing : LineKind::Other;
}

// The boundary key's value, else the Content-type line's boundary parameter.
std::string Boundary(std::string_view text, const std::optional<std::string>& key) {
    // A boundary key with an empty value still wins over the Content-type parameter, and the file
    // then yields no parts.
    if (key)
        return *key;
    const std::optional<ContentType> type = ParseContentTypeLine(FirstLineOf(text));
    return type && type->boundary ? std::string(*type->boundary) : std::string();
}

// The part's text from its first line that is not empty; empty when it has none.
std::string_view WithoutLeadingEmptyLines(std::string_view part) {
    std::size_t pos = 0;
    while (pos < part.size()) {
        const Line line = LineAt(part, pos);
        // A line of blanks is not empty here, so it starts the part.
        if (!line.text.empty())
            return part.substr(pos);
        pos = line.next;
    }
    return {};
}

}  // namespace

bool IsMultiProgramFile(std::string_view text) {
    const std::optional<ContentType> type = ParseContentTypeLine(FirstLineOf(text));
    if (!type)
        return false;
    for (const std::string_view multi : kMultiTypes) {
        if (EqualsIgnoringAsciiCase(type->mediaType, multi))
            return true;
    }
    return false;
}

MultiProgramParts SplitMultiProgramFile(std::string_view text, bool cutShort) {
    MultiProgramParts result;
    const auto header = ReadKeyedHeader(text, {"boundary", "multi-program-title"});
    result.title = header[1].value_or(std::string());
    const std::string boundary = Boundary(text, header[0]);
    // Without a boundary every empty line would be one.
    if (boundary.empty())
        return result;

    // Empty lines are stripped before counting, so a part with nothing in it neither uses up one
    // of the kMaxListedPrograms places nor adds to leftOut.
    auto take = [&result](std::string_view part) {
        part = WithoutLeadingEmptyLines(part);
        if (part.empty())
            return;
        if (result.parts.size() < kMaxListedPrograms)
            result.parts.push_back(part);
        else
            ++result.leftOut;
    };
    std::optional<std::size_t> partStart;    // none before the first boundary line
    std::size_t pos = LineAt(text, 0).next;  // line 1 is the Content-type line
    while (pos < text.size()) {
        const Line line = LineAt(text, pos);
        const LineKind kind = KindOf(line.text, boundary);
        if (kind != LineKind::Other) {
            // The first boundary line has no part before it, so the header is not taken as one.
            // Later ones end the part at pos, the start of the boundary line itself.
            if (partStart)
                take(text.substr(*partStart, pos - *partStart));
            // Returning here skips the handling of an unended last part below, so cutShort has no
            // effect once the closing line was found.
            if (kind == LineKind::Closing)
                return result;
            partStart = line.next;
        }
        pos = line.next;
    }
    if (!partStart)
        return result;
    const std::string_view last = WithoutLeadingEmptyLines(text.substr(*partStart));
    // The read limit may have cut this part in the middle, so it is counted instead of being shown
    // incomplete. Empty lines alone are not counted.
    if (cutShort && !last.empty())
        ++result.leftOut;
    else
        take(last);
    return result;
}

MultiProgramList ReadMultiProgramFile(std::string_view text, std::optional<std::string_view> channelMap,
                                      std::optional<std::string_view> ownMap, bool cutShort) {
    const MultiProgramParts parts = SplitMultiProgramFile(text, cutShort);
    MultiProgramList list;
    list.title = parts.title;
    list.leftOut = parts.leftOut;
    list.programs.reserve(parts.parts.size());
    for (const std::string_view part : parts.parts)
        list.programs.push_back(ReadSingleEntry(part, channelMap, ownMap));
    return list;
}

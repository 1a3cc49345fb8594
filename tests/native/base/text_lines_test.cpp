/*
 * Checks how TextLineReader splits bytes into lines: at LF or CR LF, and also after 1024 bytes
 * when no line end came sooner. Lines collects what Next gives until it returns false, so the
 * expected lists also fix when reading stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_lines.h"
#include "support/code_pages.h"

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    TextLineReader reader(bytes);
    std::vector<std::string> out;
    std::string line;
    while (reader.Next(line)) out.push_back(line);
    return out;
}

using V = std::vector<std::string>;

TEST(TextLineReader, SplitsLikeTheRecordersReader) {
    const std::string k1024(1024, 'a');
    const std::string k1023(1023, 'b');
    struct Case {
        const char* what;
        std::string bytes;
        V lines;
    } cases[] = {
        {"empty file", "", V{}},
        {"LF and CR LF", "one\ntwo\r\nthree", V{"one", "two", "three"}},
        {"final line end adds no line", "one\n", V{"one"}},
        {"empty lines count", "\n\r\n\n", V{"", "", ""}},
        {"lone CR stays in the line", "a\rb\n", V{"a\rb"}},
        {"1024 characters then LF give an empty line", k1024 + "\nx", V{k1024, "", "x"}},
        {"1023 characters and CR LF are one line", k1023 + "\r\nx", V{k1023, "x"}},
        {"1025 characters become two lines", k1024 + "z\n", V{k1024, "z"}},
        {"1024 characters at the end add nothing", k1024, V{k1024}},
        {"NUL ends the piece's text", std::string("ab\0cd\nef", 8), V{"ab", "ef"}},
    };
    // 1024 characters fill a piece before the LF is reached, so the LF then ends a line of its
    // own, an empty one; after 1023 characters the CR LF still belongs to the same line. A NUL
    // hides the rest of its line: "cd" is lost, but "ef" is read.
    for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.what;
}

// Code page 932: a piece never ends in the first byte of a character, and a line never in a lead byte
// alone.
TEST(TextLineReader, KeepsDoubleByteCharactersWhole) {
    // TextLineReader is given no code page, so the system one is set for as long as the cases run.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string hyo = "\x95\x5C";
    const std::string a1022(1022, 'a'), a1023(1023, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        V lines;
    } cases[] = {
        {"a character across the piece's end starts the next piece", a1023 + hyo + "b\n", V{a1023, hyo + "b"}},
        {"one that ends the piece stays in it", a1022 + hyo + "\nb", V{a1022 + hyo, "", "b"}},
        {"a second byte in the lead range is no lead byte", "\x95\x95\x95\x5C\n", V{"\x95\x95\x95\x5C"}},
        {"a lead byte alone before the line end is left out", "ab\x95\r\ncd\x95\nef\x95", V{"ab", "cd", "ef"}},
        {"and before a NUL", std::string("ab\x95\0x\n", 6), V{"ab"}},
    };
    // 1023 a's leave one byte, too little for 95 5C, so the piece stops there; 1022 leave two, the
    // pair fills the piece to 1024 and the LF gives an empty line.
    for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.what;
}

}  // namespace

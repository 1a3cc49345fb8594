#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_lines.h"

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
    for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.what;
}

}  // namespace

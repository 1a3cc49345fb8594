// Finishing an interrupted re-order from its copy when the list may have been changed since, and
// the copy's record of what the keys held before.
#include "store/reorder_finish.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using reorder::Slots;

RawValue V(char c) {
    return RawValue{reg::kTypeBinary, {static_cast<std::uint8_t>(c)}};
}

// One character a key: '-' no key, '.' a key without a value, a letter a key with that value.
JobKeyStates Keys(const std::string& text) {
    JobKeyStates keys;
    for (char c : text)
        keys.push_back(c == '-'   ? JobKeyState{}
                       : c == '.' ? JobKeyState{true, std::nullopt}
                                  : JobKeyState{true, V(c)});
    return keys;
}

Slots List(const std::string& text) {
    Slots slots;
    for (const JobKeyState& key : Keys(text))
        slots.push_back(key.value);
    return slots;
}

TEST(ReorderFinish, KeepsWhatSomeoneElseChangedAndFinishesTheRest) {
    struct Case {
        const char* what;
        const char* target;
        const char* before;
        bool started;
        const char* now;
        const char* finish;  // "!" leaves the list as it is
    };
    // Thirty jobs, and the same listed the other way round before the run; '#' is a job that the
    // other program wrote where the run had not yet overwritten.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    const std::string fullBefore(full.rbegin(), full.rend());
    const std::string fullNow = "#" + fullBefore.substr(1);
    const Case cases[] = {
        {"nothing done yet", "CBA", "ABCD-", false, "ABCD-", "CBA"},
        {"half overwritten", "CBA", "ABCD-", true, "CBCD-", "CBA"},
        {"surplus half deleted", "CBA", "ABCD-", true, "CBA--", "CBA"},
        {"a key without a value moves too", "CA.", "A.C-", true, "CAC-", "CA."},
        {"added before the run began", "CBA", "ABCD-", false, "ABCDE", "!"},
        {"removed before the run began", "CBA", "ABCD-", false, "ACD--", "!"},
        {"last one removed before the run began", "CBA", "ABCD-", false, "ABC--", "!"},
        {"changed before the run began", "CBA", "ABCD-", false, "ABXD-", "!"},
        {"added behind the surplus while overwriting", "CBA", "ABCD-", true, "CBCDE", "CBAE"},
        {"added where the surplus was deleted", "CBA", "ABCD-", true, "CBAE-", "CBAE"},
        {"changed within the list while overwriting", "CBA", "ABCD-", true, "CXCD-", "CBAX"},
        {"removed and moved up while overwriting", "CBA", "ABCD-", true, "CCD--", "CBA"},
        {"added twice, or moved up and killed", "CBA", "ABCD-", true, "CBAEE", "CBAE"},
        {"a copy that kept no before is applied", "CBA", "", false, "XYZW-", "CBA"},
        {"keys beyond the before count as unchanged", "CB", "AB", false, "ABX", "CB"},
        {"a full list takes no job behind it", full.c_str(), fullBefore.c_str(), true, fullNow.c_str(),
         full.c_str()},
    };
    for (const Case& c : cases) {
        const std::optional<Slots> finish =
            reorder::SlotsToFinish(List(c.target), Keys(c.before), c.started, Keys(c.now));
        if (std::string(c.finish) == "!") {
            EXPECT_FALSE(finish) << c.what;
        } else {
            ASSERT_TRUE(finish) << c.what;
            EXPECT_EQ(*finish, List(c.finish)) << c.what;
        }
    }
}

TEST(ReorderFinish, KeyStatesComeBackAsWrittenAndBrokenOnesAreRefused) {
    JobKeyStates keys = Keys("A.-BC");
    keys[3].value->bytes.assign(4124, 7);
    keys[3].value->type = reg::kTypeString;
    const Slots known = List(".CA");  // A and C are written as their place in these
    JobKeyStates read;
    ASSERT_TRUE(DecodeKeyStates(EncodeKeyStates(keys, known), known, read));
    EXPECT_EQ(read, keys);
    EXPECT_LT(EncodeKeyStates(keys, known).size(), EncodeKeyStates(keys, {}).size());
    ASSERT_TRUE(DecodeKeyStates(EncodeKeyStates(keys, {}), {}, read));
    EXPECT_EQ(read, keys);

    std::vector<std::uint8_t> bytes = EncodeKeyStates(keys, known);
    bytes.pop_back();
    EXPECT_FALSE(DecodeKeyStates(bytes, known, read));
    EXPECT_FALSE(DecodeKeyStates({4}, known, read));
    EXPECT_FALSE(DecodeKeyStates({2, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}, known, read));
    EXPECT_FALSE(DecodeKeyStates({3, 0, 0, 0, 0}, known, read)) << "a known value that is no value";
    EXPECT_FALSE(DecodeKeyStates({3, 3, 0, 0, 0}, known, read)) << "past the known ones";
    EXPECT_EQ(read, keys) << "a refused list leaves the states alone";
}

}  // namespace

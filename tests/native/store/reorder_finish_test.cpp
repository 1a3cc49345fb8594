// Finishing an interrupted re-order from its copy when the list may have been changed since, and
// the copy's record of what the keys held before.
#include "store/reorder_finish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using reorder::Slots;

// A value of the key: an upper-case letter is the default value holding that letter, a lower-case one
// a value named by the letter and holding it.
NamedValue V(char c) {
    const bool record = c >= 'A' && c <= 'Z';
    return NamedValue{record ? "" : std::string(1, c),
                      RawValue{reg::kTypeBinary, {static_cast<std::uint8_t>(c)}}};
}

// One character a key: '-' no key, '.' a key without values, a letter a key with that one value; the
// letters in brackets, as "(At)", are one key with all those values.
JobKeyStates Keys(const std::string& text) {
    JobKeyStates keys;
    bool inKey = false;
    for (char c : text) {
        if (c == ')') {
            inKey = false;
        } else if (inKey) {
            keys.back().values.push_back(V(c));
            SortValues(keys.back().values);
        } else if (c == '-') {
            keys.push_back(JobKeyState{});
        } else {
            keys.push_back(JobKeyState{true, {}});
            inKey = c == '(';
            if (c != '.' && c != '(')
                keys.back().values.push_back(V(c));
        }
    }
    return keys;
}

Slots List(const std::string& text) {
    Slots slots;
    for (const JobKeyState& key : Keys(text))
        slots.push_back(key.values);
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
        {"a named value changed before the run began", "(Bt)A", "A(Bt)", false, "A(Bv)", "!"},
        {"a key half way to its new job is the run's", "(Bt)(Au)", "(Au)(Bt)", true, "(Btu)(Bt)", "(Bt)(Au)"},
        {"a key behind the list half emptied is the run's", "(Bt)", "A(Bt)", true, "(Bt)t", "(Bt)"},
        {"a value that neither held is someone else's", "(Bt)(Au)", "(Au)(Bt)", true, "(Bt)(Av)",
         "(Bt)(Au)(Av)"},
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

TEST(ReorderFinish, CopyContentsComeBackAsWrittenAndBrokenOnesAreRefused) {
    const Slots slots = List("(Ct)(Au).");  // written as their place where the keys held them
    JobKeyStates before = Keys("(Au).-(Ct)(Bst)");
    before[4].values[0].value.bytes.assign(4124, 7);
    before[4].values[0].value.type = reg::kTypeString;
    before[4].values[1].name = "A much longer name";
    SortValues(before[4].values);

    Slots readSlots;
    JobKeyStates readBefore;
    ASSERT_TRUE(DecodeCopyContents(EncodeCopyContents(slots, before), readSlots, readBefore));
    EXPECT_EQ(readSlots, slots);
    EXPECT_EQ(readBefore, before);
    // Written apart, the two would repeat the slots' values and the 8 bytes that begin the contents.
    EXPECT_LT(EncodeCopyContents(slots, before).size(),
              EncodeCopyContents(slots, {}).size() + EncodeCopyContents({}, before).size() - 8);
    ASSERT_TRUE(DecodeCopyContents(EncodeCopyContents({}, {}), readSlots, readBefore));
    EXPECT_EQ(readSlots, Slots{});
    EXPECT_EQ(readBefore, JobKeyStates{});

    ASSERT_TRUE(DecodeCopyContents(EncodeCopyContents(slots, before), readSlots, readBefore));
    std::vector<std::uint8_t> bytes = EncodeCopyContents(slots, before);
    bytes.pop_back();
    // The format word and then the given bytes.
    auto contents = [](std::vector<std::uint8_t> rest) {
        std::vector<std::uint8_t> b = EncodeCopyContents({}, {});
        b.resize(4);
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    const std::vector<std::uint8_t> broken[] = {
        bytes,
        {},
        {2, 0, 0, 0},                                         // no format word: an older copy's mark
        contents({1, 0, 0}),                                  // a count cut short
        EncodeCopyContents(Slots(31), {}),                    // more than 30 slots
        contents({1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}),       // more values than bytes
        contents({1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 'a'}),  // a name past the end
        contents({0, 0, 0, 0, 3}),                            // no such key state
        contents({1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}),    // the values of a slot past the slots
    };
    for (const auto& b : broken) {
        EXPECT_FALSE(DecodeCopyContents(b, readSlots, readBefore)) << ::testing::PrintToString(b);
        EXPECT_EQ(readSlots, slots) << "a refused copy leaves what was read before alone";
        EXPECT_EQ(readBefore, before);
    }
}

}  // namespace

// The behaviour every backend of our registry API must share, written once and instantiated per
// backend: natively on MemoryRegistry, under Wine on the real registry. Include it from exactly
// one source file of a test program and instantiate RegistryContract with a factory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "contract/registry_fixture.h"
#include "registry/key_values.h"
#include "registry/registry_key.h"

namespace reg_contract {

// ---- the registry API -------------------------------------------------------------------------

TEST_P(RegistryContract, PredefinedRootsAreOpenAndMissingKeysAreNotFound) {
    // Both roots have to work as parents without being opened first, so each takes a turn with a
    // path that does not exist under it.
    for (reg::Key root : {reg::kCurrentUser, reg::kLocalMachine}) {
        // 123 is neither kNoKey nor a handle given out, so the check below shows that a failed
        // OpenKey resets its output instead of leaving it alone.
        reg::Key k = 123;
        EXPECT_EQ(api().OpenKey(root, "Software\\Nothing", 0x20019, &k), reg::kFileNotFound);
        EXPECT_EQ(k, reg::kNoKey);
        EXPECT_EQ(api().CloseKey(root), reg::kSuccess);
    }
}

// The fixture hands each test a registry with empty roots, so A and A\B can be there afterwards
// only because one CreateKey call made every level of the path.
TEST_P(RegistryContract, CreateMakesEveryMissingKeyAndReportsDisposition) {
    reg::Disposition d{};
    const reg::Key deep = Create(reg::kCurrentUser, "A\\B\\C", &d);
    EXPECT_NE(deep, reg::kNoKey);
    EXPECT_EQ(d, reg::Disposition::CreatedNew);
    EXPECT_TRUE(Exists(reg::kCurrentUser, "A"));
    EXPECT_TRUE(Exists(reg::kCurrentUser, "A\\B"));
    // The two roots are separate trees: a key made under one must not show under the other.
    EXPECT_FALSE(Exists(reg::kLocalMachine, "A"));

    Create(reg::kCurrentUser, "A\\B\\C", &d);
    EXPECT_EQ(d, reg::Disposition::OpenedExisting);
    // Only the last key on the path decides.
    Create(reg::kCurrentUser, "A\\B\\D", &d);
    EXPECT_EQ(d, reg::Disposition::CreatedNew);
    // Relative to an open key; a null disposition is allowed.
    const reg::Key b = Open(reg::kCurrentUser, "A\\B");
    // The path is resolved from b, so the key appears as A\B\E. With no disposition to fill, the
    // call must still succeed, which the Create helper checks.
    Create(b, "E", nullptr);
    EXPECT_TRUE(Exists(reg::kCurrentUser, "A\\B\\E"));
}

TEST_P(RegistryContract, HandlesAreDistinctAndEachClosesOnce) {
    Create(reg::kCurrentUser, "K");
    reg::Key a = reg::kNoKey, b = reg::kNoKey;
    // The handles come straight from the API and not from the fixture's Open, because Open records
    // them in held_ and TearDown would close them a second time. This test has to close both
    // itself, or TearDown finds a handle left open on backends that count them.
    ASSERT_EQ(api().OpenKey(reg::kCurrentUser, "K", 0x20019, &a), reg::kSuccess);
    ASSERT_EQ(api().OpenKey(reg::kCurrentUser, "K", 0x20019, &b), reg::kSuccess);
    EXPECT_NE(a, reg::kNoKey);
    EXPECT_NE(b, reg::kNoKey);
    EXPECT_NE(a, b);
    EXPECT_EQ(api().CloseKey(a), reg::kSuccess);
    // Nothing is opened between the two closes, so the number cannot have been given out again and
    // the second close has to fail.
    EXPECT_EQ(api().CloseKey(a), reg::kInvalidHandle);
    EXPECT_EQ(api().CloseKey(reg::kNoKey), reg::kInvalidHandle);
    // The other handle is unaffected.
    EXPECT_EQ(api().QueryValue(b, "", nullptr, nullptr, nullptr), reg::kFileNotFound);
    EXPECT_EQ(api().CloseKey(b), reg::kSuccess);
    // On the live handle a missing value gave kFileNotFound; on the closed one the query gives
    // kInvalidHandle. The two results let a caller tell an absent value from a dead handle.
    EXPECT_EQ(api().QueryValue(b, "x", nullptr, nullptr, nullptr), reg::kInvalidHandle);
}

TEST_P(RegistryContract, KeyAndValueNamesIgnoreCase) {
    reg::Disposition d{};
    Create(reg::kCurrentUser, "Software\\Halvane", &d);
    Create(reg::kCurrentUser, "SOFTWARE\\halvane", &d);
    EXPECT_EQ(d, reg::Disposition::OpenedExisting);
    const reg::Key k = Open(reg::kCurrentUser, "software\\HALVANE", 0xF003F);
    // The length is passed because a string built from the literal alone would stop at the NUL:
    // three letters and the terminator make 4 stored bytes.
    PutBytes(k, "WorkDir", reg::kTypeString, std::string("one\0", 4));
    // The other spelling must overwrite the first value, not add a second. The end of the test
    // depends on it: after a single DeleteValue, in a third spelling, no value answers to the name
    // any more.
    PutBytes(k, "WORKDIR", reg::kTypeString, std::string("two\0", 4));
    std::uint32_t type = 0;
    std::string bytes;
    ASSERT_TRUE(Get(reg::kCurrentUser, "Software\\Halvane", "workdir", &type, &bytes));
    EXPECT_EQ(bytes, std::string("two\0", 4));
    EXPECT_EQ(api().DeleteValue(k, "wORKdIR"), reg::kSuccess);
    EXPECT_EQ(api().QueryValue(k, "WorkDir", nullptr, nullptr, nullptr), reg::kFileNotFound);
}

TEST_P(RegistryContract, PathSeparators) {
    Create(reg::kCurrentUser, "P\\Q");
    // A trailing separator and a doubled one are ignored, so both spellings reach P\Q. Only the
    // leading separator below is an error.
    EXPECT_TRUE(Exists(reg::kCurrentUser, "P\\Q\\"));
    EXPECT_TRUE(Exists(reg::kCurrentUser, "P\\\\Q"));
    // P exists, so this status is about the form of the path and not about a failed lookup.
    EXPECT_EQ(OpenStatus(reg::kCurrentUser, "\\P"), reg::kBadPathname);
    reg::Key k = reg::kNoKey;
    // CreateKey refuses the same form, resets the handle and leaves nothing behind: R must not
    // exist afterwards.
    EXPECT_EQ(api().CreateKey(reg::kCurrentUser, "\\R", 0xF003F, &k, nullptr), reg::kBadPathname);
    EXPECT_EQ(k, reg::kNoKey);
    EXPECT_FALSE(Exists(reg::kCurrentUser, "R"));
}

// The 8-bit functions convert a path into a 261-character buffer; CRegistryKey's 511-character
// paths run into this.
TEST_P(RegistryContract, LengthLimitsOfNames) {
    // The 32-bit lane runs Wine's 32-bit half under qemu-user, which answers a writev from a NULL
    // buffer (the last case) with a short count instead of EFAULT; Wine then aborts the process
    // ("partial write"). A fault of the emulation, not of the registry: skipped in that lane only.
    if (sizeof(void*) == 4 && std::getenv("ZRV_I386_EMULATED") != nullptr)
        GTEST_SKIP() << "qemu-user answers a writev from a NULL buffer with a short count";
    // One status serves both calls in the loop, since CreateKey and the OpenKey after it must
    // judge a length alike.
    struct Case {
        std::string path;
        reg::Status status;
    };
    // 256 characters is the longest name a single key may have. With "L\" in front the path has
    // 258 characters, and 259 with one more k, so both stay within the path limit and the second
    // case fails for its name alone.
    const std::string longestName(256, 'k');
    std::string longestPath;
    // Each piece is nine letters and a separator, so 26 rounds give exactly 260 characters, and no
    // single name comes near the 256 limit.
    while (longestPath.size() < 260)
        longestPath += "abcdefghi\\";
    longestPath.resize(260);
    // The 260th character is a separator, which would be ignored at the end of a path; the z makes
    // it part of the last name. 260 characters and a terminator fill the 261-character buffer, and
    // the case with one more z overflows it.
    longestPath.back() = 'z';
    // The kind of failure depends on what is too long: a name of 257 gives kInvalidParameter, a
    // path of 261 made of short names gives kMoreData, and a single name of 40000 gives
    // kInvalidParameter again.
    const Case cases[] = {
        {"L\\" + longestName, reg::kSuccess},
        {"L\\" + longestName + "k", reg::kInvalidParameter},
        {longestPath, reg::kSuccess},
        {longestPath + "z", reg::kMoreData},
        {std::string(40000, 'k'), reg::kInvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        reg::Key k = reg::kNoKey;
        EXPECT_EQ(api().CreateKey(reg::kCurrentUser, c.path, 0xF003F, &k, nullptr), c.status);
        EXPECT_EQ(k != reg::kNoKey, c.status == reg::kSuccess);
        if (k != reg::kNoKey)
            api().CloseKey(k);
        // The refused paths were never created, yet opening them must return the same length error
        // and not kFileNotFound: the limits are checked before the lookup.
        EXPECT_EQ(OpenStatus(reg::kCurrentUser, c.path), c.status);
    }
    const reg::Key k = Create(reg::kCurrentUser, "V");
    // Value names have their own limit, far above that of keys: 16383 characters are stored, 16384
    // are refused.
    PutBytes(k, std::string(16383, 'v').c_str(), reg::kTypeBinary, "x");
    const std::uint8_t byte = 0;
    EXPECT_EQ(api().SetValue(k, std::string(16384, 'v'), reg::kTypeBinary, &byte, 1), reg::kInvalidParameter);
    // A null pointer with a count of 1 has to come back as a status, without a crash.
    EXPECT_EQ(api().SetValue(k, "v", reg::kTypeBinary, nullptr, 1), reg::kNoAccess);
}

TEST_P(RegistryContract, EmptyPathNamesTheKeyItself) {
    const reg::Key parent = Create(reg::kCurrentUser, "Self");
    // The empty path gives a second handle to the same key, not a copy of the first number. Each
    // is closed on its own, and a value written through one is visible through any path to the
    // key.
    const reg::Key again = Open(parent, "", 0xF003F);
    EXPECT_NE(again, parent);
    PutBytes(again, "v", reg::kTypeBinary, "x");
    std::uint32_t type = 0;
    std::string bytes;
    EXPECT_TRUE(Get(reg::kCurrentUser, "Self", "v", &type, &bytes));
    // The real registry reports it as created, although it existed.
    reg::Disposition d{};
    Create(parent, "", &d);
    EXPECT_EQ(d, reg::Disposition::CreatedNew);
    // A root opened with the empty path is the root itself.
    reg::Key root = reg::kNoKey;
    EXPECT_EQ(api().OpenKey(reg::kLocalMachine, "", 0x20019, &root), reg::kSuccess);
    // Unlike the ordinary key above, a root gives no new handle, and closing it still reports
    // success.
    EXPECT_EQ(root, reg::kLocalMachine);
    EXPECT_EQ(api().CloseKey(root), reg::kSuccess);
}

// QueryValue uses size in both directions: room in the buffer on the way in, bytes of the value on
// the way out. That is why size is set again before each call that passes a buffer.
TEST_P(RegistryContract, QueryValueSizesAndBuffers) {
    const reg::Key k = Create(reg::kCurrentUser, "Q");
    PutBytes(k, "bin", reg::kTypeBinary, std::string("\x01\x00\x02\x03", 4));
    PutBytes(k, "", reg::kTypeString, std::string("dir\0", 4));
    PutBytes(k, "empty", reg::kTypeBinary, "");

    std::uint32_t type = 99, size = 0;
    // Size only.
    EXPECT_EQ(api().QueryValue(k, "bin", &type, nullptr, &size), reg::kSuccess);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, reg::kTypeBinary);
    // Exact fit.
    std::uint8_t buf[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    size = 4;
    EXPECT_EQ(api().QueryValue(k, "bin", nullptr, buf, &size), reg::kSuccess);
    EXPECT_EQ(size, 4u);
    // Five bytes are compared although four were read: the fifth must still be the 0xEE filler,
    // which shows that nothing is written past the value.
    EXPECT_EQ(std::memcmp(buf, "\x01\x00\x02\x03\xEE", 5), 0);
    // One byte short: the needed size comes back.
    size = 3;
    type = 99;
    EXPECT_EQ(api().QueryValue(k, "bin", &type, buf, &size), reg::kMoreData);
    // size went in as 3 and comes back as 4, so a caller can enlarge its buffer and ask again. The
    // type is filled in on this failure too.
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, reg::kTypeBinary);
    // The default value has the empty name.
    size = sizeof buf;
    EXPECT_EQ(api().QueryValue(k, "", &type, buf, &size), reg::kSuccess);
    EXPECT_EQ(type, reg::kTypeString);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), std::string("dir\0", 4));
    // A value of no bytes exists.
    size = sizeof buf;
    EXPECT_EQ(api().QueryValue(k, "empty", &type, buf, &size), reg::kSuccess);
    // Success with a size of 0 is what separates an empty value from a missing one, which gives
    // kFileNotFound below.
    EXPECT_EQ(size, 0u);
    // Missing value; a buffer without a size.
    size = sizeof buf;
    EXPECT_EQ(api().QueryValue(k, "none", &type, buf, &size), reg::kFileNotFound);
    // Both pointers may be null, as other tests here do to ask only whether a value exists; a
    // buffer whose room is unknown is refused.
    EXPECT_EQ(api().QueryValue(k, "bin", &type, buf, nullptr), reg::kInvalidParameter);
}

TEST_P(RegistryContract, StringWithoutTerminatorGetsOneWhenTheBufferHasRoom) {
    const reg::Key k = Create(reg::kCurrentUser, "T");
    // The byte after the counted ones is not NUL, so nothing but "abc" is stored.
    const char text[] = "abcX";
    ASSERT_EQ(api().SetValue(k, "s", reg::kTypeString, reinterpret_cast<const std::uint8_t*>(text), 3),
              reg::kSuccess);
    std::uint8_t buf[8];
    std::memset(buf, 'Z', sizeof buf);
    std::uint32_t size = sizeof buf;
    ASSERT_EQ(api().QueryValue(k, "s", nullptr, buf, &size), reg::kSuccess);
    // Four bytes were written but the count stays 3: the added terminator is a courtesy of the
    // read and not part of the stored value.
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(buf, "abc\0", 4), 0);
    // Without room the count alone ends the text.
    std::memset(buf, 'Z', sizeof buf);
    size = 3;
    ASSERT_EQ(api().QueryValue(k, "s", nullptr, buf, &size), reg::kSuccess);
    // The call succeeds without adding a terminator, and the Z after the text is untouched. A
    // reader must therefore go by the returned count and never rely on finding a NUL.
    EXPECT_EQ(std::memcmp(buf, "abcZ", 4), 0);
}

TEST_P(RegistryContract, SetValueReplacesBytesAndType) {
    const reg::Key k = Create(reg::kCurrentUser, "S");
    PutBytes(k, "v", reg::kTypeString, std::string("long text\0", 10));
    // Two bytes over ten: the result must be "ab" alone, with no tail of the longer text and with
    // the new type.
    PutBytes(k, "v", reg::kTypeBinary, "ab");
    std::uint32_t type = 0;
    std::string bytes;
    ASSERT_TRUE(Get(reg::kCurrentUser, "S", "v", &type, &bytes));
    EXPECT_EQ(type, reg::kTypeBinary);
    EXPECT_EQ(bytes, "ab");
    EXPECT_EQ(api().DeleteValue(k, "v"), reg::kSuccess);
    EXPECT_EQ(api().DeleteValue(k, "v"), reg::kFileNotFound);
}

TEST_P(RegistryContract, DeleteKeyTakesOnlyKeysWithoutSubkeys) {
    const reg::Key list = Create(reg::kCurrentUser, "List");
    Create(list, "Job1\\Inner");
    Create(list, "Job2");
    // A refused delete must leave the whole branch in place, which the Exists check on Inner
    // confirms.
    EXPECT_EQ(api().DeleteKey(list, "Job1"), reg::kAccessDenied);
    EXPECT_TRUE(Exists(reg::kCurrentUser, "List\\Job1\\Inner"));
    EXPECT_EQ(api().DeleteKey(list, "job2"), reg::kSuccess);
    EXPECT_FALSE(Exists(reg::kCurrentUser, "List\\Job2"));
    EXPECT_EQ(api().DeleteKey(list, "Job2"), reg::kFileNotFound);
    EXPECT_EQ(api().DeleteKey(list, "Job3"), reg::kFileNotFound);
    // A path below the parent.
    EXPECT_EQ(api().DeleteKey(reg::kCurrentUser, "List\\Job1\\Inner"), reg::kSuccess);
    // The same call was refused above; it succeeds now because Inner is gone. A tree therefore has
    // to be deleted from its deepest keys upwards.
    EXPECT_EQ(api().DeleteKey(list, "Job1"), reg::kSuccess);
    EXPECT_TRUE(Exists(reg::kCurrentUser, "List"));
}

TEST_P(RegistryContract, HandleToADeletedKeyFails) {
    const reg::Key list = Create(reg::kCurrentUser, "List");
    reg::Key job = reg::kNoKey;
    // job is opened past the Create helper because the test closes it itself at the end; the
    // helper would have TearDown close it once more.
    ASSERT_EQ(api().CreateKey(list, "Job1", 0xF003F, &job, nullptr), reg::kSuccess);
    PutBytes(job, "", reg::kTypeBinary, "record");
    ASSERT_EQ(api().DeleteKey(list, "Job1"), reg::kSuccess);

    std::uint32_t size = 0;
    EXPECT_EQ(api().QueryValue(job, "", nullptr, nullptr, &size), reg::kKeyDeleted);
    const std::uint8_t byte = 1;
    EXPECT_EQ(api().SetValue(job, "", reg::kTypeBinary, &byte, 1), reg::kKeyDeleted);
    reg::Key sub = reg::kNoKey;
    EXPECT_EQ(api().CreateKey(job, "Sub", 0xF003F, &sub, nullptr), reg::kKeyDeleted);
    EXPECT_EQ(sub, reg::kNoKey);
    // A new key of the same name is another key: the old handle stays dead.
    const reg::Key again = Create(list, "Job1");
    // kFileNotFound on the new handle says that the key is alive but empty: the record stored
    // under the old Job1 does not come back with the name.
    EXPECT_EQ(api().QueryValue(again, "", nullptr, nullptr, &size), reg::kFileNotFound);
    EXPECT_EQ(api().QueryValue(job, "", nullptr, nullptr, &size), reg::kKeyDeleted);
    // A handle outlives its key and still has to be closed, and that close succeeds even though
    // every other call on it fails.
    EXPECT_EQ(api().CloseKey(job), reg::kSuccess);
}

TEST_P(RegistryContract, AccessRightsOfAHandle) {
    Create(reg::kCurrentUser, "Acc");
    const std::uint8_t byte = 7;
    struct Case {
        std::uint32_t access;
        bool canQuery, canSet;
    };
    // Two bits decide the outcome: 0x0001 allows queries and 0x0002 allows setting and deleting.
    // 0x2000E has the second but not the first, so it writes and cannot read; 0x20019 is the
    // reverse.
    const Case cases[] = {
        {0x0009, true, false},   // KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS
        {0x0001, true, false},   // KEY_QUERY_VALUE
        {0x2000E, false, true},  // KEY_WRITE | KEY_ENUMERATE_SUB_KEYS
        {0x2000F, true, true},   // ... | KEY_QUERY_VALUE
        {0x20019, true, false},  // KEY_READ
        {0xF003F, true, true},   // KEY_ALL_ACCESS
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.access);
        reg::Key k = reg::kNoKey;
        ASSERT_EQ(api().OpenKey(reg::kCurrentUser, "Acc", c.access, &k), reg::kSuccess);
        EXPECT_EQ(api().SetValue(k, "v", reg::kTypeBinary, &byte, 1),
                  c.canSet ? reg::kSuccess : reg::kAccessDenied);
        // Where setting is denied, v was never stored, yet the answer is kAccessDenied and not
        // kFileNotFound: the right is checked before the name is looked up.
        EXPECT_EQ(api().DeleteValue(k, "v"), c.canSet ? reg::kSuccess : reg::kAccessDenied);
        // q is written through a second handle with full access because k may be unable to write.
        // The value is then certain to exist, so a failed query can only come from the rights of
        // k.
        PutBytes(Open(reg::kCurrentUser, "Acc", 0xF003F), "q", reg::kTypeBinary, "x");
        std::uint32_t size = 0;
        EXPECT_EQ(api().QueryValue(k, "q", nullptr, nullptr, &size),
                  c.canQuery ? reg::kSuccess : reg::kAccessDenied);
        api().CloseKey(k);
    }
}

TEST_P(RegistryContract, KeyInfoCountsSubkeysAndValuesAndTheirLargest) {
    const reg::Key k = Create(reg::kCurrentUser, "Info");
    reg::KeyInfo info;
    // A wrong starting number shows that the call really writes the zero for an empty key.
    info.values = 99;
    ASSERT_EQ(api().QueryKeyInfo(k, &info), reg::kSuccess);
    EXPECT_EQ(info.subKeys, 0u);
    EXPECT_EQ(info.values, 0u);
    EXPECT_EQ(info.maxValueNameLength, 0u);
    EXPECT_EQ(info.maxValueSize, 0u);

    PutBytes(k, "", reg::kTypeBinary, "record");
    PutBytes(k, "LongerName", reg::kTypeBinary, "ten bytes!");
    PutBytes(k, "s", reg::kTypeString, std::string("abc\0", 4));
    Create(k, "Sub1");
    Create(k, "Sub2\\Deeper");
    ASSERT_EQ(api().QueryKeyInfo(k, &info), reg::kSuccess);
    EXPECT_EQ(info.subKeys, 2u) << "subkeys of subkeys are not counted";
    EXPECT_EQ(info.values, 3u);
    // LongerName has 10 characters, counted without a terminator, so a name buffer sized from this
    // figure needs one byte more. The largest data is "ten bytes!", also 10.
    EXPECT_EQ(info.maxValueNameLength, 10u);
    EXPECT_EQ(info.maxValueSize, 10u);
}

TEST_P(RegistryContract, EnumValueGivesEachValueOnceByIndex) {
    const reg::Key k = Create(reg::kCurrentUser, "Enum");
    PutBytes(k, "", reg::kTypeBinary, "rec");
    PutBytes(k, "Tag", reg::kTypeString, std::string("t\0", 2));
    PutBytes(k, "Empty", reg::kTypeBinary, "");
    // Collecting into a set keeps the test free of any order among the indexes. A value returned
    // twice would leave another one out and make the comparison fail.
    std::set<std::string> seen;
    for (std::uint32_t i = 0; i < 3; ++i) {
        char name[16];
        // On the way in this is the room in name, on the way out the length without the
        // terminator, so it has to be set afresh for every index.
        std::uint32_t nameLength = sizeof name;
        std::uint32_t type = 99;
        std::uint8_t data[16];
        std::uint32_t size = sizeof data;
        ASSERT_EQ(api().EnumValue(k, i, name, &nameLength, &type, data, &size), reg::kSuccess) << i;
        EXPECT_EQ(nameLength, std::strlen(name));
        seen.insert(std::string(name) + ":" + std::to_string(type) + ":" +
                    std::string(reinterpret_cast<const char*>(data), size));
    }
    // Each entry is name, type number and bytes. The default value shows as an empty name, and the
    // Tag entry is pieced together with an explicit length because its bytes include a NUL.
    EXPECT_EQ(seen, (std::set<std::string>{":3:rec", "Tag:1:" + std::string("t\0", 2), "Empty:3:"}));
    char name[16];
    std::uint32_t nameLength = sizeof name;
    std::uint32_t size = 0;
    // Three values occupy indexes 0 to 2, so index 3 marks the end, with a status of its own that
    // a loop can stop on.
    EXPECT_EQ(api().EnumValue(k, 3, name, &nameLength, nullptr, nullptr, &size), reg::kNoMoreItems);

    // Buffers one short: a name needs room for its terminator; a short data buffer learns the size.
    const reg::Key one = Create(reg::kCurrentUser, "Enum\\One");
    PutBytes(one, "Tag", reg::kTypeBinary, "four");
    std::uint8_t data[8];
    // Tag and its terminator need 4 bytes, so 3 is one too few even though the letters alone would
    // fit.
    nameLength = 3;
    size = sizeof data;
    EXPECT_EQ(api().EnumValue(one, 0, name, &nameLength, nullptr, data, &size), reg::kMoreData);
    nameLength = sizeof name;
    // Now the name fits and the data is one byte short. Both shortages give the same status, and
    // here size reports the 4 bytes needed.
    size = 3;
    EXPECT_EQ(api().EnumValue(one, 0, name, &nameLength, nullptr, data, &size), reg::kMoreData);
    EXPECT_EQ(size, 4u);
}

// (Windows asks query access of RegQueryInfoKeyA too; Wine does not check it, so neither does this.)
TEST_P(RegistryContract, EnumeratingValuesNeedsQueryAccess) {
    Create(reg::kCurrentUser, "NoQuery");
    const reg::Key k = Open(reg::kCurrentUser, "NoQuery", 0x2000E);  // KEY_WRITE | KEY_ENUMERATE_SUB_KEYS
    // The handle may write, so index 0 does hold a value; the refusal below is then about access
    // and not about an empty key.
    PutBytes(k, "v", reg::kTypeBinary, "x");
    char name[8];
    std::uint32_t nameLength = sizeof name;
    std::uint32_t size = 0;
    EXPECT_EQ(api().EnumValue(k, 0, name, &nameLength, nullptr, nullptr, &size), reg::kAccessDenied);
}

// ---- every value of a key at once ---------------------------------------------------------------

TEST_P(RegistryContract, KeyValuesAreReadWholeAndWrittenOverAnotherKey) {
    const reg::Key from = Create(reg::kCurrentUser, "From");
    PutBytes(from, "", reg::kTypeBinary, std::string(4124, 'r'));
    PutBytes(from, "Tag", reg::kTypeString, std::string("tag\0", 4));
    PutBytes(from, "big", reg::kTypeBinary, std::string(10000, 'b'));
    // The type is passed as a bare number to show that a type other than string or binary also
    // survives the copy.
    PutBytes(from, "Dw", 4, std::string("\x01\0\0\0", 4));
    Create(from, "Sub");
    KeyValues values;
    std::uint32_t subKeys = 0;
    ASSERT_EQ(ReadKeyValues(api(), from, values, subKeys), reg::kSuccess);
    EXPECT_EQ(subKeys, 1u);
    std::vector<std::string> names;
    for (const NamedValue& v : values)
        names.push_back(v.name);
    // Ordering by character code would put Dw and Tag before big, since capitals sort first.
    // KeyValues ignores case, as the registry does with names.
    EXPECT_EQ(names, (std::vector<std::string>{"", "big", "Dw", "Tag"})) << "by name without case";
    EXPECT_EQ(values[1].value, (RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(10000, 'b')}));
    EXPECT_EQ(values[3].value, (RawValue{reg::kTypeString, {'t', 'a', 'g', 0}}));

    // Over a key that holds other values, some under the same names in another case.
    const reg::Key to = Create(reg::kCurrentUser, "To");
    PutBytes(to, "", reg::kTypeString, std::string("old\0", 4));
    PutBytes(to, "TAG", reg::kTypeBinary, "old");
    PutBytes(to, "Old", reg::kTypeBinary, "gone soon");
    KeyValues old;
    ASSERT_EQ(ReadKeyValues(api(), to, old, subKeys), reg::kSuccess);
    EXPECT_EQ(subKeys, 0u);
    // WriteKeyValues is told both what the key holds and what it should hold; the first list is
    // how it knows that Old has to go, as no value of that name is in the second.
    ASSERT_EQ(WriteKeyValues(api(), to, old, values), reg::kSuccess);
    KeyValues written;
    ASSERT_EQ(ReadKeyValues(api(), to, written, subKeys), reg::kSuccess);
    EXPECT_EQ(written, values);

    // What the caller believes the key holds may be out of date: a value already gone counts as
    // deleted.
    KeyValues stale = written;
    stale.push_back(NamedValue{"Vanished", RawValue{reg::kTypeBinary, {1}}});
    // The appended entry is put in its place by name, so that the list has the same order as one
    // returned by ReadKeyValues.
    SortValues(stale);
    // An empty target list means that every listed value is deleted. Vanished is not in the key,
    // and the kFileNotFound from deleting it must not turn into a failure of the whole write.
    ASSERT_EQ(WriteKeyValues(api(), to, stale, {}), reg::kSuccess);
    ASSERT_EQ(ReadKeyValues(api(), to, written, subKeys), reg::kSuccess);
    EXPECT_EQ(written, KeyValues{});
}

// ---- CRegistryKey and the string helpers -------------------------------------------------------

TEST_P(RegistryContract, KeyWrapperOpensAndCreatesBelowItsBasePath) {
    CRegistryKey key(api(), reg::kCurrentUser, "Software\\Base");
    // 7 is neither of the two answers, so the 0 below proves that Create sets the flag.
    int existed = 7;
    // Open never creates: the base key does not exist yet, so there is nothing to open.
    EXPECT_EQ(key.Open(nullptr), reg::kNoKey);
    const reg::Key created = key.Create("Sub\\Deeper", &existed);
    ASSERT_NE(created, reg::kNoKey);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(key.OpenKeyHandle(), created);
    EXPECT_TRUE(Exists(reg::kCurrentUser, "Software\\Base\\Sub\\Deeper"));
    EXPECT_FALSE(Exists(reg::kLocalMachine, "Software\\Base"));
    // This finds the Sub made on the way to Deeper, in another case, and makes it the current key.
    // The value v written next therefore lands in Sub, where Open reads it back.
    key.Create("sub", &existed);
    EXPECT_EQ(existed, 1);

    // Create's handle writes but cannot read; Open's reads but cannot write.
    EXPECT_TRUE(WriteStringValue(api(), key.OpenKeyHandle(), "v", "text"));
    std::string text;
    EXPECT_FALSE(ReadStringValue(api(), key.OpenKeyHandle(), "v", text));
    const reg::Key opened = key.Open("Sub");
    ASSERT_NE(opened, reg::kNoKey);
    EXPECT_TRUE(ReadStringValue(api(), opened, "v", text));
    EXPECT_EQ(text, "text");
    EXPECT_FALSE(WriteStringValue(api(), opened, "v", "other"));
    // Each success replaced the key before it; the wrapper holds one handle.
    if (env_->OpenHandles() >= 0) {
        // Two Creates and one Open have succeeded by now, and only the last handle may remain. The
        // check has to stay ahead of PutString below, which keeps a handle of its own in held_
        // until TearDown and would raise the count to 2.
        EXPECT_EQ(env_->OpenHandles(), 1);
    }

    // No subkey: the base path itself.
    PutString(reg::kCurrentUser, "Software\\Base", "", "base");
    ASSERT_NE(key.Open(nullptr), reg::kNoKey);
    // A null value name reads the default value, the same one that PutString wrote under the empty
    // name.
    EXPECT_TRUE(ReadStringValue(api(), key.OpenKeyHandle(), nullptr, text));
    EXPECT_EQ(text, "base");
    key.Close();
    EXPECT_EQ(key.OpenKeyHandle(), reg::kNoKey);
    // Closing again with no key held has to be allowed.
    key.Close();
}

TEST_P(RegistryContract, FailedOpenOrCreateLeavesThePreviousKeyCurrent) {
    PutString(reg::kCurrentUser, "Software\\Base\\Here", "v", "kept");
    // Nothing here calls Close, so the destructor must release the handle: TearDown counts open
    // handles after the test body has ended.
    CRegistryKey key(api(), reg::kCurrentUser, "Software\\Base");
    const reg::Key here = key.Open("Here");
    ASSERT_NE(here, reg::kNoKey);
    // 300 characters exceed the limits on both a key name and a path, so this one is refused by
    // the registry itself, while the overlong base path further down already fails in the wrapper.
    const std::string longName(300, 'n');
    int existed = 1;
    EXPECT_EQ(key.Open("Missing"), reg::kNoKey);
    EXPECT_EQ(key.Open(longName.c_str()), reg::kNoKey);
    EXPECT_EQ(key.Create(longName.c_str(), &existed), reg::kNoKey);
    // existed went in as 1, so a failed Create has to clear it; a caller never sees a leftover
    // flag.
    EXPECT_EQ(existed, 0);
    // A path longer than the 512-byte buffer fails rather than being cut.
    const std::string name511(511, 'b');
    CRegistryKey longBase(api(), reg::kCurrentUser, (name511 + "overlong").c_str());
    EXPECT_EQ(longBase.Open("x"), reg::kNoKey);
    // With no subkey the path is the base alone, 519 characters, so the base has to be measured
    // even when nothing is appended.
    EXPECT_EQ(longBase.Create(nullptr, &existed), reg::kNoKey);

    // Comparing the number would not be enough, as the handle could have been closed; the read
    // below shows that it still works. A new key must therefore be opened before the old one is
    // given up.
    EXPECT_EQ(key.OpenKeyHandle(), here);
    std::string text;
    EXPECT_TRUE(ReadStringValue(api(), here, "v", text));
    EXPECT_EQ(text, "kept");
}

TEST_P(RegistryContract, SetRootKeyAppliesToTheNextOpenOnly) {
    PutString(reg::kCurrentUser, "Software\\Base", "who", "user");
    PutString(reg::kLocalMachine, "Software\\Base", "who", "machine");
    CRegistryKey key(api(), reg::kCurrentUser, "Software\\Base");
    const reg::Key user = key.Open(nullptr);
    key.SetRootKey(reg::kLocalMachine);
    // Changing the root neither closes nor redirects the key already held, so the read through
    // user still finds the value under kCurrentUser.
    EXPECT_EQ(key.OpenKeyHandle(), user);
    std::string text;
    ReadStringValue(api(), user, "who", text);
    EXPECT_EQ(text, "user");
    // This Open is the first to use the new root. It also replaces the key held before, so user
    // must not be used from here on.
    ReadStringValue(api(), key.Open(nullptr), "who", text);
    EXPECT_EQ(text, "machine");
}

TEST_P(RegistryContract, StringValuesThroughThe512ByteBuffer) {
    const reg::Key k = Create(reg::kCurrentUser, "Str");
    struct Case {
        const char* what;
        std::uint32_t type;
        std::string stored;
        bool ok;
        std::string text;
    };
    const std::string a511(511, 'a'), a512(512, 'a');
    // The limit is on stored bytes, terminator included: 511 characters and a NUL make 512 and
    // fit, 512 and a NUL make 513 and fail, yet 512 without a NUL fit and come back whole. The
    // type is not checked at all.
    const Case cases[] = {
        {"511 characters and NUL", reg::kTypeString, a511 + '\0', true, a511},
        {"512 characters and NUL", reg::kTypeString, a512 + '\0', false, ""},
        {"512 bytes, no NUL", reg::kTypeBinary, a512, true, a512},
        {"text ends at the first NUL", reg::kTypeString, std::string("ab\0cd\0", 6), true, "ab"},
        {"no NUL: the count ends it", reg::kTypeBinary, "abc", true, "abc"},
        {"no bytes", reg::kTypeBinary, "", true, ""},
        {"any type", reg::kTypeNone, std::string("dword\0", 6), true, "dword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(k, "v", c.type, c.stored);
        // The old text must not survive a failed read: the case that does not fit expects an empty
        // string, not "stale".
        std::string text = "stale";
        EXPECT_EQ(ReadStringValue(api(), k, "v", text), c.ok);
        EXPECT_EQ(text, c.text);
    }
    std::string text = "stale";
    EXPECT_FALSE(ReadStringValue(api(), k, "missing", text));
    EXPECT_EQ(text, "");
    text = "stale";
    EXPECT_FALSE(ReadStringValue(api(), reg::kNoKey, "v", text));
    EXPECT_EQ(text, "");
}

TEST_P(RegistryContract, WriteStringValueStoresTheTerminator) {
    const reg::Key k = Create(reg::kCurrentUser, "Str");
    // The lengths are the empty text, an ordinary path and 511, the longest text that
    // ReadStringValue can read back once its terminator is stored.
    for (const std::string& text : {std::string(), std::string("C:\\Rec"), std::string(511, 'x')}) {
        ASSERT_TRUE(WriteStringValue(api(), k, "v", text));
        std::uint32_t type = 0;
        std::string bytes;
        ASSERT_TRUE(Get(reg::kCurrentUser, "Str", "v", &type, &bytes));
        EXPECT_EQ(type, reg::kTypeString);
        // The terminator is part of the stored bytes, so even the empty text is stored as one byte
        // and not as a value of no bytes.
        EXPECT_EQ(bytes, text + '\0');
        std::string back;
        EXPECT_TRUE(ReadStringValue(api(), k, "v", back));
        EXPECT_EQ(back, text);
    }
    // A failed Open or Create returns kNoKey; passing that on must give false.
    EXPECT_FALSE(WriteStringValue(api(), reg::kNoKey, "v", "x"));
}

}  // namespace reg_contract

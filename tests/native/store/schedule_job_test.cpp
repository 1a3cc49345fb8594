/*
 * Pins the binary layout of ScheduleJob and the text rules of its fields. Records are filled
 * through SetJobText, turned into bytes with ToBytes, and checked at fixed offsets or read back
 * with FromBytes and JobText. The remaining tests cover truncation, double-byte characters,
 * field-wise copying and the zero state of a new record. Each test builds its own records, and the
 * one that changes the system code page does so through a scoped object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "store/schedule_job.h"
#include "support/code_pages.h"

namespace {

TEST(ScheduleJob, FieldsSitAtTheirByteOffsets) {
    ScheduleJob job;
    job.Channel = 0x01020304;
    SetJobText(job.ProgramName, "News");
    job.StartHour = 20;
    job.StartMinute = 30;
    job.EndHour = -1;
    job.EndMinute = 59;
    job.DateCode = 24;
    job.EnableMode = 1;
    SetJobText(job.OutputPath, "C:\\Rec\\a.mpg");
    SetJobText(job.ProfileName, "High");
    SetJobText(job.ProfileClass, "DVD");

    const JobBytes b = ToBytes(job);
    ASSERT_EQ(b.size(), 4124u);
    // The integer is stored low byte first, so 0x01020304 begins with 0x04.
    const unsigned char channel[] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(0, std::memcmp(b.data() + 0, channel, 4));
    // Five bytes are compared for four letters, so the terminator is checked too; the other texts
    // are compared the same way.
    EXPECT_EQ(0, std::memcmp(b.data() + 4, "News", 5));
    EXPECT_EQ(b[1028], 20);
    EXPECT_EQ(b[1032], 30);
    const unsigned char minusOne[] = {0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(0, std::memcmp(b.data() + 1036, minusOne, 4));
    EXPECT_EQ(b[1040], 59);
    EXPECT_EQ(b[1044], 24);
    EXPECT_EQ(b[1048], 1);
    EXPECT_EQ(0, std::memcmp(b.data() + 1052, "C:\\Rec\\a.mpg", 13));
    EXPECT_EQ(0, std::memcmp(b.data() + 2076, "High", 5));
    EXPECT_EQ(0, std::memcmp(b.data() + 3100, "DVD", 4));
    // A new record is zero behind each text.
    EXPECT_EQ(b[4 + 5], 0);
    EXPECT_EQ(b[4123], 0);
}

TEST(ScheduleJob, BytesRoundTripExactly) {
    JobBytes b;
    // The multiplier 7 is odd, so every byte value turns up within 256 bytes. Byte 219 is 0 (219 *
    // 7 + 3 = 1536), which ends the name early; the bytes behind it must survive as well.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_EQ(ToBytes(FromBytes(b)), b);
}

TEST(ScheduleJob, LongTextIsCutTo1023BytesAndLeavesTheNextFieldAlone) {
    ScheduleJob job;
    job.StartHour = 7;
    SetJobText(job.ProgramName, std::string(1023, 'x'));
    JobBytes b = ToBytes(job);
    EXPECT_EQ(b[4 + 1022], 'x');
    // Offset 1027 is the last byte of the name field and stays its terminator; StartHour begins
    // right behind it.
    EXPECT_EQ(b[1027], 0);
    EXPECT_EQ(b[1028], 7);

    SetJobText(job.ProgramName, std::string(2000, 'y'));
    EXPECT_EQ(JobText(job.ProgramName), std::string(1023, 'y'));
    EXPECT_EQ(job.StartHour, 7);
}

TEST(ScheduleJob, TextsHoldWholeCharactersOfTheCodePage) {
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    // One character of two bytes: the lead byte 0x95 and a trail byte that equals a backslash.
    const std::string hyo = "\x95\x5C";
    ScheduleJob job;
    SetJobText(job.ProgramName, std::string(1022, 'x') + hyo);  // 1024 bytes: the character does not fit
    EXPECT_EQ(JobText(job.ProgramName), std::string(1022, 'x'));
    // The lead byte must not be left behind when its trail byte has no room.
    EXPECT_EQ(ToBytes(job)[4 + 1022], 0);
    SetJobText(job.ProgramName, std::string(1021, 'x') + hyo);  // 1023 bytes: it does
    EXPECT_EQ(JobText(job.ProgramName), std::string(1021, 'x') + hyo);
    SetJobText(job.ProgramName, "ab\x95");
    EXPECT_EQ(JobText(job.ProgramName), "ab") << "a lead byte alone at the end is not stored";

    // A foreign record whose field has no terminator and ends in a lead byte.
    JobBytes b = ToBytes(ScheduleJob{});
    // Fills the whole name field, bytes 4 to 1027, so reading has to stop at the field's size.
    std::fill(b.begin() + 4, b.begin() + 4 + 1024, 'y');
    b[4 + 1023] = 0x95;
    EXPECT_EQ(JobText(FromBytes(b).ProgramName), std::string(1023, 'y'));
}

TEST(ScheduleJob, FieldCopyTakesEveryFieldAndKeepsOnlyTheBytesBehindEachText) {
    // A destination without a NUL anywhere, so that every text of it is longer than the source's.
    JobBytes pattern;
    // Values run from 1 to 251 and are never 0, so a byte the copy leaves alone can be told from a
    // zero it wrote.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i % 251 + 1);
    ScheduleJob to = FromBytes(pattern);
    ScheduleJob from;
    from.Channel = 1;
    from.StartHour = 2;
    from.StartMinute = 3;
    from.EndHour = 4;
    from.EndMinute = 5;
    from.DateCode = 31;
    from.EnableMode = 1;
    SetJobText(from.ProgramName, "News");
    SetJobText(from.OutputPath, "C:\\Rec\\News.mpg");
    SetJobText(from.ProfileName, "Ab");
    // An empty text still has to write its terminator at the field's first byte.
    SetJobText(from.ProfileClass, "");
    CopyJobFields(from, to);

    const JobBytes got = ToBytes(to), want = ToBytes(from);
    struct Text {
        std::size_t at;
        std::size_t length;  // of the source's text
    };
    const Text texts[] = {{job_offset::ProgramName, 4},
                          {job_offset::OutputPath, 15},
                          {job_offset::ProfileName, 2},
                          {job_offset::ProfileClass, 0}};
    for (std::size_t i = 0; i < got.size(); ++i) {
        bool behind = false;
        // The comparison with the text's end is strict because the terminator is copied too. For
        // "News" at offset 4, bytes 4 to 8 come from the source and bytes 9 to 1027 keep the
        // pattern.
        for (const Text& t : texts)
            behind = behind || (i > t.at + t.length && i < t.at + kJobTextSize);
        ASSERT_EQ(got[i], behind ? pattern[i] : want[i]) << "byte " << i;
    }
}

TEST(ScheduleJob, ANewRecordHasEmptyProfileFields) {
    const JobBytes b = ToBytes(ScheduleJob{});
    for (std::size_t i = 2076; i < 4124; ++i) ASSERT_EQ(b[i], 0) << i;
}

}  // namespace

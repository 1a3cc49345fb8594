// Japanese text on the real zrvxipg.exe with Wine in code page 932: Japanese entry, channel map,
// recording directory, profile files and language.txt; what the pages show and the stored record's
// bytes, texts cut at their limits included. Characters whose second byte is the byte of "\" or "|"
// are the ones that byte-wise code splits.
//
// Run with LC_ALL=ja_JP.UTF-8 (the build's test entry sets it), which gives Wine code page 932.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "store/once_jobs.h"
#include "support/locale_format_win.h"
#include "support/profile_text.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

// The texts, in code page 932.
const std::string kHyo = "\x95\x5C";                                               // 表: second byte "\"
const std::string kStation = "\x95\x5C\x8E\xA6\x83" "e\x83\x8C\x83r";              // 表示テレビ
const std::string kOtherStation = "\x82m\x82g\x82j\x91\x8D\x8D\x87";               // ＮＨＫ総合
const std::string kProgram =                                                       // ソフト表示: 能力/テスト予告
    "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6: \x94\x5C\x97\xCD/\x83" "e\x83X\x83g\x97\x5C\x8D\x90";
const std::string kSafeProgram =                                                   // ソフト表示_ 能力_テスト予告
    "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6_ \x94\x5C\x97\xCD_\x83" "e\x83X\x83g\x97\x5C\x8D\x90";
const std::string kRecordings = "\x98^\x89\xE6";                                   // 録画
const std::string kBrowse = "\x8EQ\x8F\xC6...";                                    // 参照...
const std::string kProgramLabel = "\x94\xD4\x91g\x96\xBC";                         // 番組名
const std::string kHighQuality = "DVD \x8D\x82\x89\xE6\x8E\xBF";                   // DVD 高画質
const std::string kMyProfile = "\x95\x5C\x82\xCC\x98^\x89\xE6";                    // 表の録画
const std::string kDescription = "\x95\x5Cn\x8Am\x94" "F\\n\x93\xF1\x8Ds\x96\xDA";  // 表n確認\n二行目
const std::string kUserDefine = "\x83\x86\x81[\x83U\x81[\x92\xE8\x8B`";            // ユーザー定義
const std::string kFrameSize = "\x89\xE6\x96\xCA\x83T\x83" "C\x83Y\x81" "F";              // 画面サイズ：
const std::string kSports = "\x83X\x83|\x81[\x83" "c";                                  // スポーツ

// A UTF-8 text in the system's code page (932 here).
std::string Ansi(const char* utf8) {
    wchar_t wide[256] = {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    char ansi[512] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, n, ansi, sizeof ansi, nullptr, nullptr);
    return ansi;
}

struct ListedProgram {
    std::string station;
    std::string title;
    int days;  // the broadcast's day, from today
};

// A satellite guide's list export in Shift_JIS, of the first version: each program from 20:30 to 21:15.
std::string ShiftJisListExport(const std::vector<ListedProgram>& programs) {
    std::string file = "Content-type: application/x-multi-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                       "boundary: XXBOUNDARYXX\r\nmulti-program-title: " + kHyo + kSports + "\r\n\r\n";
    for (const ListedProgram& p : programs) {
        const CalendarDay day = DaysFromToday(p.days);
        file += "XXBOUNDARYXX\r\nContent-type: application/x-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                "station: " + p.station + "\r\nyear: " + std::to_string(day.year) + "\r\nmonth: " +
                TwoDigits(day.month) + "\r\ndate: " + TwoDigits(day.day) +
                "\r\nstart: 20:30\r\nend: 21:15\r\nprogram-title: " + p.title + "\r\ngenre: 1\r\n\r\n" +
                p.title + "<BR>" + kHyo + "\r\n\r\n";
    }
    return file + "XXBOUNDARYXX--\r\n";
}

std::string ProfileRecord(const std::string& cls, const std::string& name, const std::string& description) {
    return "&\r\n" + profile_text::Join(profile_text::Fields(cls, name, description), "\r\n");
}

// A digital guide's Shift_JIS entry of kProgram on kStation from 20:30 to 21:15 on the day.
std::string KeyedJapaneseEntry(const CalendarDay& day) {
    // clang-format off
    return "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
           "version: 2\r\n"
           "station: DFS00400\r\n"
           "station-name: " + kStation + "\r\n"
           "year: " + std::to_string(day.year) + "\r\n"
           "month: " + std::to_string(day.month) + "\r\n"
           "date: " + std::to_string(day.day) + "\r\n"
           "start: 20:30\r\n"
           "end: 21:15\r\n"
           "program-title: " + kProgram + "\r\n"
           "genre: 1\r\n"
           "\r\n" + kProgram + "<BR>" + kHyo + "\r\n";
    // clang-format on
}

class JapaneseTextTest : public ScenarioTest {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8, which gives Wine code page 932";
        ScenarioTest::SetUp();
        // A recording directory whose last character ends in the byte of "\".
        const std::string parent = temp_.File(kRecordings);
        recordings_ = parent + "\\" + kHyo;
        ASSERT_TRUE(CreateDirectoryA(parent.c_str(), nullptr)) << parent << " " << GetLastError();
        ASSERT_TRUE(CreateDirectoryA(recordings_.c_str(), nullptr));
        SetString(HKEY_CURRENT_USER, std::string(kProductKey) + "\\WorkDir", "", recordings_);
        WriteInstallFile("conv.txt", kOtherStation + " 001\r\n" + kStation + " 009\r\n");
        WriteInstallFile("Default.prf", "Zorvix II recording profiles\r\n" +
                                            ProfileRecord("DVD", kHighQuality, "High quality"));
        WriteInstallFile("UserDef.prf", ProfileRecord("User Define", kMyProfile, kDescription));
        WriteLanguageFile({{"Browse", kBrowse},
                           {"Program Name", kProgramLabel},
                           {"User Define", kUserDefine},
                           {"FrameSize", kFrameSize}});
        RegisterLanguageServer();
    }

    // Leaves the schedule page with Next, finishes and reads back the one job stored.
    void FinishAndReadTheOnlyJob(Wizard& w, StoredJob& job) {
        w.Next();
        w.Finish();
        EXPECT_EQ(WaitForWizardExit(), 0u);
        const std::vector<StoredJob> list = ReadJobList();
        ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
        ASSERT_TRUE(list[0].IsRecord());
        job = list[0];
    }

    // The program on the station's channel 10, from 20:30 to 21:15 on this day, without a profile.
    static JobValues ProgramJob(int day, const std::string& outputPath) {
        JobValues v;
        v.channel = 10;
        v.programName = kProgram;
        v.startHour = 20;
        v.startMinute = 30;
        v.endHour = 21;
        v.endMinute = 15;
        v.dateCode = day + 9;
        v.outputPath = outputPath;
        return v;
    }

    std::string recordings_;
};

TEST_F(JapaneseTextTest, TheEntryThePagesAndTheStoredJobKeepEveryCharacterWhole) {
    LaunchWizard(EntryArgument({kStation, "15", "20:30", "21:15", kProgram}));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_BROWSE), kBrowse);
    EXPECT_EQ(w.Text(IDC_STATION), kStation);
    EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), 8) << "the map's 009";
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), kProgram);
    const std::string outputPath = recordings_ + "\\" + kSafeProgram + "_CH_010_D15_20_30.mpg";
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), outputPath);
    // Our own line, which the language file does not know, in the exe's Japanese.
    const std::string nextRecording = w.Text(IDC_NEXT_RECORDING);
    EXPECT_EQ(nextRecording.rfind("\x8E\x9F\x89\xF1\x82\xCC\x98^\x89\xE6\x81" "F", 0), 0u) << nextRecording;
    EXPECT_NE(nextRecording.find("\x81" "A\x88\xC8\x8C\xE3\x96\x88\x8C\x8E" "15\x93\xFA"), std::string::npos);
    EXPECT_NE(nextRecording.find("\x94N"), std::string::npos) << "a Japanese date: 2027年…";
    w.Next();

    bool sawMine = false, sawUserDefine = false;
    for (const wizard_driver::TreeItem& item : w.Tree(IDC_PROFILE_TREE)) {
        sawMine = sawMine || item.text == kMyProfile;
        sawUserDefine = sawUserDefine || item.text == kUserDefine;
    }
    EXPECT_TRUE(sawMine && sawUserDefine);
    w.SelectTreePath(IDC_PROFILE_TREE, {kUserDefine, kMyProfile});
    // The second byte of 表 and the "n" after it are no line break; the escape after 確認 is one.
    EXPECT_EQ(w.Text(IDC_DESCRIPTION), "\x95\x5Cn\x8Am\x94" "F\r\n\x93\xF1\x8Ds\x96\xDA");
    const std::vector<std::string> summary = w.ListItems(IDC_PROFILE_CONTENT);
    ASSERT_EQ(summary.size(), 9u);
    EXPECT_EQ(summary[2], kFrameSize + "720x480");
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    JobValues want = ProgramJob(15, outputPath);
    want.profileName = kMyProfile;
    want.profileClass = "User Define";
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));
}

// An entry and a channel map in UTF-8 (the entry with a byte-order mark, the map without) are read in
// code page 932; a Korean character, which 932 cannot spell, shows as "?" and is "_" in the file name.
TEST_F(JapaneseTextTest, AnEntryAndAMapInUtf8AreReadInTheCodePage) {
    const std::string stationUtf8 = "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x83\x86\xE3\x83\xAC\xE3\x83\x93";  // 表示テレビ
    WriteInstallFile("conv.txt", stationUtf8 + " 011\r\n");
    const EntryText entry{stationUtf8, "15", "20:30", "21:15",
                          "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE8\xA1\xA8\xE7\xA4\xBA\x20\xED\x95\x9C"};  // ソフト表示 한
    LaunchWizard(Quoted(WriteTempFile("utf8.txt", "\xEF\xBB\xBF" + entry.Bytes())));
    Wizard w = WaitForWizard();
    const std::string name = "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6 ?";  // ソフト表示 ?
    EXPECT_EQ(w.Text(IDC_STATION), kStation);
    EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), 10) << "the map's 011";
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), name);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE),
              recordings_ + "\\\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6 __CH_012_D15_20_30.mpg");
    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    EXPECT_EQ(JobText(job.Record().ProgramName), name);
}

TEST_F(JapaneseTextTest, TextsCutAtTheirLimitsSplitNoCharacter) {
    // The program line is longer than the line buffer, which would end inside 表: the character goes
    // whole to the next piece, so the name shown ends before it.
    const std::string label = "Program Name:  ";
    const std::string longName = std::string(1023 - label.size(), 'a') + kHyo + "b";
    LaunchWizard(EntryArgument({kStation, "15", "20:30", "21:15", longName}));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), std::string(1023 - label.size(), 'a'));

    // The composed file name is cut at 1,023 bytes before a character that would not fit whole.
    const std::string prefix = recordings_ + "\\";
    ASSERT_LT(prefix.size(), 1000u);
    const std::string toTheLimit(1022 - prefix.size(), 'x');
    w.SetText(IDC_PROGRAM_NAME, toTheLimit + kHyo);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), prefix + toTheLimit);

    // A typed name of 1,022 letters and 表 is 1,024 bytes: the record holds the letters only.
    w.SetText(IDC_PROGRAM_NAME, std::string(1022, 'x') + kHyo);
    const std::string shown = w.Text(IDC_OUTPUT_FILE);
    EXPECT_EQ(shown, (prefix + std::string(1022, 'x')).substr(0, 1023));
    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    const ScheduleJob stored = job.Record();
    EXPECT_EQ(JobText(stored.ProgramName), std::string(1022, 'x'));
    EXPECT_EQ(job.data[4 + 1022], 0) << "the terminator right after the letters";
    EXPECT_EQ(JobText(stored.OutputPath), shown);
}

// A keyed entry in code page 932: the station name shown and looked up, the day of the month, and a
// title with a colon of its own kept whole.
TEST_F(JapaneseTextTest, AKeyedEntryFillsThePageAndIsStored) {
    const std::string entry = "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
                              "version: 2\r\nstation: DFS00400\r\nstation-name: " + kStation +
                              "\r\nyear: 2027\r\nmonth: 01\r\ndate: 16\r\nstart: 20:30\r\nend: 21:15\r\n"
                              "program-title: " + kProgram + "\r\n\r\n" + kProgram + "\r\n";
    LaunchWizard(Quoted(WriteTempFile("entry.tvpid", entry)));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), kStation);
    EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), 8) << "the map's 009";
    EXPECT_EQ(w.ComboText(IDC_DAY), "16");
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), kProgram);
    const std::string outputPath = recordings_ + "\\" + kSafeProgram + "_CH_010_D16_20_30.mpg";
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), outputPath);
    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    EXPECT_EQ(JobText(job.Record().ProgramName), kProgram);
    EXPECT_EQ(JobText(job.Record().OutputPath), outputPath);
    EXPECT_EQ(job.Record().Channel, 10);
    EXPECT_EQ(job.Record().DateCode, 16 + 9);
}

// A Shift_JIS keyed entry with a real date: the repeat list in Japanese with Once chosen, the next
// recording's line ending in the Japanese of "then it leaves the schedule", and the job remembered in
// once-jobs.txt with every byte of its Japanese record.
TEST_F(JapaneseTextTest, AnEntryWithARealDateIsStoredOnceAndRemembered) {
    const CalendarDay day = DaysFromToday(3);
    const std::string entry = KeyedJapaneseEntry(day);
    LaunchWizard(Quoted(WriteTempFile(kHyo + ".tvpid", entry)));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.ComboItems(IDC_REPEAT),
              (std::vector<std::string>{Ansi(u8"1回だけ"), Ansi(u8"毎月"), Ansi(u8"毎週"), Ansi(u8"毎日"),
                                        Ansi(u8"月～金"), Ansi(u8"月～土")}));
    EXPECT_EQ(w.ComboSelection(IDC_REPEAT), 0);
    const std::string next = w.Text(IDC_NEXT_RECORDING);
    const std::string leaves = Ansi(u8"、以後予約から削除");
    EXPECT_TRUE(next.size() > leaves.size() &&
                next.compare(next.size() - leaves.size(), leaves.size(), leaves) == 0)
        << next;
    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    JobValues want = ProgramJob(
        day.day, recordings_ + "\\" + kSafeProgram + "_CH_010_D" + TwoDigits(day.day) + "_20_30.mpg");
    // The profile is the profile page's business, tested on its own.
    want.profileName = JobText(job.Record().ProfileName);
    want.profileClass = JobText(job.Record().ProfileClass);
    EXPECT_TRUE(IsStoredRecord(job, want.Record()));

    const std::optional<OnceJobList> once =
        ReadOnceJobs(ReadFileBytes(appData_ + L"\\zrvxipg\\once-jobs.txt"));
    ASSERT_TRUE(once.has_value());
    ASSERT_EQ(once->jobs.size(), 1u);
    EXPECT_TRUE(std::equal(job.data.begin(), job.data.end(), once->jobs[0].record.begin(),
                           once->jobs[0].record.end()));
    EXPECT_TRUE(once->jobs[0].over == (OnceMoment{day.year, day.month, day.day, 21, 15}));
}

// The margins in Japanese: the button, the dialog and its refusal, the page's line with the guide's
// times, and the job stored with them.
TEST_F(JapaneseTextTest, MarginsAreSetInAJapaneseDialogAndStoredWithTheJob) {
    const CalendarDay day = DaysFromToday(3);
    LaunchWizard(Quoted(WriteTempFile(kHyo + ".tvpid", KeyedJapaneseEntry(day))));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_MARGINS), Ansi(u8"マージン..."));
    w.Click(IDC_MARGINS);
    const HWND dialog = wizard_driver::WaitForDialogWith(WizardProcess(), IDC_MARGIN_BEFORE);
    EXPECT_EQ(wizard_driver::WindowText(dialog), Ansi(u8"録画マージン"));
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDC_LABEL_MARGIN_BEFORE)), Ansi(u8"開始前（分）："));
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDCANCEL)), Ansi(u8"キャンセル"));
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_BEFORE), Ansi(u8"２"));  // full-width
    wizard_driver::ClickButton(GetDlgItem(dialog, IDOK));
    const std::string refused = Ansi(u8"0から60までの分数を入力してください。");
    for (int tries = 0; tries < 100 && wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGINS_ERROR)) != refused;
         ++tries)
        Sleep(50);
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGINS_ERROR)), refused);
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_BEFORE), "2");
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_AFTER), "10");
    wizard_driver::ClickButton(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(wizard_driver::WaitForWindowGone(dialog));
    const std::string line = Ansi(u8"時刻はマージン込み：開始前2分、終了後10分（番組表：") + LocaleTime(20, 30) +
                             Ansi(u8"～") + LocaleTime(21, 15) + Ansi(u8"）。");
    EXPECT_EQ(w.WaitForText(IDC_MARGINS_LINE, line), line);

    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    JobValues want = ProgramJob(
        day.day, recordings_ + "\\" + kSafeProgram + "_CH_010_D" + TwoDigits(day.day) + "_20_28.mpg");
    want.startMinute = 28;
    want.endMinute = 25;
    want.profileName = JobText(job.Record().ProfileName);
    want.profileClass = JobText(job.Record().ProfileClass);
    EXPECT_TRUE(IsStoredRecord(job, want.Record()));
}

// A satellite guide's list export in Shift_JIS, five programs of the first version: the program page
// lists their Japanese stations and names, and the third chosen fills the schedule page and is stored.
TEST_F(JapaneseTextTest, AListExportInShiftJisOpensOnTheProgramPage) {
    const std::vector<ListedProgram> programs = {{kOtherStation, kSports, 2}, {kOtherStation, kHyo, 3},
                                                 {kStation, kProgram, 4}, {kOtherStation, kProgram + "2", 5},
                                                 {kStation, kSports + kHyo, 6}};
    LaunchWizard(Quoted(WriteTempFile(kHyo + ".tvpi", ShiftJisListExport(programs))));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_PROGRAM_HEADING), kHyo + kSports);
    const std::vector<wizard_driver::ListViewRow> rows = w.ListView(IDC_PROGRAM_LIST);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].cells.size(), 6u);
        EXPECT_EQ(rows[i].cells[3], programs[i].station) << i;
        EXPECT_EQ(rows[i].cells[4], programs[i].title) << i;
    }
    w.SelectListRow(IDC_PROGRAM_LIST, 2);
    w.Next();
    const int day = DaysFromToday(programs[2].days).day;
    EXPECT_EQ(w.Text(IDC_STATION), kStation);
    EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), 8) << "the map's 009";
    EXPECT_EQ(w.ComboText(IDC_DAY), TwoDigits(day));
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), kProgram);
    const std::string outputPath =
        recordings_ + "\\" + kSafeProgram + "_CH_010_D" + TwoDigits(day) + "_20_30.mpg";
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), outputPath);
    StoredJob job;
    ASSERT_NO_FATAL_FAILURE(FinishAndReadTheOnlyJob(w, job));
    JobValues want = ProgramJob(day, outputPath);
    // The profile is the profile page's business, tested on its own.
    want.profileName = JobText(job.Record().ProfileName);
    want.profileClass = JobText(job.Record().ProfileClass);
    EXPECT_TRUE(IsStoredRecord(job, want.Record()));
}

// Several programs of a Shift_JIS list export at once: Ctrl+A, the line and the profile page's note
// in Japanese, and one job for each program not passed, with its Japanese name and file name and the
// profile chosen for all.
TEST_F(JapaneseTextTest, SeveralProgramsOfAShiftJisListExportAreStoredAtOnce) {
    const std::vector<ListedProgram> programs = {{kStation, kSports, -1}, {kStation, kProgram, 2},
                                                 {kOtherStation, kHyo, 3}, {kStation, kSports + kHyo, 4}};
    LaunchWizard(Quoted(WriteTempFile(kHyo + ".tvpi", ShiftJisListExport(programs))));
    Wizard w = WaitForWizard();
    const std::vector<wizard_driver::ListViewRow> rows = w.ListView(IDC_PROGRAM_LIST);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells.back(), Ansi(u8"放送済"));
    w.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION), Ansi(u8"3件の番組を予約します。除外: 放送済み1件。"));
    w.Next();
    EXPECT_EQ(w.Text(IDC_PROFILE_NOTE), Ansi(u8"3件の番組すべてを、このプロファイルで1回ずつ録画します。"));
    w.SelectTreePath(IDC_PROFILE_TREE, {kUserDefine, kMyProfile});
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 3u) << DumpUserKeys();
    const struct {
        std::string name;
        std::string fileName;
        int channel;
        int days;
    } stored[] = {
        {kProgram, kSafeProgram, 10, 2}, {kHyo, kHyo, 2, 3}, {kSports + kHyo, kSports + kHyo, 10, 4}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int day = DaysFromToday(stored[i].days).day;
        JobValues want = ProgramJob(day, recordings_ + "\\" + stored[i].fileName + "_CH_" +
                                             (stored[i].channel == 2 ? "002" : "010") + "_D" + TwoDigits(day) +
                                             "_20_30.mpg");
        want.programName = stored[i].name;
        want.channel = stored[i].channel;
        want.profileName = kMyProfile;
        want.profileClass = "User Define";
        EXPECT_TRUE(IsStoredRecord(list[i], want.Record())) << i;
    }
}

// Entries that declare EUC-JP or UTF-8 are converted to code page 932 before they are read: the
// station matches the map's 932 line, and a character 932 cannot spell shows as "?".
TEST_F(JapaneseTextTest, DeclaredCharsetsAreReadInTheCodePage) {
    struct Case {
        const char* charset;
        std::string station;  // 表示テレビ
        std::string title;    // ソフト表示 特集, and a Korean character in UTF-8
        std::string shown;
    };
    const std::string title932 = "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6 \x93\xC1\x8FW";
    const Case cases[] = {
        {"EUC-JP", "\xC9\xBD\xBC\xA8\xA5\xC6\xA5\xEC\xA5\xD3",
         "\xA5\xBD\xA5\xD5\xA5\xC8\xC9\xBD\xBC\xA8 \xC6\xC3\xBD\xB8", title932},
        {"utf-8", "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x83\x86\xE3\x83\xAC\xE3\x83\x93",
         "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\xE8\xA1\xA8\xE7\xA4\xBA \xE7\x89\xB9\xE9\x9B\x86 \xED\x95\x9C",
         title932 + " ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string entry = std::string("Content-type: application/x-tv-program-digital-info; charset=") +
                                  c.charset + "\nversion: 2\nstation-name: " + c.station +
                                  "\ndate: 16\nstart: 20:30\nend: 21:15\nprogram-title: " + c.title + "\n";
        LaunchWizard(Quoted(WriteTempFile(std::string("entry-") + c.charset + ".tvpid", entry)));
        Wizard w = WaitForWizard();
        EXPECT_EQ(w.Text(IDC_STATION), kStation);
        EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), 8) << "the map's 009";
        EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), c.shown);
        w.Cancel();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }
}

// A Japanese station that conv.txt lacks is remembered in code page 932, and the page says so in
// Japanese both times.
TEST_F(JapaneseTextTest, AJapaneseStationIsRememberedInTheCodePage) {
    const std::string station = kHyo + "\x83\x65\x83\x8C\x83\x72";  // 表テレビ
    const std::string entry = EntryArgument({station, "15", "20:30", "21:15", kProgram});
    LaunchWizard(entry);
    Wizard first = WaitForWizard();
    const std::string unknown = first.Text(IDC_STATION_NOTE);
    // 放送局がチャンネル表にありません。
    EXPECT_EQ(unknown.rfind("\x95\xFA\x91\x97\x8B\xC7\x82\xAA\x83\x60\x83\x83\x83\x93\x83\x6C\x83\x8B\x95\x5C\x82\xC9"
                            "\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42", 0), 0u) << unknown;
    first.SelectCombo(IDC_CHANNEL, 20);
    first.Next();
    first.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(OwnStationMap(), station + " 021\r\n");

    LaunchWizard(entry);
    Wizard second = WaitForWizard();
    EXPECT_EQ(second.ComboSelection(IDC_CHANNEL), 20);
    const std::string remembered = second.Text(IDC_STATION_NOTE);
    // この放送局に前回選んだ…
    EXPECT_EQ(remembered.rfind("\x82\xB1\x82\xCC\x95\xFA\x91\x97\x8B\xC7\x82\xC9\x91\x4F\x89\xF1\x91\x49\x82\xF1\x82\xBE", 0), 0u)
        << remembered;
    second.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

}  // namespace
}  // namespace e2e

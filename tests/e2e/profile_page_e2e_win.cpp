// The profile in the stored job on the real zrvxipg.exe: the current profile when the user clicks
// nothing, the profile chosen in the tree, and none when the installation has no profile files.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "support/profile_text.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

const std::string kCurrentProfileKey = std::string(kProductKey) + "\\CurrentProfile";

std::string ProfileRecord(const std::string& cls, const std::string& name) {
    return "&\r\n" + profile_text::Join(profile_text::Fields(cls, name), "\r\n");
}

// The tree as "Class+{Name,*Name} Class{Name}": "+" an expanded class, "*" the marked item.
std::string Shape(const std::vector<wizard_driver::TreeItem>& items) {
    std::string shape;
    bool inClass = false;
    for (const wizard_driver::TreeItem& item : items) {
        const std::string text = (item.DropHighlighted() ? "*" : "") + item.text;
        if (item.depth == 0) {
            shape += std::string(inClass ? "} " : "") + text + (item.Expanded() ? "+{" : "{");
            inClass = true;
        } else {
            shape += (shape.empty() || shape.back() == '{' ? "" : ",") + text;
        }
    }
    return inClass ? shape + "}" : shape;
}

std::optional<std::string> UserString(const std::string& path, const std::string& name) {
    char text[512] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(text);
}

struct ProfileCase {
    const char* name;
    bool profileFiles;
    std::vector<std::string> storedCurrent;  // class and name in CurrentProfile before the run, or none
    bool translated;
    const char* treeAtStart;
    std::vector<std::string> click;  // the tree path the user selects, or none
    std::vector<std::string> want;   // class and name in the job, or none
    std::vector<std::string> currentAfter;
    friend void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }
};

class ProfilePageTest : public ScenarioTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfilePageTest, FinishStoresTheProfileThePageStandsFor) {
    const ProfileCase& c = GetParam();
    if (c.profileFiles) {
        WriteInstallFile("Default.prf",
                         "Zorvix II recording profiles\r\n" + ProfileRecord("DVD", "DVD High Quality") +
                             ProfileRecord("DVD", "DVD Long Play") + ProfileRecord("VCD", "VCD Standard"));
        // A class other than "User Define" is not taken from this file.
        WriteInstallFile("UserDef.prf", ProfileRecord("User Define", "My Archive") +
                                            ProfileRecord("DVD", "Not A User Profile"));
    }
    if (!c.storedCurrent.empty()) {
        SetString(HKEY_CURRENT_USER, kCurrentProfileKey, "Class", c.storedCurrent[0]);
        SetString(HKEY_CURRENT_USER, kCurrentProfileKey, "Name", c.storedCurrent[1]);
    }
    if (c.translated) {
        // Two items read "Standard": only the item's place in the tree tells them apart.
        WriteLanguageFile(
            {{"VCD", "Video CD"}, {"VCD Standard", "Standard"}, {"DVD High Quality", "Standard"}});
        RegisterLanguageServer();
    }

    LaunchWizard("");
    Wizard w = WaitForWizard();
    ChooseDayAndStart(w);
    w.Next();
    EXPECT_EQ(Shape(w.Tree(IDC_PROFILE_TREE)), c.treeAtStart);
    if (!c.click.empty()) {
        w.SelectTreePath(IDC_PROFILE_TREE, c.click);
    }
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    // No entry file: nothing selected but day 1 and the start 00:00.
    JobValues want;
    want.channel = 1;
    want.startHour = want.startMinute = 0;
    want.endHour = want.endMinute = -1;
    want.dateCode = 1 + 9;
    want.outputPath = WorkDir() + "\\_CH_001_D01_00_00.mpg";
    if (!c.want.empty()) {
        want.profileClass = c.want[0];
        want.profileName = c.want[1];
    }
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));

    // The page's choice goes into the job only; the current profile is what the start left.
    if (c.currentAfter.empty()) {
        EXPECT_EQ(DumpKey(HKEY_CURRENT_USER, kCurrentProfileKey), "");
    } else {
        EXPECT_EQ(UserString(kCurrentProfileKey, "Class"), c.currentAfter[0]);
        EXPECT_EQ(UserString(kCurrentProfileKey, "Name"), c.currentAfter[1]);
    }
}

using V = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Profile, ProfilePageTest,
    ::testing::Values(
        ProfileCase{"NoClickStoresTheCurrentProfile", true, V{"DVD", "DVD Long Play"}, false,
                    "DVD+{DVD High Quality,*DVD Long Play} VCD{VCD Standard} User Define{My Archive}", V{},
                    V{"DVD", "DVD Long Play"}, V{"DVD", "DVD Long Play"}},
        // A current profile that names none of the files' profiles gives way to the first one,
        // which start-up writes back.
        ProfileCase{"StaleCurrentProfileGivesTheFirst", true, V{"DVD", "Gone"}, false,
                    "DVD+{*DVD High Quality,DVD Long Play} VCD{VCD Standard} User Define{My Archive}", V{},
                    V{"DVD", "DVD High Quality"}, V{"DVD", "DVD High Quality"}},
        ProfileCase{"ChosenInTheTree", true, V{"DVD", "DVD Long Play"}, true,
                    "DVD+{Standard,*DVD Long Play} Video CD{Standard} User Define{My Archive}",
                    V{"Video CD", "Standard"}, V{"VCD", "VCD Standard"}, V{"DVD", "DVD Long Play"}},
        // An empty library: an empty tree, empty profile fields, and no current profile written.
        ProfileCase{"NoProfileFiles", false, V{}, false, "", V{}, V{}, V{}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e

// CIPGWizardProfile: the profile page (template 131): the library as a tree of classes and names, a
// summary of one profile, and on Finish that profile's class and name into the job.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "base/translator.h"
#include "store/schedule_job.h"
#include "ui/controls_win.h"
#include "ui/property_page_win.h"

class CProfileLibrary;

class CIPGWizardProfile : public ui::PropertyPage {
public:
    CIPGWizardProfile(const Translator& translator, CProfileLibrary& library);

    void SetJob(ScheduleJob* job) { m_pJob = job; }
    // The line below the description, asked each time the page becomes current (e.g. that the
    // profile is for several programs); empty hides nothing, it just says nothing.
    void SetNoteSource(std::function<std::string()> source) { noteSource_ = std::move(source); }

    // The profile the summary stands for; empty when it stands for none.
    const std::string& ShownClass() const { return m_strClass; }
    const std::string& ShownName() const { return m_strName; }

protected:
    void DoDataExchange(bool save) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    bool OnNotify(int id, NMHDR* header, LRESULT* result) override;

    void OnSelChangedProfileTree(LRESULT* result);
    void FillProfileTree();
    // Puts the name under its class item (made when no root item shows the class's text yet) and
    // returns the name item, which carries profileIndex as the profile it stands for.
    HTREEITEM InsertProfileItem(const std::string& profileClass, const std::string& profileName,
                                int profileIndex);
    void ShowProfile(const std::string& profileClass, const std::string& profileName);

private:
    void ClearSummary();
    // Moves the drop-highlight mark to item (null: no mark).
    void MarkItem(HTREEITEM item);
    void SetDropState(HTREEITEM item, bool on) const;

    const Translator& translator_;
    CProfileLibrary& library_;

    ScheduleJob* m_pJob = nullptr;
    std::function<std::string()> noteSource_;
    std::string m_strClass;
    std::string m_strName;
    ui::TreeView m_tree;
    // The item whose mark was set as a state because the tree refused to move its own mark there.
    HTREEITEM forcedMark_ = nullptr;
    ui::ListBox m_content;
    std::string m_strTreeLabel;
    std::string m_strContentLabel;
    std::string m_strDescriptionLabel;
    std::string m_strDescription;
};

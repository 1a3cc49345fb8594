#include "profiles/profile_page_win.h"

#include "profiles/profile_description_win.h"
#include "profiles/profile_library.h"
#include "profiles/profile_summary.h"
#include "res/resource.h"
#include "ui/property_sheet_win.h"

namespace {

// A name item's data is its profile's library index plus one; class items carry 0.
LPARAM ItemDataFor(int profileIndex) {
    // The offset keeps the first profile apart from a class item: index 0 is stored as 1.
    return static_cast<LPARAM>(profileIndex) + 1;
}
// Gives -1 for a class item's 0 and for data beyond the int range, which GetProfileAt answers with
// null. The upper bound matters where LPARAM is 64 bits wide and the cast would otherwise cut the
// value.
int ProfileIndexOf(LPARAM data) {
    return data > 0 && data <= 0x7fffffff ? static_cast<int>(data - 1) : -1;
}

}  // namespace

CIPGWizardProfile::CIPGWizardProfile(const Translator& translator, CProfileLibrary& library)
    : ui::PropertyPage(IDD_PROFILE_PAGE), translator_(translator), library_(library) {}

void CIPGWizardProfile::DoDataExchange(bool save) {
    ExchangeText(save, IDC_LABEL_TREE, m_strTreeLabel);
    ExchangeText(save, IDC_LABEL_CONTENT, m_strContentLabel);
    ExchangeText(save, IDC_LABEL_DESCRIPTION, m_strDescriptionLabel);
    ExchangeText(save, IDC_DESCRIPTION, m_strDescription);
}

BOOL CIPGWizardProfile::OnInitDialog() {
    m_tree.Attach(Item(IDC_PROFILE_TREE));
    m_content.Attach(Item(IDC_PROFILE_CONTENT));
    ui::PropertyPage::OnInitDialog();

    m_strTreeLabel = translator_.Translate("ProfileList");
    m_strContentLabel = translator_.Translate("Content");
    m_strDescriptionLabel = translator_.Translate("Description");

    PlaceSheetButtons({{ID_WIZFINISH, 2}});

    // With an empty library no ShowProfile follows, so the labels rely on this update and not on
    // the one made there.
    UpdateData(false);
    FillProfileTree();
    return TRUE;
}

BOOL CIPGWizardProfile::OnSetActive() {
    SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    SetItemText(IDC_PROFILE_NOTE, noteSource_ ? noteSource_() : std::string());
    return ui::PropertyPage::OnSetActive();
}

BOOL CIPGWizardProfile::OnWizardFinish() {
    // Without a job, or when the shown names find no profile, nothing is copied and the wizard
    // still finishes.
    if (m_pJob) {
        if (const ProfileRecord* profile = library_.FindProfile(m_strClass, m_strName)) {
            SetJobText(m_pJob->ProfileClass, profile->Class);
            SetJobText(m_pJob->ProfileName, profile->Name);
        }
    }
    return ui::PropertyPage::OnWizardFinish();
}

bool CIPGWizardProfile::OnNotify(int id, NMHDR* header, LRESULT* result) {
    if (header->hwndFrom == m_tree.Handle() &&
        (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW)) {
        OnSelChangedProfileTree(result);
        return true;
    }
    return ui::PropertyPage::OnNotify(id, header, result);
}

void CIPGWizardProfile::OnSelChangedProfileTree(LRESULT* result) {
    const HTREEITEM item = m_tree.GetSelection();
    MarkItem(item);
    const ProfileRecord* profile = nullptr;
    // Only name items have a parent. A class item leaves profile null, which empties the shown
    // names, so that Finish then leaves the job's profile alone.
    if (item && m_tree.GetParentItem(item)) {
        profile = library_.GetProfileAt(ProfileIndexOf(m_tree.GetItemData(item)));
    }
    if (profile) {
        ShowProfile(profile->Class, profile->Name);
    } else {
        m_strClass.clear();
        m_strName.clear();
        ClearSummary();
    }
    *result = 0;
}

void CIPGWizardProfile::FillProfileTree() {
    const int count = library_.GetProfileCount();
    // Resolved before the tree is filled, as this may store the first profile as the current one;
    // the loop then marks whichever profile was settled on.
    const ProfileRecord* current = library_.ResolveCurrentProfile();

    m_tree.DeleteAllItems();
    // Deleting the items made this handle stale, and MarkItem would otherwise send it back to the
    // tree.
    forcedMark_ = nullptr;
    ::InvalidateRect(m_tree.Handle(), nullptr, TRUE);
    ::UpdateWindow(m_tree.Handle());

    for (int i = 0; i < count; ++i) {
        const ProfileRecord* profile = library_.GetProfileAt(i);
        if (!profile)
            continue;
        const HTREEITEM item = InsertProfileItem(profile->Class, profile->Name, i);
        if (current && profile->Class == current->Class && profile->Name == current->Name) {
            m_tree.Expand(m_tree.GetParentItem(item));
            MarkItem(item);
        }
    }
    if (current)
        ShowProfile(current->Class, current->Name);
}

HTREEITEM CIPGWizardProfile::InsertProfileItem(const std::string& profileClass,
                                               const std::string& profileName, int profileIndex) {
    // Class items are matched by their translated text, so two classes with the same translation
    // share one root item.
    const std::string classText = translator_.Translate(profileClass);
    HTREEITEM classItem = m_tree.GetRoot();
    while (classItem && m_tree.GetItemText(classItem) != classText)
        classItem = m_tree.GetNextSibling(classItem);
    if (!classItem)
        classItem = m_tree.InsertItem(classText, TVI_ROOT);
    return m_tree.InsertItem(translator_.Translate(profileName), classItem, TVI_LAST,
                             ItemDataFor(profileIndex));
}

void CIPGWizardProfile::ShowProfile(const std::string& profileClass, const std::string& profileName) {
    m_strClass = profileClass;
    m_strName = profileName;
    const ProfileRecord* profile = library_.FindProfile(m_strClass, m_strName);
    if (!profile) {
        ClearSummary();
        return;
    }
    m_content.ResetContent();
    for (const std::string& line : ProfileSummaryLines(*profile, translator_))
        m_content.AddString(line);
    // The description passes through two stages: translation and line feeds first, then the
    // system's message formatter.
    m_strDescription = FormatProfileDescription(ProfileDescriptionText(*profile, translator_));
    UpdateData(false);
}

void CIPGWizardProfile::MarkItem(HTREEITEM item) {
    if (forcedMark_ && forcedMark_ != item)
        SetDropState(forcedMark_, false);
    forcedMark_ = nullptr;
    // The tree is asked to move its own mark first, and the item's state is read back to learn
    // whether it did.
    m_tree.Select(item, TVGN_DROPHILITE);
    if (!item || (m_tree.GetItemState(item, TVIS_DROPHILITED) & TVIS_DROPHILITED))
        return;
    // Wine's tree view ignores TVM_SELECTITEM for the caret item, whatever the flag: take the mark
    // off the tree's own drop target and set it on the item as a state.
    m_tree.Select(nullptr, TVGN_DROPHILITE);
    SetDropState(item, true);
    forcedMark_ = item;
}

void CIPGWizardProfile::SetDropState(HTREEITEM item, bool on) const {
    TVITEMA tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    // The state mask limits the change to the highlight bit, so the item's other states, such as
    // expanded or selected, stay as they are.
    tv.stateMask = TVIS_DROPHILITED;
    tv.state = on ? TVIS_DROPHILITED : 0;
    m_tree.Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
}

// Leaves the shown class and name alone; the selection handler empties those itself.
void CIPGWizardProfile::ClearSummary() {
    m_content.ResetContent();
    m_strDescription.clear();
    UpdateData(false);
}

#include "schedule/schedule_page_win.h"

#include <algorithm>

#include "res/resource.h"

CIPGWizardSchd::CIPGWizardSchd(const Translator& translator, reg::RegistryApi& registry)
    : ui::PropertyPage(IDD_SCHEDULE_PAGE), translator_(translator), registry_(registry) {}

void CIPGWizardSchd::SetEntryPath(const std::string& path) {
    m_strEntryPath = path;
    m_strEntryPath.erase(std::remove(m_strEntryPath.begin(), m_strEntryPath.end(), '"'), m_strEntryPath.end());
}

BOOL CIPGWizardSchd::OnSetActive() {
    // Posted, not sent: the sheet is still switching pages.
    Sheet().Post(PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    return ui::PropertyPage::OnSetActive();
}

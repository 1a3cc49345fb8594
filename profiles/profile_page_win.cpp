#include "profiles/profile_page_win.h"

#include "res/resource.h"

CIPGWizardProfile::CIPGWizardProfile(const Translator& translator, CProfileLibrary& library)
    : ui::PropertyPage(IDD_PROFILE_PAGE), translator_(translator), library_(library) {}

BOOL CIPGWizardProfile::OnSetActive() {
    Sheet().Post(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
    return ui::PropertyPage::OnSetActive();
}

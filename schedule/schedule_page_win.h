// CIPGWizardSchd: the schedule page (template 129).
#pragma once

#include <string>

#include "app/translator.h"
#include "store/registry_api.h"
#include "store/schedule_job.h"
#include "ui/property_page_win.h"

class CIPGWizardSchd : public ui::PropertyPage {
public:
    CIPGWizardSchd(const Translator& translator, reg::RegistryApi& registry);

    void SetJob(ScheduleJob* job) { m_pJob = job; }
    // Every double quote is removed, wherever it stands.
    void SetEntryPath(const std::string& path);
    const std::string& EntryPath() const { return m_strEntryPath; }

protected:
    BOOL OnSetActive() override;

private:
    const Translator& translator_;
    reg::RegistryApi& registry_;
    std::string m_strEntryPath;
    ScheduleJob* m_pJob = nullptr;
};

// CIPGWizardProfile: the profile page (template 131).
#pragma once

#include "app/translator.h"
#include "store/schedule_job.h"
#include "ui/property_page_win.h"

class CProfileLibrary;

class CIPGWizardProfile : public ui::PropertyPage {
public:
    CIPGWizardProfile(const Translator& translator, CProfileLibrary& library);

    void SetJob(ScheduleJob* job) { m_pJob = job; }

protected:
    BOOL OnSetActive() override;

private:
    const Translator& translator_;
    CProfileLibrary& library_;
    ScheduleJob* m_pJob = nullptr;
};

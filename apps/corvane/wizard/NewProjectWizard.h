#pragma once

#include "wizard/NewProject.h"

#include <QWizard>

// Defines a new calibration project page by page: raw files, sound velocity and set-up, the
// system to calibrate (only when the raw data hold a laser) and the project file. Writes no
// file itself.
class NewProjectWizard : public QWizard
{
    Q_OBJECT
public:
    enum ePage
    {
        PageRawInput = 1,
        PageAuxFiles = 2,
        PageSetup = 3,
        PageName = 4
    };

    explicit NewProjectWizard(const sNewProject &project, QWidget *parent = nullptr);
    ~NewProjectWizard() override;

    sNewProject projectSettings() const { return m_project; }
    sNewProject &record() { return m_project; }

    void done(int result) override;

private:
    sNewProject m_project;
};

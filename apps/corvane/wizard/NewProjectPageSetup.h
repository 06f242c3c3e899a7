/*
 * The controls of this page are only a view of the project record: initializePage() fills them and
 * validatePage() writes them back, so edits reach the record when the user moves on.
 */
#pragma once

#include <QWizardPage>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
struct sNewProject;

// Step 3, only for raw data with a laser: which system is calibrated and the laser range gate.
class NewProjectPageSetup : public QWizardPage
{
    Q_OBJECT
public:
    NewProjectPageSetup(sNewProject *project, QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;
    int nextId() const override;

    QRadioButton *laserButton() const { return m_laser; }
    QRadioButton *multibeamButton() const { return m_multibeam; }
    QCheckBox *blockingBox() const { return m_useBlocking; }
    QDoubleSpinBox *minimumBox() const { return m_minimum; }
    QDoubleSpinBox *maximumBox() const { return m_maximum; }

private:
    // Runs on clicks and at the end of initializePage().
    void updateBlocking();

    // Not owned; the wizard passes a pointer to its own copy.
    sNewProject *m_project;
    QGroupBox *m_selection = nullptr;
    QGroupBox *m_blocking = nullptr;
    QRadioButton *m_laser = nullptr;
    QRadioButton *m_multibeam = nullptr;
    QCheckBox *m_useBlocking = nullptr;
    QDoubleSpinBox *m_minimum = nullptr;
    QDoubleSpinBox *m_maximum = nullptr;
};

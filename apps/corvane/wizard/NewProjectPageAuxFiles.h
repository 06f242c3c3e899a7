#pragma once

#include <QWizardPage>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
struct sNewProject;

// Step 2: how the sound-velocity profile is obtained, an optional additional set-up file with
// a multibeam model override, and an optional post-processed trajectory.
class NewProjectPageAuxFiles : public QWizardPage
{
    Q_OBJECT
public:
    static const QStringList svpPatterns;

    NewProjectPageAuxFiles(sNewProject *project, QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

    // The oldest file of the first pattern that matches anything in the folder.
    static QString proposedSvpFile(const QString &folder);
    // The oldest XML file of the folder, unless it is a modified project configuration.
    static QString proposedSetupFile(const QString &folder);
    // 00:00 UTC of the GPS week holding the time.
    static QDateTime gpsWeekStart(const QDateTime &time);

    QRadioButton *svpInternalButton() const { return m_svpInternal; }
    QLineEdit *svpEdit() const { return m_svpEdit; }
    QLineEdit *setupEdit() const { return m_setupEdit; }
    QGroupBox *setupGroup() const { return m_setupGroup; }
    QComboBox *manufacturerBox() const { return m_manufacturer; }
    QComboBox *modelBox() const { return m_model; }
    QCheckBox *overruleBox() const { return m_overrule; }

    bool takesSetup = false;
    int svpRecordCount = 0;
    bool weekTimeFormat = false;

public slots:
    void onBrowseSvp();
    void onBrowseSetup();
    void enableControls();
    void onBrowseTrajectory();
    void loadTrajectoryFileTime();

private:
    void fillModels();
    void critical(const QString &text);

    sNewProject *m_project;
    QGroupBox *m_setupGroup = nullptr;
    QCheckBox *m_setup = nullptr;
    QLineEdit *m_setupEdit = nullptr;
    QPushButton *m_setupBrowse = nullptr;
    QCheckBox *m_overrule = nullptr;
    QComboBox *m_manufacturer = nullptr;
    QComboBox *m_model = nullptr;
    QRadioButton *m_svpFile = nullptr;
    QLineEdit *m_svpEdit = nullptr;
    QPushButton *m_svpBrowse = nullptr;
    QRadioButton *m_svpInternal = nullptr;
    QRadioButton *m_fromPings = nullptr;
    QCheckBox *m_trajectory = nullptr;
    QLineEdit *m_trajectoryEdit = nullptr;
    QPushButton *m_trajectoryBrowse = nullptr;
    QLabel *m_dateLabel = nullptr;
    QDateEdit *m_date = nullptr;
    QToolButton *m_loadDate = nullptr;
};

#pragma once

#include <QDialog>

class ProjectManagement;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// What the two height-shift-by-table dialogs share: the project's point-time summary, the file
// field with its browse, folder and preview buttons, the last-file question and the overlap
// status of the table's span against the point times.
class DiaHeightShiftTableBase : public QDialog
{
    Q_OBJECT

public:
    // Checked in this order: 5 no enabled file, 4 empty table, 1 a point time 0, 2 points
    // start before the table, 3 points end after it, else 0.
    static int overlapStatus(int enabledFiles, bool tableEmpty, double earliest, double latest,
        double firstRecord, double lastRecord);
    // "dd-MM-yyyy hh:mm:ss.zzz" in UTC.
    static QString formatUtcTime(double seconds);

    int enabledFileCount() const { return m_fileCount; }
    double earliestPointTime() const { return m_earliest; }
    double latestPointTime() const { return m_latest; }
    QLineEdit *fileField() const { return m_file; }
    QLabel *statusLabel() const { return m_status; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    const QString &lastFile() const { return m_lastFile; }

public slots:
    void onExplore();

protected:
    // prefix: the settings keys' group ("DiaHeightShiftDelayedHeave").
    DiaHeightShiftTableBase(ProjectManagement &project, const QString &prefix, QWidget *parent);

    // The common rows; the calculation group is the derived dialog's to fill.
    void buildForm(const QString &intro, const QString &pointTitle, const QString &fileTitle,
        const QString &countLabel);
    void showPointSummary();
    // The question on the last file, 250 ms after construction when it exists.
    void scheduleLastFileQuestion();
    // Yes: reads it; No or no file: empties the field.
    void askLoadLastFile(const QString &title, const QString &text);
    virtual void readFile(const QString &path) = 0;
    // The derived dialog's last-file question.
    virtual void readLastFileOnRequest() = 0;
    void loadCommonSettings();
    void saveCommonSettings();

    ProjectManagement &m_project;
    QString m_prefix;
    QString m_lastFile;
    QString m_lastFilter;
    int m_fileCount = 0;
    double m_earliest = 0.0;
    double m_latest = 0.0;

    QGridLayout *m_layout = nullptr;
    QGroupBox *m_calculation = nullptr;
    QLineEdit *m_file = nullptr;
    QToolButton *m_browse = nullptr;
    QToolButton *m_explore = nullptr;
    QToolButton *m_view = nullptr;
    QLabel *m_fileCountLabel = nullptr;
    QLabel *m_fileStart = nullptr;
    QLabel *m_fileEnd = nullptr;
    QLabel *m_startTime = nullptr;
    QLabel *m_endTime = nullptr;
    QLabel *m_recordCount = nullptr;
    QLabel *m_status = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

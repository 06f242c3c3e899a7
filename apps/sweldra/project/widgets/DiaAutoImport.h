#pragma once

#include "project/widgets/SubstringIndex.h"
#include "util/RecordingLock.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

struct AutoImportSettings
{
    qint32 checkInterval = 1000; // milliseconds; never stored
    QString monitorFolder;
    QStringList nameFilters;
    bool applyFilter = false;

    AutoImportSettings();
    // The patterns of the point formats that are imported by a result reader, without text,
    // QPD files and grids.
    static QStringList defaultNameFilters();
};

// Watches a folder while a survey runs elsewhere and reports every new, finished point file
// in it; the main window adds what it reports to the project.
class DiaAutoImport : public QDialog
{
    Q_OBJECT

public:
    DiaAutoImport(const QString &filterGroupName, QWidget *parent = nullptr);
    ~DiaAutoImport() override;

    void setKnownFiles(const QStringList &files) { m_knownFiles.assign(files); }
    void setMonitorFolder(const QString &folder);
    const AutoImportSettings &settings() const { return m_settings; }
    bool isMonitoring() const { return m_monitoring; }
    int filesRead() const { return m_filesRead; }
    QString historyText() const;
    QString statusText() const;

    bool isKnown(const QString &name) const;
    // Exists, not hidden, writable, and no other process has it open; on a share, also no
    // other computer: no recording lock of a running recorder beside it, and its size and time
    // unchanged for longer than the share's attribute cache, as timed by this machine's clock.
    // A file of another account, whose lease only its owner may take, is told by the share's rule.
    bool isReady(const QString &name);
    // The steady clock (milliseconds) that times how long a file on a share stayed unchanged.
    void setClock(const Tvl::Util::ChangeWatch::Clock &clock)
    {
        m_clock = clock ? clock : &Tvl::Util::ChangeWatch::steadyMilliseconds;
        m_unchanged = Tvl::Util::ChangeWatch(clock);
    }
    // The longest a check goes through files before it leaves the rest to the next one, so
    // that a share's thousands of files never hold the window for long.
    static constexpr qint64 checkBudgetMilliseconds = 300;
    QStringList listFolder() const;
    // Files reported but not added to the project: found again at a later check.
    void notAdded(const QStringList &files);

signals:
    void OnNewFiles(QStringList NewFiles, bool bFilter);

public slots:
    void OnStartStopMonitoring();
    void OnCheckFiles();
    void OnBrowseFolder();
    void OnFilter();
    void reject() override;

private:
    struct FileState
    {
        qint64 size = -1;
        QDateTime modified;
    };
    enum class Readiness
    {
        Ready,
        NotReady,
        // The share's rule (another computer, another account) has not decided: it may be
        // written there still.
        Waiting,
    };
    // A file at the start that waits for the share's rule to tell whether it is finished.
    struct StartWait
    {
        QString name;
        qint64 since = -1; // first looked at, by m_clock; -1 before the first look
        bool decided = false;
    };

    void start();
    void stop();
    void log(const QString &text);
    void restoreSettings();
    void storeSettings();
    QString pathOf(const QString &name) const;
    Readiness readiness(const QString &name);
    // On a disk another computer may write, or a file of another account: neither a recording
    // there nor any writer changes it. The reason is told once in the history.
    bool isWrittenNowhere(const QString &name, const QString &path, const QString &reason = QString());
    // The names a check looks at: the files of the folder by their names alone, which a share
    // lists without asking for each file (readiness asks what the listing at the start does).
    QStringList namesToCheck() const;
    // The listed files that are new and ready, counted, logged and marked as seen and known, as
    // far as the check's time allows: the rest of the listing goes on at the next check.
    QStringList takeNewFiles(const QElapsedTimer &spent);
    // The files at the start that waited for the share's rule: once each is told, those that
    // are ready are offered as at the start, and reported on Yes.
    QStringList takeStartFiles(const QElapsedTimer &spent);
    void reportNew(const QString &name, QStringList &found);
    // Tells, once each, the files the share's rule took that changed since, as far as the check's
    // time allows.
    void tellTakenThatChanged(const QElapsedTimer &spent);
    // The question of the start about the files the project does not hold; true on Yes.
    bool askToAdd(int count);
    // Names each file of the folder that cannot be taken by its name, once.
    void logUnreadable();
    // The seen list and its names folded, so that a folder of 100,000 files is checked at once.
    void setSeen(const QStringList &names);
    void addSeen(const QString &name);
    bool wasSeen(const QString &name) const;
    void removeSeen(const QString &name);

    AutoImportSettings m_settings;
    SubstringIndex m_knownFiles;
    QStringList m_seenFiles;
    // Each folded name of m_seenFiles with the number of its entries.
    QHash<QString, int> m_seenKeys;
    int m_filesRead = 0;
    QDateTime m_startTime;
    bool m_monitoring = false;
    // A check is going through the folder's listing, or the batch it found is importing.
    bool m_listing = false;
    // Files whose readiness is told by size and time: what the previous check saw.
    QMap<QString, FileState> m_lastStates;
    // Files on a share: how long each, and the recording it belongs to, stayed as they are.
    Tvl::Util::ChangeWatch::Clock m_clock = &Tvl::Util::ChangeWatch::steadyMilliseconds;
    Tvl::Util::ChangeWatch m_unchanged;
    // The files at the start still waiting for the share's rule, in listing order, and the
    // next one a check looks at.
    std::vector<StartWait> m_startWaiting;
    size_t m_startNext = 0;
    // The listing a check goes through, and the next name of it.
    QStringList m_pass;
    int m_passNext = 0;
    // The files on a share the history told as still written on another computer, once each.
    QSet<QString> m_recordingTold;
    // Files the share's rule has just found unchanged long enough, until reported.
    QSet<QString> m_quietByRule;
    // The files the share's rule took, as they were then: a recorder on a computer that slept
    // stamped nothing meanwhile, and one that changes afterwards was not finished.
    QMap<QString, FileState> m_takenByRule;
    // The unreadable names the history has told; a set, as a folder may hold thousands.
    QSet<QString> m_unreadableTold;

    QTimer *m_timer = nullptr;
    QLineEdit *m_folder = nullptr;
    QToolButton *m_browse = nullptr;
    QCheckBox *m_filter = nullptr;
    QLabel *m_runningTime = nullptr;
    QLabel *m_filesReadLabel = nullptr;
    QLabel *m_lastFile = nullptr;
    QLabel *m_lastRead = nullptr;
    QPlainTextEdit *m_history = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};

/*
 * Polls one folder on a timer and passes finished point files on through OnNewFiles. start() takes
 * a listing as the baseline of seen names, offers those already finished, and starts the timer.
 * Each tick runs OnCheckFiles, which first settles the files left undecided at the start, then
 * goes on through the current listing, then looks again at files the share's rule took; all three
 * share one time budget. reportNew() enters a file as seen and known, which keeps later checks
 * from reporting it until notAdded() takes it out again. Log lines and the import may run events,
 * so m_listing turns away a check that begins inside another.
 */
#include "project/widgets/DiaAutoImport.h"

#include "decode/files/FileTypes.h"
#include "util/FilePaths.h"
#include "util/StandardFolders.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("DiaAutoImport/geometry");
const QString folderKey = QStringLiteral("DiaAutoImport/MonitorFolder");
const QString filterKey = QStringLiteral("DiaAutoImport/ApplyFilter");

QString clockText(const QDateTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

AutoImportSettings::AutoImportSettings()
    : monitorFolder(Tvl::Util::documentsFolder())
    , nameFilters(defaultNameFilters())
{
}

// One filter may hold several patterns separated by blanks: "*.a *.b" gives two entries. A pattern
// that several formats share is kept once, at its first place.
QStringList AutoImportSettings::defaultNameFilters()
{
    QStringList patterns;
    const QStringList filters = Tvl::Decode::fileDialogFilters(
        false, false, false, false, false, Tvl::Decode::fileTypeGroupResult);
    for (const QString &filter : filters)
        patterns << filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    patterns.removeDuplicates();
    return patterns;
}

DiaAutoImport::DiaAutoImport(const QString &filterGroupName, QWidget *parent)
    : QDialog(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("DiaAutoImport"));
    setWindowTitle(tr("Automatic File Import"));
    resize(373, 460);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Automatic File Import"), this);
    auto *groupLayout = new QGridLayout(group);
    auto *explanation = new QLabel(
        tr("This monitors a folder for new point files and automatically imports them into the project."), group);
    explanation->setWordWrap(true);
    groupLayout->addWidget(explanation, 0, 0, 1, 3);
    groupLayout->addWidget(new QLabel(tr("Folder:"), group), 1, 0);
    m_folder = new QLineEdit(group);
    m_folder->setObjectName(QStringLiteral("edtFolder"));
    m_folder->setReadOnly(true);
    groupLayout->addWidget(m_folder, 1, 1);
    m_browse = new QToolButton(group);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setText(QStringLiteral("..."));
    m_browse->setMinimumWidth(24);
    groupLayout->addWidget(m_browse, 1, 2);
    m_filter = new QCheckBox(tr("Filter after import, group:") + QStringLiteral(" '") + filterGroupName
            + QStringLiteral("'"),
        group);
    m_filter->setObjectName(QStringLiteral("cbFilter"));
    groupLayout->addWidget(m_filter, 2, 0, 1, 3);
    layout->addWidget(group);

    auto *tabs = new QTabWidget(this);
    auto *status = new QWidget(tabs);
    auto *statusGrid = new QGridLayout(status);
    statusGrid->setHorizontalSpacing(20);
    // Adds a caption and its value label as one row and returns the value label, the only one of
    // the two that is updated later.
    auto addRow = [&](int row, const QString &caption, const QString &initial, const char *name) {
        statusGrid->addWidget(new QLabel(caption, status), row, 0);
        auto *value = new QLabel(initial, status);
        value->setObjectName(QLatin1String(name));
        statusGrid->addWidget(value, row, 1);
        return value;
    };
    m_runningTime = addRow(0, tr("Running Time:"), QStringLiteral("00:00:00"), "lbRunningTime");
    m_filesReadLabel = addRow(1, tr("Files Read:"), QStringLiteral("0"), "lbFilesRead");
    m_lastFile = addRow(2, tr("Last File Name:"), QStringLiteral("--"), "lbLastFile");
    m_lastRead = addRow(3, tr("Last Read:"), QStringLiteral("--"), "lbLastRead");
    // The empty row below the four takes the spare height, so the rows stay together at the top.
    statusGrid->setRowStretch(4, 1);
    tabs->addTab(status, tr("Status"));
    m_history = new QPlainTextEdit(tabs);
    m_history->setObjectName(QStringLiteral("teHistory"));
    m_history->setReadOnly(true);
    tabs->addTab(m_history, tr("History"));
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs, 1);

    auto *bottom = new QHBoxLayout;
    // The state words are not passed through tr(), so statusText() returns the same words in every
    // language.
    m_status = new QLabel(QStringLiteral("IDLE"), this);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    bottom->addWidget(m_status);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    m_startButton = buttons->button(QDialogButtonBox::Ok);
    m_closeButton = buttons->button(QDialogButtonBox::Close);
    m_startButton->setText(tr("Start"));
    m_closeButton->setText(tr("Close"));
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Only the Ok button's own click is connected, not the box's accepted signal, so Start leaves
    // the dialog open. Close arrives as rejected and ends in reject(), as the Escape key does.
    connect(m_startButton, &QPushButton::clicked, this, &DiaAutoImport::OnStartStopMonitoring);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAutoImport::reject);
    connect(m_browse, &QToolButton::pressed, this, &DiaAutoImport::OnBrowseFolder);
    // clicked comes from the user's clicks only; the setChecked() below does not run OnFilter.
    connect(m_filter, &QCheckBox::clicked, this, &DiaAutoImport::OnFilter);
    connect(m_timer, &QTimer::timeout, this, &DiaAutoImport::OnCheckFiles);

    // Comes after resize() and after the widgets are made: a stored geometry replaces the default
    // size, and the two fields then show the restored values.
    restoreSettings();
    m_folder->setText(QDir::toNativeSeparators(m_settings.monitorFolder));
    m_filter->setChecked(m_settings.applyFilter);
}

DiaAutoImport::~DiaAutoImport() = default;

// The geometry key stands for "stored before": without it the defaults stay. The folder needs no
// check of its own, as storeSettings() writes it together with the geometry; the filter has one
// and otherwise keeps its default.
void DiaAutoImport::restoreSettings()
{
    QSettings settings;
    if (!settings.contains(geometryKey))
        return;
    restoreGeometry(settings.value(geometryKey).toByteArray());
    m_settings.monitorFolder = settings.value(folderKey).toString();
    if (settings.contains(filterKey))
        m_settings.applyFilter = settings.value(filterKey).toBool();
}

// Called by reject() when the dialog really closes, so hiding it during a watch stores nothing.
void DiaAutoImport::storeSettings()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(folderKey, m_settings.monitorFolder);
    settings.setValue(filterKey, m_settings.applyFilter);
}

// The settings keep the path as given and only the field shows native separators. The seen names
// and the current listing are not touched: start() rebuilds them, and Browse is disabled during a
// watch.
void DiaAutoImport::setMonitorFolder(const QString &folder)
{
    m_settings.monitorFolder = folder;
    m_folder->setText(QDir::toNativeSeparators(folder));
}

QString DiaAutoImport::historyText() const
{
    return m_history->toPlainText();
}

QString DiaAutoImport::statusText() const
{
    return m_status->text();
}

// cleanPath() works on the text alone and drops a doubled slash: folder "/data/" and name "a.pts"
// give "/data/a.pts".
QString DiaAutoImport::pathOf(const QString &name) const
{
    return QDir::cleanPath(m_settings.monitorFolder + QLatin1Char('/') + name);
}

// Only the bare file name is looked up, so a full path and its plain name get the same answer.
bool DiaAutoImport::isKnown(const QString &name) const
{
    return m_knownFiles.anyContains(QFileInfo(name).fileName());
}

// m_seenFiles and m_seenKeys change together here, in addSeen() and in removeSeen(): the counts in
// the hash add up to the length of the list. Two names that fold to the same key give one entry
// with count 2.
void DiaAutoImport::setSeen(const QStringList &names)
{
    m_seenFiles = names;
    m_seenKeys.clear();
    for (const QString &name : names)
        ++m_seenKeys[SubstringIndex::folded(name)];
}

void DiaAutoImport::addSeen(const QString &name)
{
    m_seenFiles << name;
    ++m_seenKeys[SubstringIndex::folded(name)];
}

// Asks the hash instead of going through the list. A name also counts as seen when another
// spelling with the same folded form was.
bool DiaAutoImport::wasSeen(const QString &name) const
{
    return m_seenKeys.contains(SubstringIndex::folded(name));
}

// The list loses the exact spelling only, while the hash counts folded names. With two spellings
// under one key the count goes from 2 to 1 and wasSeen() stays true for both; the key goes when
// the count reaches 0. A name not in the list leaves the hash alone, or the two would drift apart.
void DiaAutoImport::removeSeen(const QString &name)
{
    const int removed = m_seenFiles.removeAll(name);
    if (removed == 0)
        return;
    const QString key = SubstringIndex::folded(name);
    const auto entry = m_seenKeys.find(key);
    if (entry != m_seenKeys.end() && (*entry -= removed) <= 0)
        m_seenKeys.erase(entry);
}

// Waiting and NotReady are the same to a check of new files: either way the name is not marked as
// seen and comes up again in the next listing.
bool DiaAutoImport::isReady(const QString &name)
{
    return readiness(name) == Readiness::Ready;
}

// More than a query: it writes to the history and keeps what it saw in m_lastStates or m_unchanged
// for the next call to compare with. A file may therefore need several calls before it is Ready.
DiaAutoImport::Readiness DiaAutoImport::readiness(const QString &name)
{
    const QString path = pathOf(name);
    const QFileInfo info(path);
    // The name may come from a listing some checks old; a file removed since then fails isFile()
    // here.
    if (!info.isFile() || info.isHidden() || !Tvl::Util::isFileWritable(path))
        return Readiness::NotReady;
    const auto byShareRule = [&](const QString &reason) {
        return isWrittenNowhere(name, path, reason) ? Readiness::Ready : Readiness::Waiting;
    };
    // Opening without sharing never fails here, so a file still being written is told by
    // whether any other process has it open; where leases are not offered, by its size and
    // time staying the same from one check to the next.
    switch (Tvl::Util::probeWriteLease(path)) {
    case Tvl::Util::WriteLease::Granted:
        // Once the lease gives an answer, the size and time of an earlier check are dropped.
        // Should leases stop being offered later, the comparison below starts again with two fresh
        // looks.
        m_lastStates.remove(name);
        if (!Tvl::Util::leaseSeesEveryWriter(path))
            return byShareRule(QString());
        log(tr("Write lease on ") + name + tr(" taken: no other program has it open"));
        return Readiness::Ready;
    case Tvl::Util::WriteLease::Busy:
        m_lastStates.remove(name);
        return Readiness::NotReady;
    case Tvl::Util::WriteLease::Refused: {
        // Only its owner may ask whether another program has it open: another account's
        // recorder may hold it open between two pings however long, as on a share.
        m_lastStates.remove(name);
        // arg() applies to the translated part only, so a "%1" in the path itself is left as it
        // is.
        const QString owner = Tvl::Util::otherAccountNote(path);
        return byShareRule((owner.isEmpty() ? QDir::toNativeSeparators(path) : owner)
            + tr(", whose write lease only its owner may take: it is imported once it and its "
                 "recording have stayed unchanged for %1 s.")
                  .arg(Tvl::Util::ChangeWatch::quietMilliseconds / 1000));
    }
    case Tvl::Util::WriteLease::Unsupported:
        if (!Tvl::Util::leaseSeesEveryWriter(path))
            return byShareRule(QString());
        break;
    }
    // Needs two looks that agree. A first look at 4096 bytes is stored and gives NotReady; a
    // second with the same size and time gives Ready, while one at 8192 bytes replaces the entry
    // and gives NotReady again. The comparison is made before insert(), which overwrites the entry
    // it reads.
    const FileState now { info.size(), info.lastModified() };
    const auto previous = m_lastStates.constFind(name);
    const bool unchanged = previous != m_lastStates.constEnd() && previous->size == now.size
        && previous->modified == now.modified;
    m_lastStates.insert(name, now);
    if (unchanged)
        log(tr("No write lease on ") + name + tr(", size and time unchanged since the last check"));
    return unchanged ? Readiness::Ready : Readiness::NotReady;
}

bool DiaAutoImport::isWrittenNowhere(const QString &name, const QString &path, const QString &reason)
{
    // The lease sees this machine's programs only: another computer's recorder is told by the
    // lock it keeps beside its raw file, any other writer by the file staying as it is.
    const qint64 quiet = m_unchanged.unchangedFor(path, { path });
    // Where the file is itself the raw file, a default state is used and no lock is asked for.
    const QString raw = Tvl::Util::withExtension(path, QStringLiteral("tvlraw"), false);
    const Tvl::Util::RecordingLockState recording
        = raw == path ? Tvl::Util::RecordingLockState() : Tvl::Util::recordingLockState(raw, &m_unchanged, { path });
    if (recording.kind != Tvl::Util::RecordingLockState::Free) {
        // The lock's note and the reason below share this set, so a waiting file gets one "Not
        // imported yet" line, whichever comes first, until it has passed the rule.
        if (!m_recordingTold.contains(name)) {
            m_recordingTold << name;
            log(tr("Not imported yet: ") + recording.note);
        }
        return false;
    }
    if (quiet < Tvl::Util::ChangeWatch::quietMilliseconds) {
        if (!reason.isEmpty() && !m_recordingTold.contains(name)) {
            m_recordingTold << name;
            log(tr("Not imported yet: ") + reason);
        }
        return false;
    }
    // The timing and the told mark are dropped, so a file that comes back through notAdded() has
    // to stay unchanged for the whole time again. m_quietByRule tells reportNew() to keep the
    // file's size and time for tellTakenThatChanged().
    m_unchanged.forget(path);
    m_recordingTold.remove(name);
    m_quietByRule << name;
    log((reason.isEmpty() ? tr("On a share, ") : QString()) + name + tr(" unchanged for ")
        + QString::number(Tvl::Util::ChangeWatch::quietMilliseconds / 1000)
        + tr(" s, and no recording holds it"));
    return true;
}

// The baseline of start(). QDir::Writable leaves out files that cannot be written now; not being
// in the seen list, they are taken by a later check once they can be, as namesToCheck() does list
// them.
QStringList DiaAutoImport::listFolder() const
{
    QStringList names;
    const QFileInfoList entries = QDir(m_settings.monitorFolder)
                                      .entryInfoList(m_settings.nameFilters, QDir::Files | QDir::Writable, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        names << entry.fileName();
    return names;
}

QStringList DiaAutoImport::namesToCheck() const
{
    return QDir(m_settings.monitorFolder).entryList(m_settings.nameFilters, QDir::Files, QDir::Unsorted);
}

void DiaAutoImport::logUnreadable()
{
    for (const QString &name :
        Tvl::Util::unreadableFileNames(m_settings.monitorFolder, m_settings.nameFilters)) {
        if (m_unreadableTold.contains(name))
            continue;
        // Marked before the log line, whose events could otherwise lead here again and tell the
        // name twice.
        m_unreadableTold << name;
        log(tr("Not imported, its name is not valid UTF-8 (rename it to import it): ") + name);
    }
}

// Runs pending events after adding the line, so a click or a timer tick may be handled, and
// members changed, before it returns.
void DiaAutoImport::log(const QString &text)
{
    m_history->appendPlainText(QStringLiteral("[") + clockText(QDateTime::currentDateTime())
        + QStringLiteral("] ") + text);
    QCoreApplication::processEvents();
}

void DiaAutoImport::OnStartStopMonitoring()
{
    if (m_monitoring)
        stop();
    else
        start();
}

void DiaAutoImport::start()
{
    // The second button reads "Hide" during a watch because reject() then does not close the
    // dialog.
    m_startButton->setText(tr("Stop"));
    m_closeButton->setText(tr("Hide"));
    m_startTime = QDateTime::currentDateTime();
    m_status->setText(QStringLiteral("MONITOR"));
    m_browse->setEnabled(false);
    QStringList seen = listFolder();
    m_unreadableTold.clear();
    logUnreadable();
    m_startWaiting.clear();
    m_startNext = 0;
    // An empty listing with its index at 0 counts as gone through, so the first check lists the
    // folder anew.
    m_pass.clear();
    m_passNext = 0;
    // On a share every file waits for its rule: the checks look at them, a few at a time.
    const bool onShare = !Tvl::Util::leaseSeesEveryWriter(m_settings.monitorFolder);
    // Positions in seen, not names, in rising order.
    std::vector<int> waiting;
    for (int i = 0; i < seen.size(); ++i) {
        // Known files stay in the seen list, and so do those found NotReady below: later checks of
        // this watch pass over them.
        if (isKnown(seen[i]))
            continue;
        if (onShare) {
            m_startWaiting.push_back({ seen[i] });
            continue;
        }
        switch (readiness(seen[i])) {
        case Readiness::Ready:
            waiting.push_back(i);
            break;
        case Readiness::Waiting:
            // Timed from after the first look, as the rule's own time is: looking at the files
            // before takes time too.
            m_startWaiting.push_back({ seen[i], m_clock() });
            break;
        case Readiness::NotReady:
            break;
        }
    }
    // On Yes the files leave the seen list and the coming checks find them as new; on No they stay
    // in it and are not offered again in this watch. Removal runs from the back so that the
    // remaining positions hold: for positions 1 and 3, removing 1 first would move the other file
    // to 2.
    if (!waiting.empty() && askToAdd(int(waiting.size()))) {
        for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
            seen.removeAt(*it);
    }
    // Files in m_startWaiting are in this list too, which keeps takeNewFiles() off them while
    // takeStartFiles() decides.
    setSeen(seen);
    m_timer->start(m_settings.checkInterval);
    m_monitoring = true;
    log(tr("Start Folder Watch - found ") + QString::number(m_seenFiles.size()) + tr(" files on start"));
}

// exec() runs events while the question stands. When a check asks it, timer ticks go on and
// m_listing turns them away.
bool DiaAutoImport::askToAdd(int count)
{
    QMessageBox box(QMessageBox::Question, tr("Auto Import"),
        tr("The folder contains ") + QString::number(count)
            + tr(" files that are not yet part of the project, do you wish to add them now?"),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::NoButton);
    if (box.exec() != QMessageBox::Yes)
        return false;
    log(tr("Found ") + QString::number(count) + tr(" files on Startup that will be added"));
    return true;
}

void DiaAutoImport::stop()
{
    m_startButton->setText(tr("Start"));
    m_closeButton->setText(tr("Close"));
    m_status->setText(QStringLiteral("IDLE"));
    m_browse->setEnabled(true);
    // The timer stops and the flag falls before the log line runs events, so no tick comes in from
    // there.
    m_timer->stop();
    m_monitoring = false;
    m_startWaiting.clear();
    log(tr("Stopped Folder Watch"));
}

void DiaAutoImport::reportNew(const QString &name, QStringList &found)
{
    ++m_filesRead;
    log(tr("New File: ") + name);
    found << pathOf(name);
    m_knownFiles.append(name);
    addSeen(name);
    // For files the share's rule passed, the size and time are kept now, before OnNewFiles is
    // emitted, so that a change during the import is noticed as well.
    if (m_quietByRule.remove(name)) {
        const QFileInfo info(pathOf(name));
        m_takenByRule.insert(name, { info.size(), info.lastModified() });
    }
}

void DiaAutoImport::tellTakenThatChanged(const QElapsedTimer &spent)
{
    QStringList changed;
    // The loop moves on inside its body, since erase() already returns the next entry. Unchanged
    // files stay in the map and are compared again at later checks; a changed one is erased, so it
    // is told once.
    for (auto taken = m_takenByRule.begin();
         taken != m_takenByRule.end() && spent.elapsed() < checkBudgetMilliseconds;) {
        const QFileInfo info(pathOf(taken.key()));
        if (info.exists() && info.size() == taken->size && info.lastModified() == taken->modified) {
            ++taken;
            continue;
        }
        // Moved or removed since: nothing more of it comes here.
        if (info.exists())
            changed << taken.key();
        taken = m_takenByRule.erase(taken);
    }
    // After the loop: a log line runs events, which may change the list.
    for (const QString &name : changed) {
        const QString text = tr("%1 changed after it was imported: it was still being recorded "
                                "when it was taken (its recorder may have slept meanwhile). The "
                                "project holds only what it held then; add it again to import the "
                                "whole line.")
                                 .arg(QDir::toNativeSeparators(pathOf(name)));
        log(text);
        auto *box
            = new QMessageBox(QMessageBox::Warning, tr("Auto Import"), text, QMessageBox::Ok, this);
        // Each box is shown without waiting for an answer and deletes itself when closed, so the
        // check goes on.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    }
}

// One listing may last several checks: if the time runs out after 2000 of 5000 names, the next
// check goes on with the 2001st. A file that appears meanwhile is found once a new listing is
// made. The time is tested between files, so a single slow one may exceed it.
QStringList DiaAutoImport::takeNewFiles(const QElapsedTimer &spent)
{
    QStringList found;
    if (m_passNext >= m_pass.size()) {
        logUnreadable();
        m_pass = namesToCheck();
        m_passNext = 0;
    }
    while (m_passNext < m_pass.size() && spent.elapsed() < checkBudgetMilliseconds) {
        // The name is copied and the index moved on before anything below can log, as events may
        // reset the listing through start().
        const QString name = m_pass.at(m_passNext++);
        // The hash lookup comes first because it spares the seen files, usually nearly the whole
        // folder, the disk access of isReady().
        if (wasSeen(name))
            continue;
        if (isKnown(name) || !isReady(name))
            continue;
        reportNew(name, found);
    }
    return found;
}

QStringList DiaAutoImport::takeStartFiles(const QElapsedTimer &spent)
{
    QStringList found;
    if (m_startWaiting.empty())
        return found;
    // Looks at each file at most once per check, and m_startNext carries the place over to the
    // next. With five files and time for two, the checks look at 0 and 1, then 2 and 3, then 4 and
    // 0.
    for (size_t looked = 0; looked < m_startWaiting.size() && spent.elapsed() < checkBudgetMilliseconds;
         ++looked) {
        StartWait &file = m_startWaiting[m_startNext];
        m_startNext = (m_startNext + 1) % m_startWaiting.size();
        if (file.decided)
            continue;
        // Read before the look, so the time readiness() itself takes does not count towards the
        // file's limit.
        const qint64 now = m_clock();
        const Readiness ready = readiness(file.name);
        // Must be set before the limit is tested: with since still -1, the whole clock value would
        // count as waited and the file would be given up at its first look.
        if (ready == Readiness::Waiting && file.since < 0)
            file.since = m_clock();
        // Still changing once the rule's time has passed: it was being written at the start.
        file.decided = ready != Readiness::Waiting
            || now - file.since >= Tvl::Util::ChangeWatch::quietMilliseconds;
        // An empty name marks a file that will not be offered. The entry stays so that the
        // positions hold until the whole list is cleared; the file stays in the seen list.
        if (file.decided && ready != Readiness::Ready)
            file.name.clear();
    }
    // The question is held back until the last file is decided, so it is asked once for all of
    // them.
    if (std::any_of(m_startWaiting.begin(), m_startWaiting.end(),
            [](const StartWait &file) { return !file.decided; }))
        return found;
    QStringList ready;
    for (const StartWait &file : m_startWaiting)
        if (!file.name.isEmpty())
            ready << file.name;
    m_startWaiting.clear();
    m_startNext = 0;
    if (ready.isEmpty())
        return found;
    // The watch may have been stopped while the question stood; then nothing is reported even on
    // Yes.
    if (!askToAdd(ready.size()) || !m_monitoring)
        return found;
    for (const QString &name : ready) {
        // The name has been in the seen list since start() and reportNew() adds it again; without
        // this it would be counted twice.
        removeSeen(name);
        reportNew(name, found);
    }
    return found;
}

void DiaAutoImport::OnCheckFiles()
{
    // Updated before the m_listing test, so the running time goes on while an import runs events.
    const QDateTime now = QDateTime::currentDateTime();
    // abs() keeps the time positive if the system clock is set back to before the start.
    const qint64 elapsed = std::abs(m_startTime.msecsTo(now));
    // The elapsed time is added to a midnight so that a clock format can show it: 3,725,000 ms
    // gives 01:02:05.
    m_runningTime->setText(clockText(QDateTime(QDate(2000, 1, 1), QTime(0, 0)).addMSecs(elapsed)));

    // A log line processes events, which may run the timer's next check before this one has
    // marked the file it logs as seen, and the import of a batch processes events too: a check
    // then waits for the timer's next turn, so that a line found meanwhile comes in after the
    // batch, in a batch of its own, and never meets it in the project.
    if (m_listing)
        return;
    m_listing = true;
    QElapsedTimer spent;
    spent.start();
    // The files from the start come first; new files and the look at taken ones get what is left
    // of the time.
    QStringList found = takeStartFiles(spent);
    found += takeNewFiles(spent);
    tellTakenThatChanged(spent);
    if (found.isEmpty()) {
        m_listing = false;
        return;
    }
    m_status->setText(QStringLiteral("IMPORT"));
    m_filesReadLabel->setText(QString::number(m_filesRead));
    m_lastFile->setText(QFileInfo(found.last()).fileName());
    m_lastRead->setText(clockText(QDateTime::currentDateTime()));
    emit OnNewFiles(found, m_settings.applyFilter);
    m_listing = false;
    m_status->setText(QStringLiteral("MONITOR"));
}

// Undoes reportNew() for each file: seen list, known list, kept state and count. The entries are
// bare names, so "/survey/a.pts" is looked up as "a.pts". The next listing then finds the file as
// new.
void DiaAutoImport::notAdded(const QStringList &files)
{
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        removeSeen(name);
        m_knownFiles.removeAll(name);
        m_takenByRule.remove(name);
        --m_filesRead;
        log(tr("Not added, looked for again: ") + name);
    }
    m_filesReadLabel->setText(QString::number(m_filesRead));
}

void DiaAutoImport::OnBrowseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this,
        tr("Select Folder to monitor for new point Files"), m_settings.monitorFolder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty path, and the folder stays as it was.
    if (!folder.isEmpty())
        setMonitorFolder(folder);
}

void DiaAutoImport::OnFilter()
{
    // Read when a batch is emitted, so a change during a watch counts from the next batch on.
    m_settings.applyFilter = m_filter->isChecked();
}

// During a watch the dialog stays open and the timer runs on; only the parent window, if there is
// one, is minimised. The settings are stored and the dialog closed only when no watch is running.
void DiaAutoImport::reject()
{
    if (m_monitoring) {
        if (QWidget *window = parentWidget())
            window->showMinimized();
        return;
    }
    storeSettings();
    QDialog::reject();
}

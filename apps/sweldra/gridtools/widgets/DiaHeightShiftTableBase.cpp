/*
 * Builds the form and keeps the state that the height-shift dialogs have in common. A derived
 * constructor calls buildForm first, because other helpers write to its widgets, then
 * showPointSummary and loadCommonSettings, and scheduleLastFileQuestion once the stored path is
 * known. The question returns to the derived class through the virtual readLastFileOnRequest and
 * readFile, so loading a table stays there. The point times are seconds, and 0 counts as no valid
 * time.
 */
#include "gridtools/widgets/DiaHeightShiftTableBase.h"

#include "decode/heave/DelayedHeaveCoverage.h"

#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/TimeConversion.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

// Makes no widgets: the pointers stay null until buildForm has run. The project is held by
// reference and must outlive the dialog.
DiaHeightShiftTableBase::DiaHeightShiftTableBase(ProjectManagement &project, const QString &prefix, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_prefix(prefix)
{
}

int DiaHeightShiftTableBase::overlapStatus(int enabledFiles, bool tableEmpty, double earliest,
    double latest, double firstRecord, double lastRecord)
{
    return Tvl::Decode::DelayedHeave::coverageStatus(
        enabledFiles, tableEmpty, earliest, latest, firstRecord, lastRecord);
}

// Converted to UTC before formatting, so the text does not depend on the time zone of the
// computer.
QString DiaHeightShiftTableBase::formatUtcTime(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toUTC().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz"));
}

// Call it once, before anything that touches the form. m_calculation is left without a layout for
// the derived class to add its own, and m_file without an object name; countLabel names only the
// record count label.
void DiaHeightShiftTableBase::buildForm(
    const QString &intro, const QString &pointTitle, const QString &fileTitle, const QString &countLabel)
{
    setSizeGripEnabled(true);
    m_layout = new QGridLayout(this);
    m_layout->setObjectName(QStringLiteral("gridLayout_3"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(intro, this);
    label->setObjectName(QStringLiteral("label_2"));
    label->setWordWrap(true);
    m_layout->addWidget(label, 0, 0, 1, 3);

    auto *points = new QGroupBox(pointTitle, this);
    points->setObjectName(QStringLiteral("groupBox_2"));
    auto *pointForm = new QFormLayout(points);
    pointForm->setObjectName(QStringLiteral("formLayout_2"));
    pointForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The three placeholder texts stand until showPointSummary replaces them.
    m_fileCountLabel = new QLabel(tr("TextLabel"), points);
    m_fileCountLabel->setObjectName(QStringLiteral("lbFileCount"));
    m_fileStart = new QLabel(tr("TextLabel"), points);
    m_fileStart->setObjectName(QStringLiteral("lbFileStart"));
    m_fileEnd = new QLabel(tr("TextLabel"), points);
    m_fileEnd->setObjectName(QStringLiteral("lbFileEnd"));
    pointForm->addRow(tr("Number of (enabled) Files:"), m_fileCountLabel);
    pointForm->addRow(tr("Start Time:"), m_fileStart);
    pointForm->addRow(tr("End Time:"), m_fileEnd);
    m_layout->addWidget(points, 1, 0, 1, 3);

    auto *fileGroup = new QGroupBox(fileTitle, this);
    fileGroup->setObjectName(QStringLiteral("groupBox"));
    auto *fileLayout = new QGridLayout(fileGroup);
    fileLayout->setObjectName(QStringLiteral("gridLayout_4"));
    m_file = new QLineEdit(fileGroup);
    m_file->setReadOnly(true);
    m_browse = new QToolButton(fileGroup);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(tr("Browse To Tide File"));
    m_explore = new QToolButton(fileGroup);
    m_explore->setObjectName(QStringLiteral("btnExplore"));
    m_explore->setText(QStringLiteral("..."));
    m_explore->setIcon(QIcon(QStringLiteral(":/images/WindowsExplorer.png")));
    m_explore->setToolTip(tr("Open Folder in Windows Explorer"));
    m_view = new QToolButton(fileGroup);
    m_view->setObjectName(QStringLiteral("btnView"));
    m_view->setText(QStringLiteral("..."));
    m_view->setIcon(QIcon(QStringLiteral(":/images/edit-find-6.png")));
    m_view->setToolTip(tr("Preview Tide Graph"));
    auto *records = new QFormLayout();
    records->setObjectName(QStringLiteral("formLayout"));
    m_startTime = new QLabel(QStringLiteral("---"), fileGroup);
    m_startTime->setObjectName(QStringLiteral("lbStartTime"));
    m_endTime = new QLabel(QStringLiteral("---"), fileGroup);
    m_endTime->setObjectName(QStringLiteral("lbEndTime"));
    m_recordCount = new QLabel(QStringLiteral("---"), fileGroup);
    m_recordCount->setObjectName(countLabel);
    records->addRow(tr("First Record:"), m_startTime);
    records->addRow(tr("Last Record"), m_endTime);
    records->addRow(tr("Record Count:"), m_recordCount);
    fileLayout->addWidget(m_file, 0, 0);
    fileLayout->addWidget(m_browse, 0, 1);
    // The record rows span two grid rows, so the folder and preview buttons can stand one above
    // the other beside them.
    fileLayout->addLayout(records, 1, 0, 2, 1);
    fileLayout->addWidget(m_explore, 1, 1);
    fileLayout->addWidget(m_view, 2, 1);
    m_layout->addWidget(fileGroup, 2, 0, 1, 3);

    m_calculation = new QGroupBox(tr("Calculation"), this);
    m_calculation->setObjectName(QStringLiteral("groupBox_3"));
    m_layout->addWidget(m_calculation, 3, 0, 1, 3);
    // Takes up the spare height when the dialog is enlarged, which keeps the groups together at
    // the top.
    m_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
    auto *statusText = new QLabel(tr("Status:"), this);
    statusText->setObjectName(QStringLiteral("label_13"));
    m_status = new QLabel(QStringLiteral("--"), this);
    m_status->setObjectName(QStringLiteral("lbOverlapStatus"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // Only the caption changes; the button is still found as QDialogButtonBox::Ok when a derived
    // class enables or disables it.
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Shift"));
    m_layout->addWidget(statusText, 5, 0);
    m_layout->addWidget(m_status, 5, 1);
    m_layout->addWidget(m_buttons, 5, 2);
    // accept and reject are virtual, so although QDialog's are named here, the overrides of the
    // derived dialog run.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_explore, &QToolButton::clicked, this, &DiaHeightShiftTableBase::onExplore);
}

// Starts from zero on each call, so it can be repeated. Files that are not enabled count neither
// for the number nor for the span.
void DiaHeightShiftTableBase::showPointSummary()
{
    const Tvl::Sp::Index &index = m_project.getIndex();
    m_fileCount = 0;
    m_earliest = 0.0;
    m_latest = 0.0;
    for (const auto &entry : index.entries()) {
        if (!index.isFileEnabled(entry.first))
            continue;
        const double start = entry.second.startTime;
        const double end = entry.second.endTime;
        // The first enabled file sets both bounds; comparing it with the initial 0.0 would hold
        // the earliest time at 0. Start and end both enter each bound, so their order within a
        // file does not matter: 100 to 200 followed by 250 to 150 gives 100 to 250.
        if (m_fileCount == 0) {
            m_earliest = std::min(start, end);
            m_latest = std::max(start, end);
        } else {
            m_earliest = std::min({m_earliest, start, end});
            m_latest = std::max({m_latest, start, end});
        }
        ++m_fileCount;
    }
    m_fileCountLabel->setText(QString::number(m_fileCount));
    auto show = [this](double t) {
        // A single enabled file with time 0 pulls the earliest time of positive times down to 0,
        // and the start label then reads as invalid.
        return t == 0.0 || m_fileCount == 0 ? tr("Invalid Time") : formatUtcTime(t);
    };
    m_fileStart->setText(show(m_earliest));
    m_fileEnd->setText(show(m_latest));
}

// Needs m_lastFile, hence loadCommonSettings before it. The delay lets construction finish, so the
// pure virtual call reaches the complete derived object, and with this as context the timer does
// not fire once the dialog is destroyed.
void DiaHeightShiftTableBase::scheduleLastFileQuestion()
{
    if (QFileInfo(m_lastFile).isFile())
        QTimer::singleShot(250, this, [this]() { readLastFileOnRequest(); });
}

void DiaHeightShiftTableBase::askLoadLastFile(const QString &title, const QString &text)
{
    // Looked up again because the file can disappear between the scheduling and the question.
    if (!QFileInfo(m_lastFile).isFile()) {
        m_file->clear();
        return;
    }
    if (QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        readFile(m_lastFile);
    else
        m_file->clear();
}

// Uses the loaded file, or the stored last file while the field is empty. The file itself may be
// gone as long as its folder exists.
void DiaHeightShiftTableBase::onExplore()
{
    const QString path = m_file->text().isEmpty() ? m_lastFile : m_file->text();
    if (path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir(folder).exists())
        QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + folder));
}

// The keys are grouped by m_prefix, which keeps the settings of the derived dialogs apart. A
// missing geometry is an empty array, which restoreGeometry refuses, leaving the present size.
void DiaHeightShiftTableBase::loadCommonSettings()
{
    QSettings s;
    restoreGeometry(s.value(m_prefix + QStringLiteral("/geometry")).toByteArray());
    m_lastFile = s.value(m_prefix + QStringLiteral("/LastFile")).toString();
    m_lastFilter = s.value(m_prefix + QStringLiteral("/LastFilter")).toString();
}

void DiaHeightShiftTableBase::saveCommonSettings()
{
    QSettings s;
    s.setValue(m_prefix + QStringLiteral("/geometry"), saveGeometry());
    // Stores the field, not m_lastFile: after a failed read or a declined question the field is
    // empty, and unless another file is loaded the next dialog has nothing to ask about.
    s.setValue(m_prefix + QStringLiteral("/LastFile"), m_file->text());
    s.setValue(m_prefix + QStringLiteral("/LastFilter"), m_lastFilter);
}

/*
 * Runs the dialog that corrects point heights with recorded heave differences. A path from the
 * browse button or the last-file question goes to readFile, which fills the one shared table,
 * keeps its first and last sample and refreshes the labels. enableControls then compares that span
 * with the point times gathered by the base class and switches the Shift button. On acceptance the
 * chosen sign is written into the records themselves, so a caller takes the table from
 * heaveTable() and needs no separate sign.
 */
#include "gridtools/widgets/DiaHeightShiftDelayedHeave.h"

#include "decode/heave/DelayedHeaveCoverage.h"
#include "appwidgets/TablePreview.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>


namespace {
const char *Prefix = "DiaHeightShiftDelayedHeave";
} // namespace

// The order of calls matters: buildForm creates the widgets used after it, showPointSummary
// supplies the times enableControls compares, and loadCommonSettings fills m_lastFile before
// scheduleLastFileQuestion tests it. m_table is created here and never replaced, so the other
// methods use it without a null check.
DiaHeightShiftDelayedHeave::DiaHeightShiftDelayedHeave(ProjectManagement &project, QWidget *parent)
    : DiaHeightShiftTableBase(project, QString::fromLatin1(Prefix), parent)
    , m_table(std::make_shared<HeaveTable>())
{
    setObjectName(QStringLiteral("DiaHeightShiftDelayedHeave"));
    resize(478, 638);
    setWindowTitle(tr("Shift Delayed Heave"));
    setAccessibleDescription(tr("Shift By Tide File"));
    buildForm(tr("Shift entire survey by a delayed heave file. This must have been recorded during the survey."),
        tr("Point Data:"), tr("Delayed Heave File"), QStringLiteral("lbRecordCount"));
    m_file->setObjectName(QStringLiteral("edtFile"));
    auto *calc = new QGridLayout(m_calculation);
    calc->setObjectName(QStringLiteral("gridLayout"));
    m_add = new QRadioButton(tr("Add Heave Difference (default)"), m_calculation);
    m_add->setObjectName(QStringLiteral("rbAdd"));
    m_add->setChecked(true);
    m_add->setToolTip(tr("When Scale Factors where defined correctly in the Survey Configuration use this"));
    m_subtract = new QRadioButton(tr("Subtract Heave Difference"), m_calculation);
    m_subtract->setObjectName(QStringLiteral("rbSubtract"));
    m_subtract->setToolTip(tr("In principle do not us this option unless the scale factors (heave sign) are wrong."));
    calc->addWidget(m_add, 0, 0);
    calc->addWidget(m_subtract, 1, 0);
    setTabOrder(m_file, m_browse);
    setTabOrder(m_browse, m_explore);
    setTabOrder(m_explore, m_view);
    setTabOrder(m_view, m_add);
    setTabOrder(m_add, m_subtract);
    connect(m_browse, &QToolButton::clicked, this, &DiaHeightShiftDelayedHeave::onBrowseFile);
    connect(m_view, &QToolButton::clicked, this, &DiaHeightShiftDelayedHeave::onViewHeave);
    showPointSummary();
    // Comes after resize, since a stored geometry replaces the default size; with none stored, 478
    // x 638 stays.
    loadCommonSettings();
    const bool invert = QSettings().value(QStringLiteral("DiaHeightShiftDelayedHeave/InvertHeight"), false).toBool();
    // The two buttons share a parent and exclude each other, so checking one clears the other;
    // with nothing stored, adding is chosen.
    m_subtract->setChecked(invert);
    m_add->setChecked(!invert);
    enableControls();
    scheduleLastFileQuestion();
}

QString DiaHeightShiftDelayedHeave::longStatusText(int status)
{
    return Tvl::Decode::DelayedHeave::coverageLongText(status);
}

QString DiaHeightShiftDelayedHeave::shortStatusText(int status)
{
    return Tvl::Decode::DelayedHeave::coverageShortText(status);
}

QString DiaHeightShiftDelayedHeave::previewTitle(const QString &fileName, size_t records)
{
    return Tvl::Decode::DelayedHeave::previewTitle(fileName, records);
}

// While no table is loaded, m_first and m_last hold default samples; the empty flag settles the
// status before their times are compared.
int DiaHeightShiftDelayedHeave::overlapStatus() const
{
    return DiaHeightShiftTableBase::overlapStatus(
        m_fileCount, m_table->empty(), m_earliest, m_latest, m_first.time, m_last.time);
}

// Has to run after each change of the table. A table that starts too late (2) or ends too early
// (3) keeps the button on, because accept asks about it; points from 100 to 200 with records from
// 120 to 300 give 2.
void DiaHeightShiftDelayedHeave::enableControls()
{
    const int s = overlapStatus();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(s == 0 || s == 2 || s == 3);
    m_status->setText(shortStatusText(s));
}

// The result depends on the records alone: true as soon as the table holds one. front() and back()
// stand for the covered span, so the table must be in time order.
bool DiaHeightShiftDelayedHeave::loadHeaveTable(
    const QString &path, Tvl::Util::IProgress *progress, QString *error)
{
    Tvl::Decode::DelayedHeave::loadSortedHeaveFile(path, *m_table, progress, error);
    m_first = m_table->empty() ? Tvl::Decode::DelayedHeave::DelayedHeaveSample() : m_table->front();
    m_last = m_table->empty() ? Tvl::Decode::DelayedHeave::DelayedHeaveSample() : m_table->back();
    return !m_table->empty();
}

void DiaHeightShiftDelayedHeave::readFile(const QString &path)
{
    // A cancelled file dialog gives an empty path; the table and labels loaded earlier then stay
    // as they are.
    if (path.isEmpty())
        return;
    Tvl::AppUtil::ProgressEmitter *progress = Tvl::AppUtil::beginProgressSimple(tr("Reading Heave File..."), true);
    QString error;
    const bool ok = loadHeaveTable(path, progress, &error);
    Tvl::AppUtil::endProgress();
    enableControls();
    if (ok) {
        m_file->setText(path);
        auto describe = [](const Tvl::Decode::DelayedHeave::DelayedHeaveSample &s) {
            // The difference before any change of sign: 0.35 delayed and 0.10 real-time show 0.25,
            // whichever radio button is set.
            return formatUtcTime(s.time) + tr("  Correction:")
                + QString::number(s.delayedHeave - s.realTimeHeave, 'f', 2);
        };
        m_startTime->setText(describe(m_first));
        m_endTime->setText(describe(m_last));
        m_recordCount->setText(QString::number(m_table->size()));
    } else {
        // Reached only with an empty table, for which enableControls has already disabled the
        // button. The dashes overwrite the status text it set, so they must come after that call.
        for (QLabel *l : {m_startTime, m_endTime, m_status, m_recordCount})
            l->setText(QStringLiteral("---"));
        m_file->clear();
        QMessageBox::critical(this, tr("Import Heave Data"),
            error.isEmpty() ? tr("Failed to read data") : tr("Failed to read data: %1").arg(error));
    }
}

void DiaHeightShiftDelayedHeave::onBrowseFile()
{
    const QString start = m_file->text().isEmpty() ? m_lastFile : m_file->text();
    // m_lastFilter goes in as the preselected filter and comes back as the one chosen, which
    // saveCommonSettings stores.
    const QString path = QFileDialog::getOpenFileName(this, tr("Select a Delayed Heave File"), start,
        tr("Tarvelin Heave File (*.tvlhve)"), &m_lastFilter);
    readFile(path);
}

void DiaHeightShiftDelayedHeave::onAskLoadLastFile()
{
    askLoadLastFile(tr("Shift Delayed Heave"),
        tr("Load Heave Data from last used file:\n '") + m_lastFile + tr("' ?"));
}

void DiaHeightShiftDelayedHeave::onViewHeave()
{
    Tvl::AppWidgets::showDelayedHeavePreview(this, *m_table, QFileInfo(m_file->text()).fileName(),
        QStringLiteral("DiaHeightShiftDelayedHeave/InfoDialog"));
}

void DiaHeightShiftDelayedHeave::saveSettings()
{
    saveCommonSettings();
    QSettings().setValue(QStringLiteral("DiaHeightShiftDelayedHeave/InvertHeight"), m_subtract->isChecked());
}

void DiaHeightShiftDelayedHeave::accept()
{
    // Tested before the status, which puts a missing file selection (5) ahead of an empty table
    // (4); with neither files nor records the user is told about the records.
    if (m_table->empty()) {
        QMessageBox::critical(this, tr("Shift Delayed Heave"), tr("No Heave Data loaded."));
        return;
    }
    const int s = overlapStatus();
    if (s == 2 || s == 3) {
        if (QMessageBox::question(this, tr("Shift Delayed Heave"),
                longStatusText(s) + QStringLiteral("\n") + tr("Continue anyway?"),
                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    } else if (s != 0) {
        QMessageBox::critical(this, tr("Shift Delayed Heave"), longStatusText(s));
        return;
    }
    // Negating both heaves negates their difference: 0.35 - 0.10 = 0.25 becomes -0.35 + 0.10 =
    // -0.25. This changes the shared table in place, so it stands after every early return; a
    // declined question leaves the records untouched.
    if (m_subtract->isChecked()) {
        for (auto &record : *m_table) {
            record.realTimeHeave = -record.realTimeHeave;
            record.delayedHeave = -record.delayedHeave;
        }
    }
    saveSettings();
    QDialog::accept();
}

void DiaHeightShiftDelayedHeave::reject()
{
    // Cancelling also stores the geometry, file, filter and sign, so the next dialog starts from
    // them.
    saveSettings();
    QDialog::reject();
}

/*
 * Loads a tide file, compares its time span with that of the point data and, on OK, leaves a table
 * of corrections ready to be added to the heights. Loading goes through readFile, which lets
 * loadTideTable fill and sort m_table and then refreshes the labels. Until OK the records keep the
 * times and values of the file; the time offset enters only the overlap check. accept then writes
 * offset and sign into the records. Form, point summary and common settings come from the base
 * class.
 */
#include "gridtools/widgets/DiaHeightShiftByFile.h"

#include "appwidgets/TablePreview.h"
#include "util/TimeConversion.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
// Handed to the base class as its prefix. The settings keys below spell the same text out in full,
// so a change here has to be made there too.
const char *Prefix = "DiaHeightShiftByFile";
} // namespace

DiaHeightShiftByFile::DiaHeightShiftByFile(ProjectManagement &project, QWidget *parent)
    : DiaHeightShiftTableBase(project, QString::fromLatin1(Prefix), parent)
    , m_table(std::make_shared<TideTable>())
{
    setObjectName(QStringLiteral("DiaHeightShiftByFile"));
    resize(552, 725);
    setWindowIcon(QIcon(QStringLiteral(":/images/Tide.png")));
    setWindowTitle(tr("Shift Entire Survey by Tide File"));
    setAccessibleDescription(tr("Shift By Tide File"));
    buildForm(tr("Shift entire survey by a tide file. Select tide file, sign of height and time offset. Time is usually in UTC."),
        tr("Point Data"), tr("Tide File"), QStringLiteral("lbTideRecordCount"));
    m_file->setObjectName(QStringLiteral("edtTideFile"));
    auto *calc = new QGridLayout(m_calculation);
    calc->setObjectName(QStringLiteral("gridLayout_2"));
    m_add = new QRadioButton(tr("Add value to point height (value = tide)"), m_calculation);
    m_add->setObjectName(QStringLiteral("rbAdd"));
    m_add->setChecked(true);
    m_add->setToolTip(tr("When tide file contains tide CORRECTIONS then use this option."));
    m_subtract = new QRadioButton(tr("Subtract value from point height (value = correction)"), m_calculation);
    m_subtract->setObjectName(QStringLiteral("rbSubtract"));
    m_subtract->setToolTip(tr("When file contains actual tide values then subtract."));
    calc->addWidget(m_add, 0, 0);
    calc->addWidget(m_subtract, 1, 0);
    auto *offset = new QGridLayout();
    offset->setObjectName(QStringLiteral("gridLayout"));
    offset->setSpacing(6);
    offset->setContentsMargins(0, 10, 0, 0);
    m_offsetMode = new QComboBox(m_calculation);
    m_offsetMode->setObjectName(QStringLiteral("cmbApplyTimeOffset"));
    m_offsetMode->setToolTip(tr("When the times in the tide file are not in the same time zone as the point files (usually UTC)\nthen you must apply a time offset to the tide data."));
    // The item data is the sign of the offset and is used as a factor in timeOffset: 0 switches it
    // off, 1 adds and -1 subtracts. Code looks at this data and not at the index or the label.
    m_offsetMode->addItem(QStringLiteral("No Time Offset"), 0);
    m_offsetMode->addItem(QStringLiteral("Add Time Offset"), 1);
    m_offsetMode->addItem(QStringLiteral("Subtract Time Offset"), -1);
    m_hours = new QSpinBox(m_calculation);
    m_hours->setObjectName(QStringLiteral("spTimeOffset"));
    // Hours are entered without a sign, as the direction comes from the combo box.
    m_hours->setRange(0, 999);
    m_hours->setToolTip(tr("Enter the time offset that must be applied to the tide file."));
    m_hourLabel = new QLabel(tr("Hours"), m_calculation);
    m_hourLabel->setObjectName(QStringLiteral("lbHour"));
    m_minutes = new QSpinBox(m_calculation);
    m_minutes->setObjectName(QStringLiteral("spTimeOffsetMinutes"));
    m_minutes->setRange(0, 59);
    m_minutes->setToolTip(tr("Enter minutes of time offset"));
    m_minuteLabel = new QLabel(tr("Minutes"), m_calculation);
    m_minuteLabel->setObjectName(QStringLiteral("lbMinutes"));
    offset->addWidget(m_offsetMode, 0, 0);
    offset->addWidget(m_hours, 0, 1);
    offset->addWidget(m_hourLabel, 0, 2);
    offset->addWidget(m_minutes, 0, 3);
    offset->addWidget(m_minuteLabel, 0, 4);
    offset->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    calc->addLayout(offset, 2, 0);
    auto *zoneRow = new QHBoxLayout();
    zoneRow->setObjectName(QStringLiteral("horizontalLayout"));
    auto *empty = new QLabel(m_calculation);
    empty->setObjectName(QStringLiteral("label_8"));
    zoneRow->addWidget(empty);
    zoneRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *zone = new QPushButton(tr("Use Current Time Zone"), m_calculation);
    zone->setObjectName(QStringLiteral("btnGetOffsetToUTC"));
    zone->setToolTip(tr("Load time offset from current time zone. Use this when the tide file is in local time."));
    zoneRow->addWidget(zone);
    calc->addLayout(zoneRow, 3, 0);
    setTabOrder(m_file, m_browse);
    setTabOrder(m_browse, m_explore);
    setTabOrder(m_explore, m_view);
    setTabOrder(m_view, m_add);
    setTabOrder(m_add, m_subtract);
    setTabOrder(m_subtract, m_hours);

    connect(m_browse, &QToolButton::clicked, this, &DiaHeightShiftByFile::onBrowseFile);
    connect(m_view, &QToolButton::clicked, this, &DiaHeightShiftByFile::onViewTide);
    connect(zone, &QPushButton::clicked, this, &DiaHeightShiftByFile::onGetOffsetToUTC);
    // Connected after all offset widgets exist, because enableControls reads or changes each of
    // them.
    for (QSpinBox *box : {m_hours, m_minutes}) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &DiaHeightShiftByFile::enableControls);
        connect(box, &QSpinBox::textChanged, this, &DiaHeightShiftByFile::enableControls);
    }
    connect(m_offsetMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaHeightShiftByFile::enableControls);
    showPointSummary();
    loadCommonSettings();
    QSettings s;
    const bool invert = s.value(QStringLiteral("DiaHeightShiftByFile/InvertHeight"), false).toBool();
    m_subtract->setChecked(invert);
    m_add->setChecked(!invert);
    setTimeOffset(s.value(QStringLiteral("DiaHeightShiftByFile/ApplyTimeOffset"), false).toBool(),
        s.value(QStringLiteral("DiaHeightShiftByFile/TimeOffset"), 0.0).toDouble());
    // Called explicitly, since a restored value equal to the current one emits no change signal
    // and the status would stay unset.
    enableControls();
    scheduleLastFileQuestion();
}

// The codes are those returned by overlapStatus. This switch and the one in shortStatusText have
// to stay in step with them; an unknown code gets the default text.
QString DiaHeightShiftByFile::longStatusText(int status)
{
    switch (status) {
    case 0: return QString();
    case 1: return tr("The point data has invalid times, maybe the imported format contains no times.");
    case 2: return tr("The point data is older than the tide data. Check times, maybe apply a time offset.");
    case 3: return tr("The point data is newer than the tide data. Check times, maybe apply a time offset.");
    case 4: return tr("There is no Tide Data loaded.");
    case 5: return tr("There is No Point Data.");
    default: return tr("An unknown error occurred.");
    }
}

// Names the same states as longStatusText but seen from the tide file: in status 2 the points are
// older than the tide data, so here the tide is too new.
QString DiaHeightShiftByFile::shortStatusText(int status)
{
    switch (status) {
    case 0: return tr("OK");
    case 1: return tr("Invalid Point Time!");
    case 2: return tr("Tide Too New!");
    case 3: return tr("Tide Too Old!");
    case 4: return tr("No Tide Data!");
    case 5: return tr("No Point Data!");
    default: return QStringLiteral("???");
    }
}

// The suffix alone decides, not the filter picked in the file dialog. It is compared in lower
// case, so TIDE.TDX gives 3, and a name with another suffix or none gives 1.
int DiaHeightShiftByFile::formatOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return 2;
    if (suffix == QLatin1String("tdx"))
        return 3;
    return 1;
}

// Returns whether an offset mode is chosen and the signed offset in hours. Subtracting 1 h 30 min
// gives {true, -1.5}; without a mode the factor 0 makes the hours 0 whatever the boxes hold.
std::pair<bool, double> DiaHeightShiftByFile::timeOffset() const
{
    const int mode = m_offsetMode->currentData().toInt();
    return {mode != 0, mode * (m_hours->value() + m_minutes->value() / 60.0)};
}

// The inverse of timeOffset: splits signed hours into mode, hours and minutes. For -5.5 the mode
// is -1 and the 330 minutes become 5 h and 30 min. An offset of 0 selects no offset even if
// applied is true.
void DiaHeightShiftByFile::setTimeOffset(bool applied, double hours)
{
    const int mode = !applied || hours == 0.0 ? 0 : hours > 0.0 ? 1 : -1;
    m_offsetMode->setCurrentIndex(m_offsetMode->findData(mode));
    // 1 h 20 min is stored as 1.3333... h: its minutes are the nearest whole minute, not the
    // whole part of 19.99999...
    const double totalMinutes = std::isnan(hours) ? 0.0 : std::round(std::fabs(hours) * 60.0);
    // The largest total the boxes can show is 999 * 60 + 59 = 59999 minutes. Limiting the double
    // before the cast keeps a huge stored value from overflowing int.
    const double maximum = double(m_hours->maximum()) * 60.0 + m_minutes->maximum();
    const int minutes = int(std::min(totalMinutes, maximum));
    m_hours->setValue(minutes / 60);
    m_minutes->setValue(minutes % 60);
}

int DiaHeightShiftByFile::overlapStatus() const
{
    const auto offset = timeOffset();
    // Record times are in seconds, so an offset of -1.5 h moves both ends of the tide span by
    // -5400. Only the compared values move; m_first and m_last stay as read.
    const double c = offset.first ? offset.second * 3600.0 : 0.0;
    return DiaHeightShiftTableBase::overlapStatus(
        m_fileCount, m_table->empty(), m_earliest, m_latest, m_first.time + c, m_last.time + c);
}

void DiaHeightShiftByFile::enableControls()
{
    const int s = overlapStatus();
    // Statuses 2 and 3 leave OK enabled because accept lets the user confirm a tide file that does
    // not match the points in time. The other non-zero ones block it.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(s == 0 || s == 2 || s == 3);
    m_status->setText(shortStatusText(s));
    const bool offset = m_offsetMode->currentData().toInt() != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_hours, m_hourLabel, m_minutes, m_minuteLabel})
        w->setEnabled(offset);
}

// Replaces the table in any case: a failed or cancelled read also drops the one loaded before. If
// the file cannot be opened, error is left untouched, so the caller has to pass in an empty
// string. Both progress and error may be null.
bool DiaHeightShiftByFile::loadTideTable(
    const QString &path, Tvl::Util::IProgress *progress, QString *error)
{
    Tvl::Decode::Tide::TideReaderSettings settings;
    settings.format = formatOfFile(path);
    settings.scale = 1.0;
    Tvl::Decode::Tide::TideReader reader(settings);
    m_table->clear();
    if (reader.open(path)) {
        bool cancelled = false;
        const Tvl::Decode::Tide::TideRecord *record = reader.readNext();
        while (record && !cancelled) {
            m_table->push_back(*record);
            record = reader.readNext();
            // A true result from setProgress is taken as the user's cancel and ends the loop
            // before the record just read is stored.
            cancelled = progress && progress->setProgress(reader.progress());
        }
        // A table cut while read is not taken for the whole table.
        const QString readError = cancelled ? QString() : reader.readError();
        reader.close();
        if (cancelled || !readError.isEmpty())
            m_table->clear();
        if (error)
            *error = readError;
    }
    // The first and last record serve as the limits of the time span, so the order of the file
    // cannot be relied on. Records with equal times may end up in either order.
    std::sort(m_table->begin(), m_table->end(), [](const auto &a, const auto &b) { return a.time < b.time; });
    // An empty table gives default records, as front() and back() need at least one element.
    m_first = m_table->empty() ? Tvl::Decode::Tide::TideRecord() : m_table->front();
    m_last = m_table->empty() ? Tvl::Decode::Tide::TideRecord() : m_table->back();
    return !m_table->empty();
}

void DiaHeightShiftByFile::readFile(const QString &path)
{
    // A cancelled file dialog returns an empty path, so the table loaded before stays in place.
    if (path.isEmpty())
        return;
    Tvl::AppUtil::ProgressEmitter *progress = Tvl::AppUtil::beginProgressSimple(tr("Reading Tide File..."), true);
    QString error;
    const bool ok = loadTideTable(path, progress, &error);
    // Ended before the outcome is looked at, so the progress is gone on both paths and before the
    // message box opens.
    Tvl::AppUtil::endProgress();
    // Has to run before the labels are set: it writes the status text, which the failure branch
    // then replaces with dashes.
    enableControls();
    if (ok) {
        m_file->setText(path);
        auto describe = [](const Tvl::Decode::Tide::TideRecord &r) {
            return formatUtcTime(r.time) + tr("  Value:") + QString::number(r.value, 'f', 2);
        };
        m_startTime->setText(describe(m_first));
        m_endTime->setText(describe(m_last));
        m_recordCount->setText(QString::number(m_table->size()));
    } else {
        for (QLabel *l : {m_startTime, m_endTime, m_status, m_recordCount})
            l->setText(QStringLiteral("---"));
        m_file->clear();
        QMessageBox::critical(this, tr("Import Tide Data"),
            error.isEmpty() ? tr("Failed to read tide data")
                            : tr("Failed to read tide data: %1").arg(error));
    }
}

void DiaHeightShiftByFile::onBrowseFile()
{
    // Starts at the loaded file or, without one, at the last used one. The filter is passed by
    // address, so Qt preselects the previous one and stores the new choice.
    const QString start = m_file->text().isEmpty() ? m_lastFile : m_file->text();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select a Tide File"), start,
        tr("Caris/Hypack Tide File (*.tid);;QINSy Tide File (*.txt);;Hypack TDX Tide File (*.tdx)"),
        &m_lastFilter);
    readFile(path);
}

void DiaHeightShiftByFile::onAskLoadLastFile()
{
    askLoadLastFile(tr("Shift Tide Data By File"),
        tr("Load Tide Data from last used file:\n '") + m_lastFile + tr("' ?"));
}

void DiaHeightShiftByFile::onViewTide()
{
    if (m_table->empty())
        return;
    Tvl::AppWidgets::PreviewCurve curve{QString(), Qt::black, {}, {}};
    // The curve shows the records as read from the file, without the time offset or the sign
    // chosen in the dialog.
    for (const auto &r : *m_table) {
        curve.times.push_back(r.time);
        curve.values.push_back(r.value);
    }
    Tvl::AppWidgets::showTablePreview(this, QStringLiteral("Tide - ") + m_file->text(),
        QStringLiteral("DiaHeightShiftByFile/TideInfoDialog"), QStringLiteral("dd-MM-yyyy hh:mm"),
        QString(), {curve}, false);
}

void DiaHeightShiftByFile::onGetOffsetToUTC()
{
    const qint32 seconds = Tvl::Util::utcOffsetSeconds();
    // Dividing by 3600.0 keeps part hours: 19800 seconds give 5.5, which setTimeOffset shows as 5
    // h and 30 min.
    setTimeOffset(seconds != 0, seconds / 3600.0);
    enableControls();
}

void DiaHeightShiftByFile::saveSettings()
{
    saveCommonSettings();
    QSettings s;
    s.setValue(QStringLiteral("DiaHeightShiftByFile/InvertHeight"), m_subtract->isChecked());
    const auto offset = timeOffset();
    s.setValue(QStringLiteral("DiaHeightShiftByFile/ApplyTimeOffset"), offset.first);
    // The hours are stored with their sign, so the constructor can restore the direction as well
    // as the amount.
    s.setValue(QStringLiteral("DiaHeightShiftByFile/TimeOffset"), offset.second);
}

void DiaHeightShiftByFile::accept()
{
    if (m_table->empty()) {
        QMessageBox::critical(this, tr("Shift Tide Data By File"), tr("No Tide Data loaded."));
        return;
    }
    // Checked again here with the current offset: 2 and 3 only need a confirmation, while other
    // non-zero statuses refuse the OK and keep the dialog open.
    const int s = overlapStatus();
    if (s == 2 || s == 3) {
        if (QMessageBox::question(this, tr("Shift Tide Data By File"),
                longStatusText(s) + QStringLiteral("\n") + tr("Continue anyway?"),
                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    } else if (s != 0) {
        QMessageBox::critical(this, tr("Shift Tide Data By File"), longStatusText(s));
        return;
    }
    const auto offset = timeOffset();
    const double hours = offset.first ? offset.second : 0.0;
    // Changes the loaded records in place, so it comes after the last point where the user can
    // still go back. With an offset of -1.5 h and subtraction, a record at time 10000 with value
    // 2.0 becomes 4600 and -2.0. Whoever uses the table afterwards only has to add the values.
    for (auto &record : *m_table) {
        record.time += hours * 3600.0;
        if (m_subtract->isChecked())
            record.value = -record.value;
    }
    saveSettings();
    QDialog::accept();
}

void DiaHeightShiftByFile::reject()
{
    // Cancelling keeps the offset and sign for next time but leaves the records unchanged.
    saveSettings();
    QDialog::reject();
}

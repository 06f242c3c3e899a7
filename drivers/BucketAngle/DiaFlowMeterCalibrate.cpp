/*
 * Averages flow-meter readings at the closed and open ends and derives a new offset and, if the
 * points allow it, a new scale. A button starts a series, the owner feeds readings through
 * addFlowValue, and finishPoint turns a full buffer into one calibration point and table row. One
 * series runs at a time, which updateEnabling ensures by disabling both start buttons. Applying
 * computes the result from all points, asks for consent and keeps it in members; the dialog sends
 * nothing itself.
 */
#include "DiaFlowMeterCalibrate.h"

#include "FlowCalibration.h"

#include "acquisition/timing/ClockAccess.h"
#include "math/Bearings.h"
#include "util/TimeConversion.h"
#include "widgets/grid/GridCtrl.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Passed through tr() where it is used, for the window as well as for the question boxes.
const char *const title = "Flow Meter Calibration";

} // namespace

DiaFlowMeterCalibrate::DiaFlowMeterCalibrate(const BucketAngleSetup &settings, int shapeIndex,
    double configuredScale, double configuredOffset, int valueCount, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_shapeIndex(shapeIndex)
    , m_configuredScale(configuredScale)
    , m_configuredOffset(configuredOffset)
{
    setWindowTitle(tr(title));
    QString suffix;
    QString closedText;
    QString openText;
    if (settings.Type == BucketAngleSetup::CylinderFlowBucket) {
        suffix = tr("Bucket");
        closedText = QStringLiteral("Calibrate Bucket Closed");
        openText = QStringLiteral("Calibrate Bucket Open");
    } else if (settings.Type == BucketAngleSetup::CylinderFlowDistanceOnly) {
        suffix = tr("Length Only");
        closedText = QStringLiteral("Calibrate Min. Length");
        openText = QStringLiteral("Calibrate Max. Length");
    } else {
        // Names the shape being calibrated, counted from 1: index 0 with the name "Clam" reads
        // "Clam[1]".
        suffix = settings.shapeParameters(shapeIndex).name + QStringLiteral("[")
            + QString::number(shapeIndex + 1) + QStringLiteral("]");
        closedText = QStringLiteral("Calibrate Grab Closed");
        openText = QStringLiteral("Calibrate Grab Open");
    }

    auto *acquisition
        = new QGroupBox(tr("Calibration Aquisition") + QLatin1Char(' ') + suffix, this);
    acquisition->setObjectName(QStringLiteral("gbAcquisition"));
    auto *form = new QFormLayout(acquisition);
    m_actual = new QLineEdit(acquisition);
    m_actual->setObjectName(QStringLiteral("edtActual"));
    m_actual->setReadOnly(true);
    m_actual->setToolTip(tr("This shows the actual flow meter measurement"));
    m_dash = new QLabel(acquisition);
    m_dash->setObjectName(QStringLiteral("lbDash"));
    auto *actualRow = new QHBoxLayout;
    actualRow->addWidget(m_actual, 1);
    actualRow->addWidget(m_dash);
    form->addRow(tr("Actual Raw Value:"), actualRow);
    m_count = new QSpinBox(acquisition);
    m_count->setObjectName(QStringLiteral("spCount"));
    m_count->setToolTip(tr("Select here how many values should be aquired per calibration point"));
    // The range has to be set before the value: a spin box starts with 0 to 99 and would cut a
    // count of 200 down to 99. A valueCount outside 1 to 1000 is clamped.
    m_count->setRange(1, 1000);
    m_count->setValue(valueCount);
    form->addRow(tr("Value Count:"), m_count);
    m_acquireClosed
        = new QPushButton(QIcon(QStringLiteral(":/Resources/close.png")), closedText, acquisition);
    m_acquireClosed->setObjectName(QStringLiteral("btnAcquireClosed"));
    m_acquireOpen
        = new QPushButton(QIcon(QStringLiteral(":/Resources/open.png")), openText, acquisition);
    m_acquireOpen->setObjectName(QStringLiteral("btnAcquireOpen"));
    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(m_acquireClosed);
    buttonsRow->addWidget(m_acquireOpen);
    form->addRow(buttonsRow);
    m_status
        = new QLabel(QStringLiteral("Press a button below to start acquiring data."), acquisition);
    m_status->setObjectName(QStringLiteral("lbCalibrateStatus"));
    form->addRow(m_status);

    auto *results = new QGroupBox(tr("Calibration Results"), this);
    auto *resultsLayout = new QHBoxLayout(results);
    m_table = new Tvl::Widgets::GridCtrl(results);
    m_table->setObjectName(QStringLiteral("tableResults"));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_remove = new QToolButton(results);
    m_remove->setObjectName(QStringLiteral("btnRemove"));
    m_remove->setIcon(QIcon(QStringLiteral(":/Resources/dialog-close.png")));
    m_remove->setToolTip(tr("Remove erroneous calibration from list"));
    resultsLayout->addWidget(m_table, 1);
    resultsLayout->addWidget(m_remove, 0, Qt::AlignTop);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // Only the caption changes; the button keeps its accept role and still triggers the accepted
    // signal.
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Apply"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(acquisition);
    layout->addWidget(results, 1);
    layout->addWidget(m_buttons);

    connect(m_acquireClosed, &QPushButton::clicked, this, &DiaFlowMeterCalibrate::startClosed);
    connect(m_acquireOpen, &QPushButton::clicked, this, &DiaFlowMeterCalibrate::startOpen);
    connect(m_remove, &QToolButton::clicked, this, &DiaFlowMeterCalibrate::removeSelectedPoints);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaFlowMeterCalibrate::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaFlowMeterCalibrate::reject);
    // Both calls use the widgets created above, so they come last. As there are no points yet,
    // Apply starts out disabled.
    refreshTable();
    updateEnabling();
}

DiaFlowMeterCalibrate::~DiaFlowMeterCalibrate() = default;

int DiaFlowMeterCalibrate::valueCount() const
{
    return m_count->value();
}

void DiaFlowMeterCalibrate::startClosed()
{
    start(false);
}

void DiaFlowMeterCalibrate::startOpen()
{
    start(true);
}

// Marks one end as being acquired and notes its start. The buffer is not cleared here: finishPoint
// leaves both buffers empty, and the disabled buttons keep a second start from mixing into a
// running series.
void DiaFlowMeterCalibrate::start(bool open)
{
    // The start is shown as a time; the period is counted on the counter that never steps.
    const auto [clockTime, steady] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    (open ? m_openStart : m_closedStart) = clockTime;
    (open ? m_openStartSteady : m_closedStartSteady) = steady;
    m_status->setText(tr("Acquiring please wait..."));
    (open ? m_acquiringOpen : m_acquiringClosed) = true;
    updateEnabling();
}

// Takes every reading, whether or not a series is running; outside a series it only refreshes the
// display.
void DiaFlowMeterCalibrate::addFlowValue(double value)
{
    if (m_acquiringOpen || m_acquiringClosed) {
        const bool open = m_acquiringOpen;
        QList<double> &buffer = open ? m_openValues : m_closedValues;
        buffer.append(value);
        // With a count of 3 the first value leaves 2, the second 1, and the third leaves 0 and
        // completes the point. The count cannot shift meanwhile, since its spin box is disabled
        // during a series.
        const int remaining = m_count->value() - buffer.size();
        if (remaining > 0) {
            m_status->setText(
                (open ? tr("Acquiring For Open, need ") : tr("Acquiring For Closed, need "))
                + QString::number(remaining) + tr(" more values."));
        } else {
            (open ? m_acquiringOpen : m_acquiringClosed) = false;
            finishPoint(open);
        }
    }
    m_actual->setText(QString::number(value, 'f', 2));
    // The text advances with each reading, so arriving data can be seen even while the number
    // stays the same.
    m_dash->setText(m_spinner.nextText());
}

// Condenses the buffer into one point. The flags are cleared first, because updateEnabling at the
// end reads them to release the buttons; an empty buffer adds no point.
void DiaFlowMeterCalibrate::finishPoint(bool open)
{
    m_acquiringOpen = m_acquiringClosed = false;
    QList<double> &buffer = open ? m_openValues : m_closedValues;
    if (!buffer.isEmpty()) {
        FlowCalibrationPoint point;
        point.StartTime = open ? m_openStart : m_closedStart;
        // Measured on the steady counter, so that a clock adjustment during the series cannot
        // distort the period. StartTime is clock time and serves for display.
        point.Period = Tvl::OrvixShared::clockSecondsSinceStartup()
            - (open ? m_openStartSteady : m_closedStartSteady);
        const std::vector<double> values(buffer.cbegin(), buffer.cend());
        Tvl::Math::meanAndStdDev(point.Mean, point.StdDev, values);
        point.Count = buffer.size();
        point.IsOpen = open;
        m_points.append(point);
        // Both buffers have to be empty before the next start, or old readings would enter its
        // mean.
        m_openValues.clear();
        m_closedValues.clear();
        m_status->setText(QStringLiteral("Press Button below to start acquiring data"));
        refreshTable();
    }
    updateEnabling();
}

// Rebuilds the whole table from m_points. Row n shows point n, and removeSelectedPoints relies on
// this to turn selected rows into list indices.
void DiaFlowMeterCalibrate::refreshTable()
{
    m_table->resetTable(
        int(m_points.size()), { tr("Time"), tr("State"), tr("Period"), tr("Mean"), tr("Std Dev") });
    for (int row = 0; row < m_points.size(); ++row) {
        const FlowCalibrationPoint &point = m_points.at(row);
        // The start is held in clock seconds and shown in the user's local time.
        m_table->setCellText(row, 0,
            Tvl::Util::qDateTimeFromSeconds(point.StartTime)
                .toLocalTime()
                .toString(QStringLiteral("HH:mm:ss")),
            true);
        m_table->setCellIcon(row, 0,
            QIcon(point.IsOpen ? QStringLiteral(":/Resources/open.png")
                               : QStringLiteral(":/Resources/close.png")));
        m_table->setCellText(
            row, 1, point.IsOpen ? QStringLiteral("Open") : QStringLiteral("Close"), true);
        m_table->setCellText(
            row, 2, QString::number(point.Period, 'f', 1) + QStringLiteral(" sec"), true);
        m_table->setCellText(row, 3, QString::number(point.Mean, 'f', 2), true);
        m_table->setCellText(row, 4, QString::number(point.StdDev, 'f', 3), true);
    }
    m_table->refreshAll();
}

// Has to be called after each change of the acquiring flags or of the list of points. The start
// buttons and the count are locked during a series; Apply depends only on whether there is a
// point.
void DiaFlowMeterCalibrate::updateEnabling()
{
    const bool acquiring = m_acquiringOpen || m_acquiringClosed;
    m_acquireClosed->setEnabled(!acquiring);
    m_acquireOpen->setEnabled(!acquiring);
    m_count->setEnabled(!acquiring);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_points.isEmpty());
}

void DiaFlowMeterCalibrate::removeSelectedPoints()
{
    std::vector<int> rows = m_table->selectedRows();
    // An empty selection returns before the question is asked.
    if (rows.empty() || !askYesNo(tr("Remove selected calibration results from table?"), false)) {
        return;
    }
    // Removes from the highest row down, because each removal shifts the rows behind it. For rows
    // 1 and 3, taking 1 first would move the point of row 3 to 2, and the wrong one would go next.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        if (row >= 0 && row < m_points.size())
            m_points.removeAt(row);
    }
    refreshTable();
    updateEnabling();
}

// Computes offset and scale from all points and the limits of the current shape, then shows the
// outcome as a question. The members are written only after a Yes, so a refusal leaves them as
// they were.
bool DiaFlowMeterCalibrate::calibrate()
{
    const ShapeParameters shape = m_settings.shapeParameters(m_shapeIndex);
    const FlowCalibration result = FlowCalibration::compute(
        m_points, shape.DGMin, shape.DGMax, shape.ExtraScaleFactor, m_configuredScale);
    if (!askYesNo(result.question(m_configuredOffset, m_configuredScale), true)) {
        return false;
    }
    m_useScale = result.full;
    // Without a full calibration the scale is a neutral 1.0 and m_useScale is false, so a reader
    // has to check the flag before replacing a scale; the offset is valid in both cases.
    m_newScale = result.full ? result.scale : 1.0;
    m_newOffset = result.offset;
    return true;
}

void DiaFlowMeterCalibrate::accept()
{
    // With no points there is nothing to compute and the dialog simply closes. If the user
    // declines the result, calibrate returns false and the dialog stays open with its points, so
    // that more can be added or some removed.
    if (m_points.isEmpty() || calibrate()) {
        QDialog::accept();
    }
}

// QDialog also comes here for the Escape key and the window's close button, so the points are
// protected on those ways out too. Returning without the base call keeps the dialog open.
void DiaFlowMeterCalibrate::reject()
{
    if (!m_points.isEmpty()
        && !askYesNo(tr("There are calibration results present, discard them and close?"), false)) {
        return;
    }
    QDialog::reject();
}

// yesCancel chooses whether the second button reads Cancel or No. Anything other than Yes counts
// as a refusal, including closing the box.
bool DiaFlowMeterCalibrate::askYesNo(const QString &question, bool yesCancel)
{
    const auto no = yesCancel ? QMessageBox::Cancel : QMessageBox::No;
    return QMessageBox::question(this, tr(title), question, QMessageBox::Yes | no)
        == QMessageBox::Yes;
}

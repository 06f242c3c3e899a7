/*
 * Shows the operator the live values of a bucket or grab and sends two kinds of command to the
 * worker: a flow-meter calibration and a shape picked by hand. applyConfiguration supplies the
 * set-up and the remembered state, worker messages then refresh the display through showStatus,
 * and getOnlineSettings returns the state to be kept. The last status is held because a new
 * configuration and the calibration dialog both need it between messages. Commands carry the
 * device id from applyConfiguration, so that call has to come before the operator acts.
 */
#include "BucketAngleOnlineWidget.h"

#include "BucketAngleWorker.h"
#include "DiaFlowMeterCalibrate.h"

#include "acquisition/timing/ClockAccess.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "util/NumberText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using Tvl::OrvixShared::DriverMessage;

namespace {

QLineEdit *readOnlyEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

BucketAngleOnlineWidget::BucketAngleOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setObjectName(QStringLiteral("BucketAngleOnlineWidget"));
    setWindowTitle(tr("Bucket Angle"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Bucket.png")));
    resize(435, 526);

    m_dataGroup = new QGroupBox(tr("Actual Data"), this);
    m_dataGroup->setObjectName(QStringLiteral("gbData"));
    auto *data = new QFormLayout(m_dataGroup);
    m_shapeLabel = label(tr("Selected Shape:"), "lbShape", m_dataGroup);
    m_shapeLabel->setMinimumWidth(159);
    m_shape = readOnlyEdit("edtSelShape", m_dataGroup);
    data->addRow(m_shapeLabel, m_shape);
    m_flowCounter = readOnlyEdit("edtFlowPulseCounter", m_dataGroup);
    data->addRow(label(tr("Raw Flow Counter:"), "label", m_dataGroup), m_flowCounter);
    m_cylinderLength = readOnlyEdit("edtCylinderLength", m_dataGroup);
    data->addRow(label(tr("Cylinder Length:"), "label_13", m_dataGroup), m_cylinderLength);
    m_angle = readOnlyEdit("edtBucketAngle", m_dataGroup);
    data->addRow(label(tr("Bucket Angle:"), "label_14", m_dataGroup), m_angle);

    m_calibrationGroup = new QGroupBox(tr("Flow Meter Calibration"), this);
    m_calibrationGroup->setObjectName(QStringLiteral("gbCalibration"));
    auto *calibration = new QFormLayout(m_calibrationGroup);
    auto *timeLabel = label(tr("Last Calibration:"), "label_8", m_calibrationGroup);
    timeLabel->setMinimumWidth(159);
    m_calibrationTime = readOnlyEdit("edtCalTime", m_calibrationGroup);
    calibration->addRow(timeLabel, m_calibrationTime);
    m_calibrationCmO = readOnlyEdit("edtCalCmO", m_calibrationGroup);
    calibration->addRow(
        label(tr("Last Flow C-O:"), "label_12", m_calibrationGroup), m_calibrationCmO);
    m_calibrate = new QPushButton(tr("Calibration..."), m_calibrationGroup);
    m_calibrate->setObjectName(QStringLiteral("btnCalibrate"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_calibrate);
    buttonRow->addStretch();
    calibration->addRow(buttonRow);

    m_shapeGroup = new QGroupBox(tr("Grab Selection"), this);
    m_shapeGroup->setObjectName(QStringLiteral("gbShapeSelection"));
    auto *shapeLayout = new QFormLayout(m_shapeGroup);
    m_shapeSelection = new QComboBox(m_shapeGroup);
    m_shapeSelection->setObjectName(QStringLiteral("cmbShapeSelection"));
    shapeLayout->addRow(label(tr("Grab:"), "label_2", m_shapeGroup), m_shapeSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_dataGroup);
    layout->addWidget(m_calibrationGroup);
    layout->addWidget(m_shapeGroup);
    layout->addStretch();

    setTabOrder(m_shape, m_flowCounter);
    setTabOrder(m_flowCounter, m_cylinderLength);
    setTabOrder(m_cylinderLength, m_angle);
    setTabOrder(m_angle, m_calibrationTime);
    setTabOrder(m_calibrationTime, m_calibrationCmO);
    setTabOrder(m_calibrationCmO, m_calibrate);

    connect(
        m_calibrate, &QPushButton::clicked, this, &BucketAngleOnlineWidget::openCalibrationDialog);
    // Fires for changes made in code as well as by the operator, hence the signal blocker in
    // applyConfiguration.
    connect(m_shapeSelection, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &BucketAngleOnlineWidget::sendShapeSelection);
}

BucketAngleOnlineWidget::~BucketAngleOnlineWidget() = default;

bool BucketAngleOnlineWidget::shapeChoiceInForce() const
{
    // An observation that delivers the shape number takes precedence; the operator's choice counts
    // just for a grab without one.
    return m_settings.Type == BucketAngleSetup::CylinderFlowGrab && m_settings.ShapeSelObsID == 0;
}

void BucketAngleOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_deviceId = deviceId;
    // A map without its marker key leaves the defaults in place, here and for the online state, so
    // the return values need no check.
    m_settings.fromMap(settings.detailedSettings);
    m_state.fromMap(onlineSettings);
    m_shapeGroup->setVisible(shapeChoiceInForce());
    {
        // Without the blocker, clearing a filled box would report index -1. sendShapeSelection
        // would then read the missing item data as 0, overwrite the remembered shape before it is
        // selected again below, and send the wrong one to the worker.
        const QSignalBlocker blocker(m_shapeSelection);
        m_shapeSelection->clear();
        for (int i = 0; i < m_settings.shapeCount(); ++i) {
            QString name = m_settings.shapes.at(i).name;
            // An unnamed shape is called by its number from 1: the second one appears as "[2]
            // Grab2" and carries 1 as its item data.
            if (name.isEmpty())
                name = QStringLiteral("Grab") + QString::number(i + 1);
            m_shapeSelection->addItem(
                QStringLiteral("[") + QString::number(i + 1) + QStringLiteral("] ") + name, i);
        }
        // findData gives -1 for a remembered shape that is not in the list, which leaves the box
        // without a selection.
        m_shapeSelection->setCurrentIndex(m_shapeSelection->findData(m_state.LastShapeIndex));
    }
    // The type is tested as well, because a default set-up has both flags on although its sensor
    // is a pitch sensor.
    m_calibrationGroup->setTitle(
        (m_settings.FlowCalMinActive || m_settings.FlowCalMaxActive) && m_settings.isFlowType()
            ? tr("Calibration [Auto Active]")
            : tr("Calibration"));
    // Redraws the last values against the new shapes and limits instead of waiting for the next
    // message. Before the first message this is a default status.
    showStatus(m_lastStatus);
}

QVariantMap BucketAngleOnlineWidget::getOnlineSettings() const
{
    return m_state.toMap();
}

void BucketAngleOnlineWidget::receiveWorkerMessage(const DriverMessage &message)
{
    if (message.subType() == BucketAngleWorker::CodeStatus) {
        BucketAngleStatus status;
        status.fromMap(message.payload());
        showStatus(status);
    } else if (message.subType() == BucketAngleWorker::CodeAutoCalibration) {
        // The payload is read as a whole online state, but just the offset and the time are taken
        // over. The value count and the shape chosen by hand are set in this panel and must not be
        // replaced by what the message holds or by defaults.
        BucketAngleOnlineState state;
        state.fromMap(message.payload());
        m_state.LocalCmO = state.LocalCmO;
        m_state.LastCalibrationTime = state.LastCalibrationTime;
    }
}

void BucketAngleOnlineWidget::showStatus(const BucketAngleStatus &status)
{
    m_dataGroup->setTitle(tr("Actual Data ") + m_spinner.nextText());
    const bool several = m_settings.shapeCount() > 1;
    if (several) {
        // The index comes with the worker's message and need not fit the set-up held here, so it
        // is checked before shapes.at, which requires a valid one.
        if (status.ShapeIndex < 0 || status.ShapeIndex >= m_settings.shapeCount()) {
            m_shape->setText(tr("Invalid Shape Index (") + QString::number(status.ShapeIndex)
                + QStringLiteral(")!!"));
        } else {
            const QString name = m_settings.shapes.at(status.ShapeIndex).name;
            m_shape->setText(name.isEmpty() ? tr("<no name>") : name);
        }
    }
    m_shape->setVisible(several);
    m_shapeLabel->setVisible(several);
    m_flowCounter->setText(QString::number(status.RawFlowCounterObs, 'f', 0));
    m_cylinderLength->setText(QString::number(status.CylinderLength, 'f', 4) + tr(" m"));
    m_angle->setText(QString::number(status.BucketAngleAbsolute, 'f', 2) + QChar(0x00B0));
    // Shows the configured and the local offset as one sum: 1.5 and -0.2 appear as 1.3000.
    m_calibrationCmO->setText(QString::number(status.CmOConfig + status.LastCmOLocal, 'f', 4));

    // An index outside the list yields a default shape, so the limits below are then the default
    // ones.
    const ShapeParameters shape = m_settings.shapeParameters(status.ShapeIndex);
    // The small margin keeps rounding at an end length from counting as outside: with DGMin 1.2, a
    // length 1e-12 below it stays plain, while 1.19 turns the field red.
    const bool outside = status.CylinderLength < shape.DGMin - 1e-10
        || status.CylinderLength > shape.DGMax + 1e-10;
    m_cylinderLength->setStyleSheet(
        outside ? QStringLiteral("QLineEdit { background: rgb(255, 0, 0, 100);}") : QString());

    // A time of 0 means no calibration is known. Otherwise the stored time may stem from this
    // panel's clock or from a worker message, and the absolute value keeps the age from going
    // negative when it lies after the status time.
    if (m_state.LastCalibrationTime != 0.0) {
        m_calibrationTime->setText(
            Tvl::Util::durationText(
                std::abs(status.UpdateTime - m_state.LastCalibrationTime), false)
            + tr(" ago"));
    } else {
        m_calibrationTime->setText(QStringLiteral("<Unknown>"));
    }
    m_lastStatus = status;
    // Feeds the raw counter to the calibration dialog while one is open.
    emit flowDataReceived(status.RawFlowCounterObs);
}

void BucketAngleOnlineWidget::openCalibrationDialog()
{
    // Scale factor and offset start from the last status, that is from what the worker reported,
    // and the value count from the previous calibration.
    DiaFlowMeterCalibrate dialog(m_settings, m_lastStatus.ShapeIndex, m_lastStatus.SFConfig,
        m_lastStatus.CmOConfig, m_state.CalibrateAcquireCount, this);
    // A dialog run with exec has its own event loop, so worker messages keep arriving and supply
    // it with counter values. Qt drops the connection when the dialog is destroyed at the end of
    // this method.
    connect(this, &BucketAngleOnlineWidget::flowDataReceived, &dialog,
        &DiaFlowMeterCalibrate::addFlowValue);
    if (!runDialog(dialog)) {
        return;
    }
    // Reached after OK; a cancelled dialog changes no state and sends nothing. The offset goes two
    // ways: into the state that getOnlineSettings returns, and to the worker in the message.
    m_state.LocalCmO = dialog.newOffset();
    m_state.CalibrateAcquireCount = dialog.valueCount();
    m_state.LastCalibrationTime = Tvl::OrvixShared::currentClockTime();
    DriverMessage message(m_deviceId);
    message.setSubType(BucketAngleWorker::CodeCalibration);
    message.payload() = { { QStringLiteral("CMO"), dialog.newOffset() },
        { QStringLiteral("SF"), dialog.newScaleFactor() },
        { QStringLiteral("UseSF"), dialog.useScaleFactor() } };
    emit sendWorkerMessage(message);
}

bool BucketAngleOnlineWidget::runDialog(DiaFlowMeterCalibrate &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void BucketAngleOnlineWidget::sendShapeSelection()
{
    if (!shapeChoiceInForce()) {
        return;
    }
    // The item data counts from 0, unlike the number in the visible text.
    m_state.LastShapeIndex = m_shapeSelection->currentData().toInt();
    DriverMessage message(m_deviceId);
    message.setSubType(BucketAngleWorker::CodeShape);
    message.payload() = { { QStringLiteral("SHAPE_INDEX"), m_state.LastShapeIndex } };
    emit sendWorkerMessage(message);
}

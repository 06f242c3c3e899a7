/*
 * Builds the operator's panel and keeps it in step with the grab worker through messages.
 * applyConfiguration fills it silently from the device settings and the stored online settings,
 * and getOnlineSettings hands selection, calibrations and last height back under the same keys.
 * After that a changed combo box sends the selection, while incoming messages bring values to
 * show, calibrations to keep, a request for state or a new height for an open dialog. The active
 * grab's name, not its place in the list, ties selection, messages and calibrations together.
 */
#include "GrabDredgingOnlineWidget.h"

#include "drivers/forms/FormParts.h"

#include "DiaCalibrate.h"
#include "GrabDredgingWorker.h"

#include "acquisition/drivers/MakeDriverMessage.h"
#include "decode/parsers/GrabDredgingRecord.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/TimeConversion.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::makeDriverMessage;

namespace {

using FormParts::named;

// Plain decimal notation with a point, whatever the locale: fixed(2.5, 2) gives 2.50.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Shows the stored seconds in the computer's local time zone, to the minute.
QString calibrationTime(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Selects the item whose data equals the value, else the first; sends nothing.
void selectByData(QComboBox *list, const QVariant &value)
{
    const QSignalBlocker blocker(list);
    const int index = list->findData(value);
    // findData gives -1 for a grab name that is no longer configured or an angle the list does not
    // offer, such as 45.
    list->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

GrabDredgingOnlineWidget::GrabDredgingOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setObjectName(QStringLiteral("GrabDredgingOnlineWidget"));
    setWindowTitle(tr("Grab Dredging"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/DredgeTool.png")));
    resize(432, 709);

    m_setupGroup = named(new QGroupBox(tr("Setup"), this), "gbSetup");
    auto *setupLayout = new QFormLayout(m_setupGroup);
    m_grabLabel = named(new QLabel(tr("Grab:"), m_setupGroup), "lbGrab");
    m_grabType = named(new QComboBox(m_setupGroup), "cmbGrabType");
    setupLayout->addRow(m_grabLabel, m_grabType);
    m_orientationLabel = named(new QLabel(tr("Grab Orientation:"), m_setupGroup), "lbGrabOrient");
    m_orientation = named(new QComboBox(m_setupGroup), "cmbGrabOrientation");
    // The item data is the angle that goes to the worker and into the online settings; the
    // translated text is for display.
    m_orientation->addItem(tr("Shells open Fore/Aft"), 0);
    m_orientation->addItem(tr("Shells open Port/Starboard"), 90);
    setupLayout->addRow(m_orientationLabel, m_orientation);

    m_dataGroup = named(new QGroupBox(tr("Actual Data"), this), "gbData");
    auto *dataLayout = new QFormLayout(m_dataGroup);
    // Adds one read-only line to the data group and returns the edit, which showGrabData fills
    // later.
    const auto row = [&](const char *name, const QString &label) {
        auto *edit = named(new QLineEdit(m_dataGroup), name);
        edit->setReadOnly(true);
        dataLayout->addRow(label, edit);
        return edit;
    };
    m_pitchAngle = row("edtPitchAngle", tr("Boom Pitch Angle:"));
    m_grabAngle = row("edtGrabAngle", tr("Grab Angle:"));
    m_wireFront = row("edtWireLength1", tr("Front Wire Length:"));
    m_wireBack = row("edtWireLength2", tr("Back Wire Length:"));
    m_wireCorrection = row("edtWireLengthCor", tr("Wire Length Correction:"));
    m_usbz = row("edtUSBZ", tr("Upper Sheave Block Z:"));
    m_lsbz = row("edtLSBZ", tr("Lower Sheave Block Z:"));
    m_tipsZ = row("edtTipsZ", tr("Tip Z:"));
    m_grabStatus = row("edtGrabStatus", tr("Grab Status:"));

    m_calibrationGroup = named(new QGroupBox(tr("Calibration"), this), "gbCalibration");
    auto *calibrationLayout = new QFormLayout(m_calibrationGroup);
    m_closedTime
        = named(new QLabel(QStringLiteral("<time>"), m_calibrationGroup), "lbCalTimeClosed");
    // Texts such as <NOT CALIBRATED> look like markup; a label left to detect the format itself
    // could take them for rich text and hide them.
    m_closedTime->setTextFormat(Qt::PlainText);
    calibrationLayout->addRow(tr("Last Closed:"), m_closedTime);
    m_openTime = named(new QLabel(QStringLiteral("<time>"), m_calibrationGroup), "lbCalTimeOpen");
    m_openTime->setTextFormat(Qt::PlainText);
    calibrationLayout->addRow(tr("Last Open:"), m_openTime);
    m_calibrate = named(new QPushButton(tr("Calibrate..."), m_calibrationGroup), "btnCalibrate");
    calibrationLayout->addRow(m_calibrate);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_setupGroup);
    layout->addWidget(m_dataGroup);
    layout->addStretch();
    layout->addWidget(m_calibrationGroup);

    connect(
        m_calibrate, &QPushButton::clicked, this, &GrabDredgingOnlineWidget::openCalibrationDialog);
    // Connected after the orientation items were added, because the first addItem on an empty list
    // changes the current index and would already send a selection.
    connect(m_grabType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &GrabDredgingOnlineWidget::sendGrabSelection);
    connect(m_orientation, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &GrabDredgingOnlineWidget::sendGrabSelection);
}

GrabDredgingOnlineWidget::~GrabDredgingOnlineWidget() = default;

// Sets the panel up for one device. The grab list must be filled before the stored name is looked
// up in it, and the visibility follows from the settings read at the start. The worker is told
// nothing here; it gets the restored selection when it asks with CodeState.
void GrabDredgingOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_deviceId = deviceId;
    m_settings.readFromMap(settings.detailedSettings);
    {
        // The first item moves the current index from -1 to 0, which would send a selection before
        // the stored one is restored.
        const QSignalBlocker blocker(m_grabType);
        for (int i = 0; i < m_settings.grabDefinitions.size(); ++i) {
            const QString name = m_settings.grabDefinitions.at(i).description();
            // The text is numbered from 1, as in "2. Clamshell", while the data is the bare
            // description, so a stored choice survives a change in the order of the grabs.
            m_grabType->addItem(QString::number(i + 1) + QStringLiteral(". ") + name, name);
        }
    }
    m_lastRefHeight = onlineSettings.value(QStringLiteral("LastRefHeight"), 0.0).toDouble();
    m_calibrations.fromMap(onlineSettings);
    selectByData(m_grabType, onlineSettings.value(QStringLiteral("ActiveGrabName")).toString());
    // A missing orientation reads as 0, the Fore/Aft item.
    selectByData(
        m_orientation, onlineSettings.value(QStringLiteral("ActiveGrabOrientation")).toInt());

    // The name stays empty when the height is typed by hand (location 0) or the configured
    // location is not found.
    m_locationName.clear();
    if (m_settings.calibrationLocation != 0) {
        if (const auto *location
            = configuration.getOffsetLocation(m_settings.calibrationLocation)) {
            m_locationName = location->getName();
        }
    }
    // The frame disappears only when both of its rows are hidden.
    m_setupGroup->setVisible(m_settings.showGrabSelection || m_settings.showGrabOrientation);
    m_grabLabel->setVisible(m_settings.showGrabSelection);
    m_grabType->setVisible(m_settings.showGrabSelection);
    m_orientationLabel->setVisible(m_settings.showGrabOrientation);
    m_orientation->setVisible(m_settings.showGrabOrientation);
    m_dataGroup->setVisible(m_settings.showInfoGroup);
    m_calibrationGroup->setVisible(m_settings.showCalibrateGroup);
}

// The calibrations go in first and the panel's own keys after them, so these win if a key should
// coincide.
QVariantMap GrabDredgingOnlineWidget::getOnlineSettings() const
{
    QVariantMap map = m_calibrations.toMap();
    map.insert(QStringLiteral("ActiveGrabName"), activeGrabName());
    map.insert(QStringLiteral("ActiveGrabOrientation"), activeOrientation());
    map.insert(QStringLiteral("LastRefHeight"), m_lastRefHeight);
    return map;
}

// Empty while the list has no items, since currentData is then an invalid variant.
QString GrabDredgingOnlineWidget::activeGrabName() const
{
    return m_grabType->currentData().toString();
}

int GrabDredgingOnlineWidget::activeOrientation() const
{
    return m_orientation->currentData().toInt();
}

// Runs for a change in either list and sends both values, so the worker gets the complete
// selection each time.
void GrabDredgingOnlineWidget::sendGrabSelection()
{
    sendToWorker(GrabDredgingWorker::CodeGrabSelection,
        { { QStringLiteral("GRABTYPE"), activeGrabName() },
            { QStringLiteral("GRABORIENT"), activeOrientation() } });
}

void GrabDredgingOnlineWidget::sendToWorker(int code, const QVariantMap &payload)
{
    emit sendWorkerMessage(makeDriverMessage(0, code, payload));
}

void GrabDredgingOnlineWidget::receiveWorkerMessage(const DriverMessage &message)
{
    switch (message.subType()) {
    case GrabDredgingWorker::CodeValues: {
        Tvl::Decode::GrabDredgingRecord values;
        values.fromValueMap(message.payload());
        showGrabData(values);
        break;
    }
    case GrabDredgingWorker::CodeCalibrations:
        // Stored before the box opens: the box runs its own event loop, and values arriving
        // meanwhile already show the new times.
        m_calibrations.fromMap(message.payload());
        showInformation(tr("Calibration Accepted"));
        break;
    // The worker asks for the state and is answered under the same code, with calibrations and
    // selection in one map.
    case GrabDredgingWorker::CodeState: {
        QVariantMap payload = m_calibrations.toMap();
        payload.insert(QStringLiteral("GRABTYPE"), activeGrabName());
        payload.insert(QStringLiteral("GRABORIENT"), activeOrientation());
        sendToWorker(GrabDredgingWorker::CodeState, payload);
        break;
    }
    // Passed on as a signal because the dialog exists only while openCalibrationDialog runs.
    case GrabDredgingWorker::CodeCalibrationHeight:
        emit calibrationHeightRefreshed(
            message.payload().value(QStringLiteral("CalHeight")).toDouble());
        break;
    default:
        break;
    }
}

// Refreshes the calibration texts as well, so another grab or a new calibration appears there with
// the next values message.
void GrabDredgingOnlineWidget::showGrabData(const Tvl::Decode::GrabDredgingRecord &values)
{
    m_dataGroup->setTitle(tr("Actual Data ") + m_spinner.nextText());
    m_pitchAngle->setText(fixed(values.BoomAngle, 2));
    m_grabAngle->setText(fixed(values.GrabAngle, 2));
    m_wireFront->setText(fixed(values.WireLengthFront, 2));
    m_wireBack->setText(fixed(values.WireLengthBack, 2));
    m_wireCorrection->setText(QStringLiteral("FW:") + fixed(values.WireLengthCorrecionFront, 3)
        + QStringLiteral(" BW:") + fixed(values.WireLengthCorrecionBack, 3));
    m_usbz->setText(fixed(values.USBZ, 2));
    m_lsbz->setText(fixed(values.LSBZ, 2));
    m_tipsZ->setText(fixed(values.ShellTipFwZ, 2));
    m_grabStatus->setText(values.BucketState == 0
            ? QStringLiteral("Closed")
            : (values.BucketState == 1 ? QStringLiteral("Open") : QStringLiteral("Unknown")));

    QString closedText = QStringLiteral("<NOT CALIBRATED>");
    QString openText = closedText;
    const QString grab = activeGrabName();
    if (const GrabCalibration *calibration = m_calibrations.find(grab)) {
        // A time of 0.0 marks a state that was not calibrated, so a grab can show a closed time
        // and still no open one.
        if (calibration->closed.time != 0.0)
            closedText = calibrationTime(calibration->closed.time);
        if (calibration->open.time != 0.0)
            openText = calibrationTime(calibration->open.time);
    }
    // Comes after the lookup so that it replaces a stored open time when neither winch opens and
    // closes the grab.
    if (!m_settings.hasOpenCloseWire()) {
        openText = QStringLiteral("<Not Used>");
    }
    m_openTime->setText(openText);
    m_closedTime->setText(closedText);
    m_calibrationGroup->setTitle(tr("Calibration for '") + grab + QLatin1Char('\''));
}

void GrabDredgingOnlineWidget::openCalibrationDialog()
{
    // Null for a grab without calibration. The pointer is used only before exec(), since a
    // calibration message arriving during it may change the collection.
    const GrabCalibration *calibration = m_calibrations.find(activeGrabName());
    DiaCalibrate dialog(m_locationName, m_lastRefHeight,
        calibration ? calibration->closed.time : 0.0, calibration ? calibration->open.time : 0.0,
        m_settings.hasOpenCloseWire(), this);
    // A closed calibration sends its reference height as REF; an open one goes without data.
    connect(&dialog, &DiaCalibrate::requestCalibrationClosed, this, [this](double height) {
        sendToWorker(
            GrabDredgingWorker::CodeCalibrateClosed, { { QStringLiteral("REF"), height } });
    });
    connect(&dialog, &DiaCalibrate::requestCalibrationOpen, this,
        [this] { sendToWorker(GrabDredgingWorker::CodeCalibrateOpen, {}); });
    connect(this, &GrabDredgingOnlineWidget::calibrationHeightRefreshed, &dialog,
        &DiaCalibrate::setReferenceHeight);
    // The modal loop keeps worker messages flowing, so refreshed heights reach the dialog while it
    // is open.
    dialog.exec();
    // A typed height is kept however the dialog was closed, and is the start value next time. With
    // a configured location the stored height stays as it was.
    if (m_settings.calibrationLocation == 0) {
        m_lastRefHeight = dialog.referenceHeight();
    }
}

void GrabDredgingOnlineWidget::showInformation(const QString &text)
{
    QMessageBox::information(this, QString(), text, QMessageBox::Ok);
}

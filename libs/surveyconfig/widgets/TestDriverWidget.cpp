/*
 * Runs a live test of one device: opens its port, collects the packets it delivers and prints them
 * with the decoder's verdict. setupTest() stores the devices and derives routing and decode setup
 * from a throwaway configuration, then startTest() loads the driver and starts the port. From
 * there packets go from the handler's input queue through takeNewPackets() into m_pending, and a
 * timer empties that list into the text box through displayTick(). The port is held only while the
 * widget is visible: hiding closes it and showing runs startTest() again. A snooping device has no
 * port of its own, so the shared device supplies port and packetizer while the tested device
 * supplies the decoder.
 */
#include "surveyconfig/widgets/TestDriverWidget.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/io/ThreadHandler.h"
#include "data/RawTypeNames.h"
#include "data/raw/RawDataBase.h"
#include "decode/decoders/DecodeSetupConversion.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgetsIO {

using namespace SurveyConfig;
using namespace SurveyConfig::Devices;

namespace {

// Line limit of the text box; the oldest lines go first once it is reached.
constexpr int kMaxLines = 1000;
// Display interval in milliseconds, up to 50 refreshes a second. Packets arriving in between are
// gathered and printed together.
constexpr int kTickMs = 20;
constexpr int kShortPacket = 6;

// Takes seconds since the epoch and formats the time of day in UTC, not local time. The product is
// cut to whole milliseconds, so 1.5 gives 1500 ms and "00:00:01.500".
QString arrivalTime(double systemTime)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(systemTime * 1000.0), Qt::UTC)
        .toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The readable start of a packet: up to the byte before its first byte of 128 or more, at
// least its first 6 bytes. Line ends are left to the output's own lines.
QString packetText(const IO::ByteVector &bytes)
{
    size_t length = bytes.size();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] >= 128) {
            length = i > 0 ? i - 1 : 0;
            break;
        }
    }
    // Binary packets would otherwise show almost nothing. With 20 bytes and the first high byte at
    // index 2, length is 1 and is raised to 6; a packet of 4 bytes stops at 4, so the read never
    // passes the end of the data.
    if (length < size_t(kShortPacket))
        length = std::min(bytes.size(), size_t(kShortPacket));
    // Latin-1 maps each byte to one character, so the forced first 6 bytes convert even when they
    // are not text.
    QString text = QString::fromLatin1(reinterpret_cast<const char *>(bytes.data()), int(length));
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

} // namespace

// Builds the form first because the slots connected below write to its widgets, and starts the
// display timer last. No port is opened here; that waits for setupTest() or the first show.
TestDriverWidget::TestDriverWidget() : m_handler(std::make_unique<IO::ThreadHandler>())
{
    buildForm();
    IO::registerDataMessageMetaTypes();
    // The queued connection makes takeNewPackets() run from this widget's event loop, never inside
    // the emitter's call. m_pending is therefore touched only in the widget's thread and needs no
    // lock.
    connect(m_handler->inputQueue(), &IO::DataQueue::HasNewData, this,
        &TestDriverWidget::takeNewPackets, Qt::QueuedConnection);
    connect(m_handler.get(), &IO::ThreadHandler::portIsConnected, this,
        [this](qint32) { appendLine(tr("Port was opened/connected OK")); });
    // The port's own reason (a device gone, a connection refused) before the bare failure.
    connect(m_handler.get(), &IO::ThreadHandler::portOpenFailed, this,
        [this](qint32, const QString &reason) { appendLine(reason); });
    connect(m_handler.get(), &IO::ThreadHandler::portIsDisconnected, this,
        [this](qint32) { appendLine(tr("Port failed to open or connect.")); });
    // Reports bytes that were received but not cut into packets, which usually points to a wrong
    // format or port setting.
    connect(m_handler.get(), &IO::ThreadHandler::unsynchedDataArrived, this,
        [this](qint32, qint32 count) {
            appendLine(tr("Unpacketized Data (") + QString::number(count)
                + tr(" bytes) received. Please check format!"));
        });
    connect(&m_timer, &QTimer::timeout, this, &TestDriverWidget::displayTick);
    m_timer.start(kTickMs);
}

// Stops the display and closes the ports while the members that the slots use still exist.
// m_handler is declared before m_pending and m_timer, so on its own it would be destroyed only
// after them.
TestDriverWidget::~TestDriverWidget()
{
    m_timer.stop();
    m_handler->closeAll();
}

void TestDriverWidget::buildForm()
{
    setObjectName(QStringLiteral("TestDriverWidget"));
    setWindowTitle(tr("Driver Testing"));
    setWindowIcon(QIcon(QStringLiteral(":/Resource/device.png")));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(tr("Parameters:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_lbDevice = new QLabel(QStringLiteral("TextLabel"), this);
    m_lbDevice->setObjectName(QStringLiteral("lbDevice"));
    m_edtParams = new QLineEdit(this);
    m_edtParams->setObjectName(QStringLiteral("edtParams"));
    m_edtParams->setReadOnly(true);
    m_edtParams->setStyleSheet(QStringLiteral("QLineEdit { background-color : palette(button); }"));
    m_btnPause = new QPushButton(tr("Pause"), this);
    m_btnPause->setObjectName(QStringLiteral("btnPause"));
    m_btnPause->setCheckable(true);
    top->addWidget(label);
    top->addWidget(m_lbDevice);
    top->addWidget(m_edtParams, 1);
    top->addWidget(m_btnPause);
    layout->addLayout(top);
    auto *group = new QGroupBox(tr("Data"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    m_teData = new QPlainTextEdit(group);
    m_teData->setObjectName(QStringLiteral("teData"));
    m_teData->setReadOnly(true);
    // Bounds memory during a long test. Each line of a joined text counts as its own block, so a
    // packet with its decoding lines uses up several of the 1000.
    m_teData->setMaximumBlockCount(kMaxLines);
    groupLayout->addWidget(m_teData);
    m_cbShowDecodingInfo = new QCheckBox(tr("Show Decoding Info"), group);
    m_cbShowDecodingInfo->setObjectName(QStringLiteral("cbShowDecodingInfo"));
    m_cbShowDecodingInfo->setChecked(true);
    groupLayout->addWidget(m_cbShowDecodingInfo);
    layout->addWidget(group, 1);
}

// Adds the text as a new paragraph at the end. Line feeds inside it start further blocks, which
// lets displayTick() pass many lines in one call.
void TestDriverWidget::appendLine(const QString &line)
{
    m_teData->appendPlainText(line);
}

// Sets the title of the top-level window, which is the enclosing dialog when the widget is
// embedded in one and the widget itself otherwise.
void TestDriverWidget::setWindowTitleText(const QString &title)
{
    window()->setWindowTitle(title);
}

// Returns true only when a port start was requested and accepted. False can also mean that both
// devices equal the stored ones, in which case the running test goes on untouched.
bool TestDriverWidget::setupTest(
    const Device &device, const Device &sharedDevice, const SystemCollection &systems)
{
    // A temporary configuration with one vehicle, the given systems and the tested device lets the
    // configuration's own methods work out routing and decode setup. The shared device is not
    // needed in it, since decoding is done for the tested device.
    SurveyConfiguration scratch;
    Vehicle vehicle;
    vehicle.setId(1);
    for (const SystemBase_Ptr &system : systems)
        vehicle.getSystems().append(system);
    scratch.vehicles.append(vehicle);
    scratch.devices.insertOrReplace(device);
    // Refreshed before the equality check, so changed systems take effect even without a restart:
    // m_routing is read for each record shown. m_decodeSetup is read only in startTest().
    m_routing = scratch.getRawDataKindsBySystem();
    m_decodeSetup = scratch.getDeviceDecodeSetup(device.getId());

    if (device == m_device && sharedDevice == m_sharedDevice)
        return false;
    m_device = device;
    m_sharedDevice = sharedDevice;
    return startTest();
}

// Restarts the test from the stored devices, reporting each step in the text box. Returns false
// when a driver does not load or the connection type is unknown, otherwise what startPort()
// returns.
bool TestDriverWidget::startTest()
{
    // The old port has to be closed before the queue is cleared, and both come before the new
    // start, so that packets of the previous run do not appear below the new separator line.
    if (m_handler->hasPorts())
        m_handler->closeAll();
    appendLine(QString(53, QLatin1Char('-')));
    m_lbDevice->setText(m_device.getName());
    m_handler->inputQueue()->clear();
    m_pending.clear();
    m_btnPause->setChecked(false);

    // The owner is the device whose port is really opened. Its port properties, driver settings,
    // packetizer and port control are used even though the output is about m_device.
    const bool snooping = m_device.getPortProperties().isSnoop();
    const Device &owner = snooping ? m_sharedDevice : m_device;
    m_edtParams->setText(owner.getPortProperties().toDisplayString()
        + (snooping ? tr(" <Shared Port>") : QString()));

    const OrvixShared::DriverPlugin plugin(owner.getDriverName());
    if (!plugin.isValid()) {
        appendLine(tr("Error: Failed to load Driver"));
        setWindowTitleText(tr("ERROR - COULD NOT LOAD DRIVER"));
        return false;
    }
    setWindowTitleText(tr("Driver Testing - Device:") + m_device.getName());
    OrvixShared::DriverRuntime runtime
        = plugin.driverInterface()->createInstance(owner.getDriverSettings());
    // Made for the tested device, also when snooping, because setupTest() asked for the setup by
    // that device's id.
    const Devices::DeviceDecodeSetup decoderSetup = Decode::toDecoderSetup(m_decodeSetup);

    if (snooping) {
        appendLine(tr("Driver will read from other Device:") + m_sharedDevice.getName());
        const OrvixShared::DriverPlugin own(m_device.getDriverName());
        if (!own.isValid()) {
            appendLine(tr("Error: Failed to load Shared Device Driver"));
            setWindowTitleText(tr("ERROR - COULD NOT LOAD SHARED DRIVER"));
            return false;
        }
        // Only the tested device's decoder is of use: the port is the other device's.
        OrvixShared::DriverRuntime ownRuntime
            = own.driverInterface()->createInstance(m_device.getDriverSettings());
        if (ownRuntime.decoder) {
            runtime.decoder = ownRuntime.decoder;
            runtime.decoder->configure(m_device.getDriverSettings(), decoderSetup);
        }
    } else if (runtime.decoder) {
        runtime.decoder->configure(owner.getDriverSettings(), decoderSetup);
    }
    // Has to precede startPort(), which receives the port control ready for use. It gets an empty
    // decode setup; the real one goes to the decoder.
    if (runtime.portControl)
        runtime.portControl->setup(owner.getDriverSettings().detailedSettings,
            owner.getPortProperties(), SurveyConfig::DeviceDecodeSetup());
    // The decoder stays with the widget and is called from displayTick(), while packetizer and
    // port control are also handed to the handler for the port.
    m_decoder = runtime.decoder;
    m_packetizer = runtime.packetizer;
    m_portControl = runtime.portControl;

    // Checked after the driver is loaded, so driver errors are reported first. No port is opened
    // in this case.
    if (owner.getPortProperties().connectionType == ConnectionUnknown) {
        appendLine(tr("Error: Unknown Port Properties"));
        return false;
    }
    return m_handler->startPort(owner.getPortProperties(), m_packetizer, m_portControl);
}

// Reopens the port that hideEvent() closed. This is a full startTest(), so undisplayed packets are
// dropped and Pause is released; a port that is still open is left alone.
void TestDriverWidget::showEvent(QShowEvent *event)
{
    ITestWidget::showEvent(event);
    if (!m_handler->hasPorts())
        startTest();
}

// Gives the port up while nobody can see the output, so a hidden test does not keep the device
// occupied.
void TestDriverWidget::hideEvent(QHideEvent *event)
{
    ITestWidget::hideEvent(event);
    if (m_handler->hasPorts())
        m_handler->closeAll();
}

// Moves everything queued into m_pending for the next display tick. It appends rather than
// replaces, because several batches can arrive between two ticks.
void TestDriverWidget::takeNewPackets()
{
    std::vector<IO::DataMessage_Ptr> batch = m_handler->inputQueue()->takeAll();
    // Every packet sends its own notice; those that find the queue emptied already say
    // nothing about the batch before them.
    if (batch.empty())
        return;
    m_pending.insert(m_pending.end(), batch.begin(), batch.end());
    m_overflow = batch.size() > size_t(MaxPacketsPerBatch);
    // Keeps the newest 250 packets. With 40 pending and a batch of 300 the list holds 340 and the
    // first 90 go. The batch alone exceeds the limit here, so the subtraction cannot reach before
    // the start of the list.
    if (m_overflow)
        m_pending.erase(m_pending.begin(), m_pending.end() - MaxPacketsPerBatch);
}

// Prints the gathered packets in one go and empties the list. While paused the port keeps running
// and its packets are discarded, so releasing Pause continues with current data instead of a
// backlog.
void TestDriverWidget::displayTick()
{
    QStringList lines;
    const bool decodingInfo = m_cbShowDecodingInfo->isChecked();
    if (!m_btnPause->isChecked()) {
        if (!m_decoder) {
            appendLine(tr("Decoder could not be created!! Check the driver!"));
            m_pending.clear();
            return;
        }
        const bool snooping = m_device.getPortProperties().isSnoop();
        for (const IO::DataMessage_Ptr &message : m_pending) {
            // Works on a copy, so changing the port id below does not alter the queued message.
            IO::DataMessage packet = *message;
            // The packet came in through the other device's port. Header line and decoder must see
            // the tested device's id instead.
            if (snooping)
                packet.portId = m_device.getId();
            lines.append(QStringLiteral("------------------------------ Port:")
                + QString::number(packet.portId) + QStringLiteral(" Arrival Time:")
                + arrivalTime(packet.systemTime) + QStringLiteral(" Size:")
                + QString::number(packet.bytes.size())
                + QStringLiteral(" bytes ------------------------------"));
            lines.append(packetText(packet.bytes));
            if (decodingInfo)
                appendDecodingLines(packet, lines);
        }
    }
    m_pending.clear();
    if (m_overflow)
        lines.append(tr("WARNING: NOT ALL DATA PACKETS ARE SHOWN - TOO MUCH DATA"));
    if (m_btnPause->isChecked() || lines.isEmpty())
        return;
    // One append for the whole tick is far cheaper than one per line when hundreds of packets
    // arrive.
    appendLine(lines.join(QLatin1Char('\n')));
    m_teData->repaint();
    // Follows the newest output, so a user who scrolled up is taken back to the end by the next
    // packet. Pause keeps the view still.
    m_teData->moveCursor(QTextCursor::End);
    m_teData->ensureCursorVisible();
}

// Decodes one packet and adds the outcome to lines: a checksum failure or an undecoded packet
// gives two lines and ends there, a decoded one gives a summary and its first records. Needs a
// valid m_decoder, which displayTick() checks beforehand.
void TestDriverWidget::appendDecodingLines(const IO::DataMessage &packet, QStringList &lines)
{
    DecoderPacket input;
    input.deviceId = packet.portId;
    input.timeTag = packet.systemTime;
    input.readTime = packet.upTime;
    // Points into the packet without copying, so the packet has to outlive the decode call.
    input.bytes = reinterpret_cast<const char *>(packet.bytes.data());
    input.byteCount = static_cast<qint32>(packet.bytes.size());
    const DecodeResult result = m_decoder->decode(input);
    const QString type = Data::rawRecordTypeName(result.messageId);
    const QString group = QStringLiteral(" Group ID:") + QString::number(result.groupId) + QLatin1Char(')');
    const bool essential = result.keepFlag != 0;
    if (result.status == DecodeResult::StatusChecksumFailed) {
        lines.append(tr("CHECKSUM FAILED! (MessageType = ") + type);
        lines.append(group);
        return;
    }
    // A packet can be marked essential without being decoded; it is then reported as such and not
    // as a failure.
    if (result.status != DecodeResult::StatusDecoded) {
        if (essential)
            lines.append(tr("Essential message (MessageType = ") + type);
        else
            lines.append(tr("Packet Unknown or Decoding FAILED! (MessageType = ") + type + QLatin1Char(')'));
        lines.append(group);
        return;
    }
    lines.append(tr("Decoding OK, MessageType = ") + type + tr(", Record Count: ")
        + QString::number(result.items.size()) + tr(", Essential: ")
        + (essential ? tr("YES") : tr("No")) + tr(", Group ID: ") + QString::number(result.groupId));
    // Counts every item looked at, including those skipped below for not being raw data. With 10
    // items the loop stops after 7 and the closing note appears; with exactly 7 there is no note.
    int shown = 0;
    for (const Data::IData_Ptr &item : result.items) {
        if (shown == MaxRecordsShown)
            break;
        if (shown > 0)
            lines.append(QString(35, QLatin1Char('-')));
        ++shown;
        auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
        if (!raw)
            continue;
        lines.append(QStringLiteral("Raw Slot ID = ") + QString::number(raw->getSource().second));
        const qint32 assigned = raw->assignSystem(m_routing);
        const auto *base = dynamic_cast<const Data::RawDataBase *>(raw.get());
        const bool decodedTime = base && base->hasDecodedTime();
        // Has to be set before toStringList() produces the text. The time tag is used when the
        // driver settings choose method 1 or the record brings no decoded time; a record not based
        // on RawDataBase counts as having none.
        raw->setUseTimeTag(m_device.getDriverSettings().timeTagMethod == 1 || !decodedTime);
        lines.append(raw->toStringList());
        // Only 0 and -2 lead to a warning; other results of the assignment print nothing more.
        if (assigned == 0)
            lines.append(tr("WARNING: NO SYSTEM FOUND FOR THIS DATA"));
        else if (assigned == -2)
            lines.append(tr("WARNING: NO OBSERVATIONS FOUND FOR THIS DATA"));
    }
    if (result.items.size() > size_t(MaxRecordsShown))
        lines.append(tr("<Only first ") + QString::number(MaxRecordsShown) + tr(" are displayed>"));
}

} // namespace Tvl::SurveyConfigWidgetsIO

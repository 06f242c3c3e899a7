/*
 * Relays packets from one configurable input port to two UDP outputs and reports the result in
 * labels. The constructor builds the form, reads the settings and opens the input; from then on
 * hasNewData drives forwardPackets, which sends each packet to both outputs and schedules
 * showCounters. The edit handlers change the endpoint records and then call createInputPort, which
 * replaces the port and refreshes the address labels. Settings are written when the window closes.
 */
#include "dravik/app/Dravik.h"

#include "dravik/app/DiaNetworkSettings.h"
#include "dravik/app/DiaSetupInputPort.h"

#include "acquisition/io/PortFactory.h"
#include "acquisition/io/QPort.h"
#include "acquisition/io/UdpSockets.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/SettingsSave.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <tuple>

using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

// Key of the dynamic property that ties a port to its status label; createInputPort sets it and
// labelOf reads it.
const char *labelProperty = "Label";

sPortProperties endpoint(const char *name, const char *ip, qint32 port)
{
    sPortProperties record;
    record.portName = QString::fromLatin1(name);
    record.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    record.networkIp = QString::fromLatin1(ip);
    record.networkPorts = { port };
    return record;
}

// Gives 0 for a record without ports; sending to port 0 fails, so such an output shows FAILED.
qint32 firstPort(const sPortProperties &record)
{
    return record.networkPorts.empty() ? 0 : *record.networkPorts.begin();
}

} // namespace

Dravik::Dravik(QWidget *parent)
    : QMainWindow(parent)
    , m_input(endpoint("Input", "0.0.0.0", 2000))
    , m_output { endpoint("Output1", "127.0.0.1", 2001), endpoint("Output2", "127.0.0.1", 2002) }
{
    // Bound now as their first datagram would bind them: the send buffer needs a socket.
    for (QUdpSocket &socket : m_outputSocket) {
        socket.bind();
        Tvl::IO::setUdpSendBuffer(socket, Tvl::IO::UdpOutputSendBuffer);
    }
    // The labels must exist before createInputPort, which writes to them, and the settings must be
    // read before it opens m_input.
    buildForm();
    {
        QSettings settings;
        readSettings(settings);
    }
    createInputPort();
}

// Defaulted here because the unique_ptr member needs the complete QPort type, which the header
// only declares.
Dravik::~Dravik() = default;

void Dravik::buildForm()
{
    setWindowTitle(QStringLiteral("Tarvelin Dravik"));
    setWindowIcon(QIcon(QStringLiteral(":/Dravik/Dravik.png")));
    resize(561, 149);
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    // Builds one grid row and hands back its three widgets that are needed later, which std::tie
    // stores at the call. The tests find widgets by these object names, so a rename must be made
    // in both places.
    const auto row = [&](int r, const char *caption, const char *captionName, const char *ipName,
                         const char *counterName, const char *buttonName) {
        auto *label = new QLabel(QString::fromLatin1(caption), central);
        label->setObjectName(QString::fromLatin1(captionName));
        auto *ip = new QLabel(QStringLiteral("0.0.0.0"), central);
        ip->setObjectName(QString::fromLatin1(ipName));
        auto *counter = new QLabel(QStringLiteral("<closed>"), central);
        counter->setObjectName(QString::fromLatin1(counterName));
        auto *button = new QPushButton(QStringLiteral("..."), central);
        button->setObjectName(QString::fromLatin1(buttonName));
        grid->addWidget(label, r, 0);
        grid->addWidget(ip, r, 1);
        grid->addWidget(counter, r, 3);
        grid->addWidget(button, r, 4);
        return std::make_tuple(ip, counter, button);
    };
    QPushButton *editIn = nullptr;
    QPushButton *editOut[2] = {};
    std::tie(m_lbIPIn, m_lbInCounter, editIn)
        = row(0, "Input Port:", "lbInput", "lbIPIn", "lbInCounter", "btnEditIn");
    std::tie(m_lbIPOut[0], m_lbOutCounter[0], editOut[0])
        = row(1, "IP Out1:", "label_6", "lbIPOut1", "lbOut1Counter", "btnEditOut1");
    std::tie(m_lbIPOut[1], m_lbOutCounter[1], editOut[1])
        = row(2, "IP Out2:", "label_7", "lbIPOut2", "lbOut2Counter", "btnEditOut2");
    grid->setColumnStretch(1, 1);
    setCentralWidget(central);
    connect(editIn, &QPushButton::clicked, this, &Dravik::editInputPort);
    connect(editOut[0], &QPushButton::clicked, this, [this] { editOutput(0); });
    connect(editOut[1], &QPushButton::clicked, this, [this] { editOutput(1); });
}

// Three cases: a stored configuration, the separate InputIP and InputPort keys, or neither. In the
// last case it returns early, so the outputs keep their earlier values too.
void Dravik::readSettings(QSettings &settings)
{
    if (settings.contains(QStringLiteral("InputSettings"))) {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        // Bytes that do not load, or that hold no device, leave m_input as it was, yet the outputs
        // below are still read. With several devices the last one is taken.
        if (configuration.loadFromByteArray(
                settings.value(QStringLiteral("InputSettings")).toByteArray())
            && !configuration.devices.isEmpty())
            m_input = configuration.devices.getDevices().rbegin()->second.getPortProperties();
    } else if (settings.contains(QStringLiteral("InputIP"))) {
        m_input.networkIp = settings.value(QStringLiteral("InputIP")).toString();
        m_input.networkPorts = { settings.value(QStringLiteral("InputPort")).toInt() };
    } else {
        return;
    }
    for (int k = 0; k < 2; ++k) {
        // Key numbers start at 1: m_output[0] is stored under OutputIP1 and OutputPort1.
        const QString n = QString::number(k + 1);
        m_output[k].networkIp = settings.value(QStringLiteral("OutputIP") + n).toString();
        m_output[k].networkPorts = { settings.value(QStringLiteral("OutputPort") + n).toInt() };
    }
}

void Dravik::saveSettings(QSettings &settings) const
{
    // The input is wrapped as the single device of a configuration, the form that readSettings
    // tries first.
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::SurveyConfig::Devices::Device device;
    device.setPortProperties(m_input);
    configuration.devices.insertOrReplace(device);
    QByteArray xml;
    configuration.saveToByteArray(xml);
    settings.setValue(QStringLiteral("InputSettings"), xml);
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        settings.setValue(QStringLiteral("OutputIP") + n, m_output[k].networkIp);
        settings.setValue(QStringLiteral("OutputPort") + n, firstPort(m_output[k]));
    }
}

void Dravik::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    saveSettings(settings);
    Tvl::AppUtil::saveSettingsOrTell(settings, this);
    event->accept();
}

// Null when the sender is null or carries no such property, so callers test the result.
QLabel *Dravik::labelOf(QObject *sender)
{
    return sender ? sender->property(labelProperty).value<QLabel *>() : nullptr;
}

void Dravik::createInputPort()
{
    // The old port is destroyed before the new one is made, so that it no longer holds an address
    // or device the new one may need again.
    m_inputPort.reset();
    m_inputPort = Tvl::IO::createPort(m_input);
    if (m_inputPort) {
        Tvl::IO::QPort *port = m_inputPort.get();
        port->setProperty(labelProperty, QVariant::fromValue(m_lbInCounter));
        // A port gives its reason just before it says it is disconnected: the reason stays.
        auto reasonShown = std::make_shared<bool>(false);
        // One flag is shared by the three handlers of this port. Connecting clears it, so that a
        // later disconnect without a reason is shown again.
        connect(port, &Tvl::IO::QPort::portIsConnected, this, [port, reasonShown] {
            *reasonShown = false;
            if (QLabel *label = labelOf(port))
                label->setText(QStringLiteral("Connected"));
        });
        connect(port, &Tvl::IO::QPort::portIsDisconnected, this, [port, reasonShown] {
            QLabel *label = labelOf(port);
            if (label && !*reasonShown)
                label->setText(QStringLiteral(" NOT Connected"));
        });
        connect(port, &Tvl::IO::QPort::portError, this,
            [port, reasonShown](qint32 code, const QString &text) {
                *reasonShown = true;
                if (QLabel *label = labelOf(port))
                    label->setText(
                        text + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')'));
            });
        // The state handlers are connected first because open can already report success or an
        // error, before the event loop runs.
        port->open(m_input);
        connect(port, &Tvl::IO::QPort::hasNewData, this, &Dravik::forwardPackets);
    }
    updatePortLabels();
}

void Dravik::updatePortLabels()
{
    m_lbIPIn->setText(m_input.toDisplayString());
    for (int k = 0; k < 2; ++k)
        m_lbIPOut[k]->setText(m_output[k].toDisplayString());
}

bool Dravik::sendTo(
    QUdpSocket &socket, const sPortProperties &output, const QByteArray &bytes) const
{
    const qint64 sent = socket.writeDatagram(
        bytes, QHostAddress(output.networkIp), static_cast<quint16>(firstPort(output)));
    if (sent <= 0)
        return false;
    socket.flush();
    return true;
}

void Dravik::forwardPackets()
{
    if (!m_inputPort)
        return;
    // The clock starts before the read, so the time covers the read, the earlier packets of this
    // batch and, for output 1, the send to output 0. Each packet overwrites m_latency, so the last
    // one decides: sends ending after 1, 2 and 4 ms leave 4.
    QElapsedTimer elapsed;
    elapsed.start();
    const Tvl::IO::sReadResult result = m_inputPort->read();
    m_forwarded += static_cast<qint32>(result.packets.size());
    for (const Tvl::IO::DataMessage_Ptr &packet : result.packets) {
        const QByteArray bytes(reinterpret_cast<const char *>(packet->bytes.data()),
            static_cast<int>(packet->bytes.size()));
        for (int k = 0; k < 2; ++k) {
            m_latency[k] = sendTo(m_outputSocket[k], m_output[k], bytes)
                ? static_cast<double>(elapsed.elapsed())
                : -1.0;
        }
    }
    QTimer::singleShot(1, this, &Dravik::showCounters);
}

void Dravik::showCounters()
{
    m_lbInCounter->setText(QString::number(m_forwarded));
    for (int k = 0; k < 2; ++k) {
        // The + operators bind tighter than the conditional, so -1 gives just FAILED, while 3.0
        // gives "TX Latency:3 msec".
        m_lbOutCounter[k]->setText(m_latency[k] == -1.0 ? QStringLiteral("FAILED")
                                                        : QStringLiteral("TX Latency:")
                    + QString::number(m_latency[k], 'f', 0) + QStringLiteral(" msec"));
    }
}

// Name and connection type stay as they are. The address labels are not refreshed here; editOutput
// does that through createInputPort.
void Dravik::setOutput(int k, const QString &ip, qint32 port)
{
    m_output[k].networkIp = ip;
    m_output[k].networkPorts = { port };
}

void Dravik::editInputPort()
{
    DiaSetupInputPort dialog(m_input, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_input = dialog.ioProperties();
    createInputPort();
}

void Dravik::editOutput(int k)
{
    DiaNetworkSettings dialog(this);
    dialog.setValues(m_output[k].portName, m_output[k].connectionType, firstPort(m_output[k]),
        m_output[k].networkIp);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setOutput(k, dialog.ipText(), dialog.portNumber());
    createInputPort();
}

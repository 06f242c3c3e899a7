/*
 * Runs the DRX start-up exchange as a small state machine driven by incoming messages. A connect
 * returns the subscription, MSG_REQ_ then triggers the ping query, the ping reply triggers the
 * processing query, and the processing reply ends the sequence. m_state links these calls and
 * limits each query to one per connect. Parameter replies arriving at other times are still
 * reported, without moving the state.
 */
#include "WASSPControl.h"

#include "WASSPControlSettings.h"
#include "WASSPMessage.h"

#include <QDebug>

namespace {

const QString correctedKey = QStringLiteral("UseCorrectedIntensities");

} // namespace

WASSPControl::WASSPControl() = default;
WASSPControl::~WASSPControl() = default;

// The flag is read when the subscription is built, so a change takes effect at the next connect.
void WASSPControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &, const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_correctedIntensities = detailedSettings.value(correctedKey, false).toBool();
}

QStringList WASSPControl::subscribedNames() const
{
    QStringList names = { QStringLiteral("RAW_SENS"), QStringLiteral("BATHYRAW"),
        QStringLiteral("SENUPDAT") };
    if (m_correctedIntensities) {
        names << QStringLiteral("BATHYCOR");
    }
    names << QStringLiteral("PING_REQ") << QStringLiteral("PRO_OPTN");
    return names;
}

QByteArray WASSPControl::connectionChanged(qint32 state)
{
    // The argument counts the other way from eState: 0 means connected here, 1 disconnected. Other
    // values change nothing and send nothing.
    if (state == 0) {
        m_state = Subscribed;
        emit sendSettingstoDriverWorker(m_state, {});
        return WASSPMessage::subscription(subscribedNames());
    }
    if (state == 1) {
        m_state = NotConnected;
        emit sendSettingstoDriverWorker(m_state, {});
    }
    return {};
}

QByteArray WASSPControl::handlePackets(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = true;
    QByteArray answer;
    for (const Tvl::IO::DataMessage_Ptr &packet : packets) {
        if (!packet) {
            continue;
        }
        const QByteArray message(reinterpret_cast<const char *>(packet->bytes.data()),
            static_cast<int>(packet->bytes.size()));
        const QString name = WASSPMessage::name(message);
        if (name == QLatin1String("MSG_REQ_")) {
            qDebug() << "Recieved message request";
            // Further MSG_REQ_ messages after the first find another state and trigger no new
            // query.
            if (m_state == Subscribed) {
                answer = WASSPControlSettings::pingQuery();
                m_state = PingAsked;
            }
        } else if (name == QLatin1String("PING_REQ")) {
            const WASSPControlSettings reply = WASSPControlSettings::fromPingReply(message);
            if (m_state == PingAsked) {
                answer = WASSPControlSettings::processingQuery();
                m_state = ProcessingAsked;
            }
            // States stay below 0x10, so state and reply bit share one token: the first ping reply
            // gives 3 | 0x10 = 0x13.
            emit sendSettingstoDriverWorker(m_state | PingReplyToken, reply.toMap());
        } else if (name == QLatin1String("PRO_OPTN")) {
            if (m_state == ProcessingAsked) {
                m_state = Synchronised;
            }
            const WASSPControlSettings reply = WASSPControlSettings::fromProcessingReply(message);
            emit sendSettingstoDriverWorker(m_state | ProcessingReplyToken, reply.toMap());
        }
    }
    return answer;
}

void WASSPControl::settingsFromWorker(qint32 nToken, const QVariantMap &settings)
{
    // A map without "Pinging" leaves the record at its defaults, and the request is then built
    // from those.
    const WASSPControlSettings record(settings);
    if (nToken == SendPingGroupToken) {
        emit sendMessageToPort(record.pingSetRequest());
    } else if (nToken == SendProcessingGroupToken) {
        emit sendMessageToPort(record.processingSetRequest());
    }
}

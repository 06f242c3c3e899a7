/*
 * Runs a short dialogue with the receiver as a state machine. On connecting, an active setup sends
 * a query for the output streams and waits; handlePackets() then searches incoming packets until
 * commandFromReply() finds a usable stream, and returns the command that fills it. After that the
 * state is StreamCommanded and nothing more is sent until the connection changes again. The
 * settings must be configured before connecting, because the passive choice is read at that
 * moment.
 */
#include "SBFControl.h"

#include <QStringList>

namespace Tvl::Decode {

namespace {

// Lists the receiver's SBF output streams.
const QByteArray listStreamsCommand = QByteArrayLiteral("gso\r");
// In "IP11>" the name is the four characters before ">".
constexpr int promptNameLength = 4;
// A usable line such as "SBFOutput, Stream2, IP11, none, off" has five parts.
constexpr int streamLineParts = 5;
const QString streamWord = QStringLiteral("STREAM");

} // namespace

SBFControl::SBFControl() = default;
SBFControl::~SBFControl() = default;

void SBFControl::setup(const QVariantMap &detailedSettings,
    const SurveyConfig::Devices::sPortProperties &, const SurveyConfig::DeviceDecodeSetup &)
{
    configure(detailedSettings);
}

bool SBFControl::configure(const QVariantMap &detailedSettings)
{
    return m_settings.fromMap(detailedSettings);
}

QByteArray SBFControl::connectionChanged(qint32 state)
{
    // State 1 ends the dialogue, and state 0 starts it afresh. Other values leave m_state as it
    // is.
    if (state == 1) {
        m_state = Idle;
        return {};
    }
    if (state != 0) {
        return {};
    }
    if (m_settings.passiveConnection) {
        m_state = Passive;
        return {};
    }
    m_state = WaitingForStreams;
    return listStreamsCommand;
}

QByteArray SBFControl::handlePackets(const std::vector<IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = true;
    if (m_state != WaitingForStreams) {
        return {};
    }
    for (const IO::DataMessage_Ptr &packet : packets) {
        if (!packet) {
            continue;
        }
        // Latin-1 turns each byte into one character, so binary blocks can be searched as well as
        // text.
        const QString text = QString::fromLatin1(
            reinterpret_cast<const char *>(packet->bytes.data()), int(packet->bytes.size()));
        QByteArray command = commandFromReply(text);
        // Without a command the state stays WaitingForStreams, so a later packet can still bring
        // the reply.
        if (!command.isEmpty()) {
            m_state = StreamCommanded;
            return command;
        }
    }
    return {};
}

QByteArray SBFControl::commandFromReply(const QString &text) const
{
    // The prompt, four characters and ">", names the connection that asked.
    const int prompt = text.lastIndexOf(QLatin1Char('>'));
    // The ">" must be at index 4 or later to leave room for the name; a lone ">" is at 0, and a
    // missing one gives -1.
    if (prompt <= promptNameLength - 1 || text.size() <= promptNameLength - 1) {
        return {};
    }
    const QString connection = text.mid(prompt - promptNameLength, promptNameLength);

    QList<int> own;
    QList<int> free;
    // Splitting at "\r" leaves the "\n" at the start of the next line; the trimming below removes
    // it.
    for (const QString &line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        QStringList parts = line.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString &part : parts) {
            part = part.trimmed();
        }
        // The size check demands something after "STREAM", which is then read as the stream
        // number.
        if (parts.size() < streamLineParts || !parts.at(0).contains(QStringLiteral("SBFOUTPUT"))
            || !parts.at(1).contains(streamWord) || parts.at(1).size() <= streamWord.size()) {
            continue;
        }
        bool ok = false;
        const int stream = parts.at(1).mid(streamWord.size()).toInt(&ok);
        if (!ok) {
            continue;
        }
        if (parts.at(2) == QStringLiteral("NONE")) {
            free.append(stream);
        } else if (parts.at(2) == connection) {
            own.append(stream);
        }
    }
    // A stream already on this connection is reused before a free one is taken. If stream 2 is on
    // IP11 and stream 3 is free, the prompt "IP11>" gives 2 and "IP12>" gives 3.
    const QList<int> candidates = own + free;
    if (candidates.isEmpty()) {
        return {};
    }
    return outputCommand(m_settings, candidates.first(), connection);
}

QString SBFControl::blockList(const SBFControlSetup &settings)
{
    QStringList blocks;
    if (settings.requestPosition) {
        blocks << QStringLiteral("PVTGeodetic") << QStringLiteral("PosCovGeodetic");
    }
    if (settings.requestAttitude) {
        blocks << QStringLiteral("AttEuler") << QStringLiteral("AttCovEuler");
    }
    // Also used when nothing is requested, so the command never has an empty block list.
    if (settings.requestTimeAndStatus || blocks.isEmpty()) {
        blocks << QStringLiteral("ReceiverTime") << QStringLiteral("ReceiverStatus")
               << QStringLiteral("BaseVectorGeod");
    }
    return blocks.join(QLatin1Char('+'));
}

QString SBFControl::interval(int outputRate)
{
    switch (outputRate) {
    case 2:
        return QStringLiteral("msec500");
    case 5:
        return QStringLiteral("msec200");
    case 10:
        return QStringLiteral("msec100");
    case 20:
        return QStringLiteral("msec50");
    case 25:
        return QStringLiteral("msec40");
    case 50:
        return QStringLiteral("msec20");
    case 100:
        return QStringLiteral("msec10");
    default:
        // Covers 1 Hz as well as each rate without a case, such as 0 or 7.
        return QStringLiteral("sec1");
    }
}

QByteArray SBFControl::outputCommand(
    const SBFControlSetup &settings, int stream, const QString &connection)
{
    const QString command = QStringLiteral("SetSBFOutput,stream") + QString::number(stream)
        + QLatin1Char(',') + connection + QLatin1Char(',') + blockList(settings)
        + QLatin1Char(',') + interval(settings.outputRate) + QLatin1Char('\r');
    return command.toLatin1();
}

} // namespace Tvl::Decode

#include "tessik/readers/LFRQpsIOTester.h"

#include "surveyconfig/PortProperties.h"

#include <QStringList>

using Tvl::SurveyConfig::Devices::ConnectionTcpClient;
using Tvl::SurveyConfig::Devices::ConnectionUdpClient;

namespace {
constexpr int fieldSearchBytes = 50;
} // namespace

LFRQpsIOTester::LFRQpsIOTester() = default;

LFRQpsIOTester::~LFRQpsIOTester() = default;

LogFileInfo LFRQpsIOTester::open(const QString &path)
{
    close();
    LogFileInfo info;
    info.hasTimeTags = true;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        return info;
    }
    skipHeader(&info.recordedPorts);
    info.opened = true;
    return info;
}

void LFRQpsIOTester::close()
{
    m_file.reset();
}

bool LFRQpsIOTester::rewind()
{
    if (m_file) {
        m_file->seek(0);
        skipHeader(nullptr);
    }
    return true;
}

void LFRQpsIOTester::skipHeader(QList<RecordedPort> *ports)
{
    bool portListNext = false;
    while (!m_file->atEnd()) {
        const QString line = QString::fromLatin1(m_file->readLine(lineBufferBytes - 1)).trimmed();
        if (line.contains(QLatin1String("#End of header")))
            return;
        if (portListNext && ports) {
            const QStringList entries = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int number = 0; number < entries.size(); ++number) {
                const QStringList parts = entries[number].split(QLatin1Char('/'));
                if (parts.size() != 3)
                    continue;
                RecordedPort port;
                port.portId = parts[0].toInt();
                if (port.portId == 0)
                    continue;
                port.portNumber = parts[1].toInt();
                if (port.portNumber == 0)
                    port.portNumber = 2000 + number;
                port.connectionType = parts[2].contains(QLatin1String("TCP")) ? ConnectionTcpClient
                                                                              : ConnectionUdpClient;
                port.name = entries[number];
                ports->append(port);
            }
        }
        portListNext = line.contains(QLatin1String("#Recorded ports"));
    }
}

QByteArray LFRQpsIOTester::unescape(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 3 < text.size()) {
            bytes.append(static_cast<char>(text.mid(i + 1, 3).toInt() & 0xFF));
            i += 3;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

bool LFRQpsIOTester::readNext(LogPacket &packet)
{
    packet.clear();
    packet.time = 0.0;
    if (!m_file)
        return false;
    while (!m_file->atEnd()) {
        const QByteArray line = m_file->readLine(lineBufferBytes - 1);
        const QByteArray start = line.left(fieldSearchBytes);
        const int first = start.indexOf(' ');
        const int second = first > 0 ? start.indexOf(' ', first + 1) : -1;
        if (first <= 0 || second < 0)
            continue;
        const QByteArray portField = line.mid(first + 1, second - first - 1);
        int digits = 0;
        while (digits < portField.size() && portField[digits] >= '0' && portField[digits] <= '9')
            ++digits;
        const QByteArray payload = line.mid(second + 1, line.size() - 2 - (second + 1));
        packet.bytes = unescape(payload);
        if (packet.bytes.isEmpty())
            continue;
        packet.portId = portField.left(digits).toInt();
        return true;
    }
    return false;
}

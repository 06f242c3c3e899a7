/*
 * Loads the sample survey from the source tree, derives variants of it by editing its bytes, and
 * looks up ports in the kernel's socket tables. The edits match literal text instead of parsing
 * XML, and give an empty array when an element they search for is missing. Since write() refuses
 * empty text, a failed load or edit that reaches it comes out as false. Nothing is kept between
 * calls.
 */
#include "SampleSurvey.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace SampleSurvey {

namespace {

// Both must match the sample byte for byte. The 20000 repeats shippedPort of the header, so the
// two change together.
const QByteArray shippedPortElement = "<Network-PortNumber>20000</Network-PortNumber>";
const QByteArray shippedRate = "<UpdateRate Type=\"double\" Value=\"25\"/>";

// /proc/net/{udp,tcp}[6]: "sl local_address rem_address st ...", addresses as hex "ADDR:PORT".
bool kernelLists(const char *protocol, quint16 port, const QByteArray &state)
{
    // Both the IPv4 and the IPv6 table are searched; one that cannot be opened counts as listing
    // nothing.
    for (const QString &suffix : { QString(), QStringLiteral("6") }) {
        QFile table(QStringLiteral("/proc/net/") + QLatin1String(protocol) + suffix);
        if (!table.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = table.readAll().split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
            if (fields.size() < 4)
                continue;
            const QByteArray local = fields.at(1);
            const int colon = local.lastIndexOf(':');
            bool ok = false;
            // Ports are hexadecimal here: 20000 stands as 4E20. A failed toUInt() gives 0, so
            // without the ok check a malformed field would match port 0.
            if (colon < 0 || local.mid(colon + 1).toUInt(&ok, 16) != port || !ok)
                continue;
            if (state.isEmpty() || fields.at(3) == state)
                return true;
        }
    }
    return false;
}

} // namespace

QString sampleFolder()
{
    return QStringLiteral(TVL_SOURCE_DIR "/apps/orvix/samples");
}

QByteArray text()
{
    QFile sample(sampleFolder() + QStringLiteral("/simulated-survey.xml"));
    if (!sample.open(QIODevice::ReadOnly))
        return QByteArray();
    return sample.readAll();
}

QByteArray onUdpPort(const QByteArray &text, quint16 port)
{
    // One match each, as replace() changes every occurrence. The result has lost the shipped rate,
    // so passing it in again gives an empty array.
    if (text.count(shippedPortElement) != 1 || text.count(shippedRate) != 1)
        return QByteArray();
    QByteArray changed = text;
    changed.replace(shippedPortElement,
        "<Network-PortNumber>" + QByteArray::number(port) + "</Network-PortNumber>");
    changed.replace(shippedRate, "<UpdateRate Type=\"double\" Value=\"10\"/>");
    return changed;
}

QByteArray withSecondDevice(
    const QByteArray &text, const QString &name, const QByteArray &portProperties)
{
    const int start = text.indexOf("<Device Version=\"1\" ID=\"1\"");
    const int end = text.indexOf("</Device>", start);
    if (start < 0 || end < 0)
        return QByteArray();
    // The 9 is the length of the closing Device tag, which the copy must include; the 17 below is
    // that of the closing PortProperties tag.
    QByteArray device = text.mid(start, end + 9 - start);
    device.replace("ID=\"1\" Name=\"Simulation\"", "ID=\"2\" Name=\"" + name.toUtf8() + "\"");
    const int portStart = device.indexOf("<PortProperties>");
    const int portEnd = device.indexOf("</PortProperties>");
    if (portStart < 0 || portEnd < 0)
        return QByteArray();
    device.replace(portStart, portEnd + 17 - portStart,
        "<PortProperties><PortName></PortName><PortID>2</PortID>" + portProperties
            + "</PortProperties>");
    QByteArray changed = text;
    changed.insert(end + 9, "\n        " + device);
    return changed;
}

bool write(const QString &path, const QByteArray &text)
{
    QFile out(path);
    // Emptiness is tested first because opening for writing truncates: a failed edit leaves an
    // existing file as it was.
    return !text.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

bool udpPortBound(quint16 port)
{
    return kernelLists("udp", port, QByteArray());
}

bool tcpPortListening(quint16 port)
{
    // State 0A is LISTEN.
    return kernelLists("tcp", port, QByteArrayLiteral("0A"));
}

} // namespace SampleSurvey

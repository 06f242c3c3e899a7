/*
 * Parses the bytes of an XTF file into plain fields that tests can compare. The header comes
 * first, since its channel counts decide how long it is and thus where packets begin. The packets
 * are then walked by their own stated sizes until the data ends exactly. The first problem stops
 * the reading with a reason in error, and what was parsed before it stays in the fields.
 */
#include "XtfTestReader.h"

#include <QtEndian>

namespace ExportTest {

namespace {

template <typename T> T at(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<T>(reinterpret_cast<const uchar *>(bytes.constData() + offset));
}

QString text(const QByteArray &bytes, qint64 offset, int size)
{
    const QByteArray field = bytes.mid(static_cast<int>(offset), size);
    const int end = field.indexOf('\0');
    // A name that fills its field has no terminator, so the whole field is then taken.
    return QString::fromUtf8(end < 0 ? field : field.left(end));
}

} // namespace

bool XtfTestReader::read(const QByteArray &file)
{
    m_file = file;
    if (file.size() < 1024) {
        error = "short header";
        return false;
    }
    fileFormat = static_cast<quint8>(file[0]);
    systemType = static_cast<quint8>(file[1]);
    programName = text(file, 2, 8);
    thisFileName = text(file, 100, 64);
    navUnits = at<quint16>(file, 164);
    sonarChannels = at<quint16>(file, 166);
    bathymetryChannels = at<quint16>(file, 168);
    const int count = sonarChannels + bathymetryChannels;
    const qint64 headerSize = count > 6 ? 2048 : 1024;
    if (file.size() < headerSize) {
        error = "short channel block";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Channel 5 sits at 256 + 640 = 896 and ends the first block at 1024; channel 7 sits at
        // 1024 + 128 = 1152 in the second.
        const qint64 base = i < 6 ? 256 + 128 * i : 1024 + 128 * (i - 6);
        ChannelInfo info;
        info.typeOfChannel = static_cast<quint8>(file[static_cast<int>(base)]);
        info.subChannelNumber = static_cast<quint8>(file[static_cast<int>(base + 1)]);
        info.bytesPerSample = at<quint16>(file, base + 6);
        info.name = text(file, base + 12, 16);
        channels.push_back(info);
    }
    qint64 offset = headerSize;
    while (offset < file.size()) {
        // 14 bytes reach just past the size field, which starts at 10 and is 4 long.
        if (offset + 14 > file.size() || at<quint16>(file, offset) != 0xFACE) {
            error = QStringLiteral("no packet at %1").arg(offset);
            return false;
        }
        Packet packet;
        packet.offset = offset;
        packet.headerType = static_cast<quint8>(file[static_cast<int>(offset + 2)]);
        packet.subChannel = static_cast<quint8>(file[static_cast<int>(offset + 3)]);
        packet.size = at<quint32>(file, offset + 10);
        // A size of 0 would leave offset where it is and the loop would never end.
        if (packet.size < 14 || offset + packet.size > file.size()) {
            error = QStringLiteral("bad size at %1").arg(offset);
            return false;
        }
        if (packet.headerType == 42) {
            Position position;
            position.timeTag = at<quint32>(file, offset + 29);
            position.latitude = at<double>(file, offset + 33);
            position.longitude = at<double>(file, offset + 41);
            position.height = at<double>(file, offset + 49);
            positions.push_back(position);
        }
        packets.push_back(packet);
        offset += packet.size;
    }
    return true;
}

} // namespace ExportTest

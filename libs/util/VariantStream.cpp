#include "util/VariantStream.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QMetaType>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

namespace Tvl::Util {

namespace {

constexpr int maxDepth = 16;
// The least a list entry takes: a variant's type and null flag, or a text's length.
constexpr qint64 minVariantBytes = 5;
constexpr qint64 minTextBytes = 4;

bool isScalarType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QColor:
        return true;
    default:
        return false;
    }
}

// A pen is read only when its brush is a plain colour pattern (a texture or gradient brush
// would run an image or gradient reader) and its dash list fits in the bytes left. Its stream
// form: style (2 bytes), width (8), brush style (1), brush colour (11), brush transform (72),
// mitre limit (8), dash count (4) and the dashes (8 each), dash offset (8), cosmetic flag (1).
bool isPlainPen(const QDataStream &stream)
{
    constexpr int brushStyleAt = 10;
    constexpr int dashCountAt = 102;
    constexpr qint64 fixedBytes = dashCountAt + 4 + 8 + 1;
    const QIODevice *device = stream.device();
    if (device == nullptr || stream.version() < QDataStream::Qt_5_0)
        return false;
    const QByteArray head = const_cast<QIODevice *>(device)->peek(dashCountAt + 4);
    if (head.size() < dashCountAt + 4)
        return false;
    const auto brushStyle = static_cast<quint8>(head[brushStyleAt]);
    if (brushStyle > Qt::DiagCrossPattern)
        return false;
    quint32 dashes = 0;
    for (int i = 0; i < 4; ++i)
        dashes = (dashes << 8) | static_cast<quint8>(head[dashCountAt + i]);
    return fixedBytes + qint64(dashes) * 8 <= device->bytesAvailable();
}

bool corrupt(QDataStream &stream)
{
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// A container's count, refused when its entries could not fit in the bytes left.
bool readCount(QDataStream &stream, qint64 minEntryBytes, quint32 &count)
{
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    const QIODevice *device = stream.device();
    if (device == nullptr || qint64(count) * minEntryBytes > device->bytesAvailable())
        return corrupt(stream);
    return true;
}

bool readVariant(QDataStream &stream, QVariant &value, int depth);

bool readList(QDataStream &stream, QVariantList &list, int depth)
{
    quint32 count = 0;
    if (!readCount(stream, minVariantBytes, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QVariant entry;
        if (!readVariant(stream, entry, depth + 1))
            return false;
        list.append(entry);
    }
    return true;
}

bool readMap(QDataStream &stream, QVariantMap &map, int depth)
{
    quint32 count = 0;
    if (!readCount(stream, minTextBytes + minVariantBytes, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        stream >> key;
        QVariant entry;
        if (stream.status() != QDataStream::Ok || !readVariant(stream, entry, depth + 1))
            return false;
        map.insert(key, entry);
    }
    return true;
}

bool readStringList(QDataStream &stream, QStringList &list)
{
    quint32 count = 0;
    if (!readCount(stream, minTextBytes, count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString entry;
        stream >> entry;
        if (stream.status() != QDataStream::Ok)
            return false;
        list.append(entry);
    }
    return true;
}

bool readVariant(QDataStream &stream, QVariant &value, int depth)
{
    value = QVariant();
    if (depth > maxDepth)
        return corrupt(stream);
    // The stream form: the type id, a null flag, then the value as its type writes it.
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    if (stream.status() != QDataStream::Ok)
        return false;
    switch (typeId) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QVariantList: {
        QVariantList list;
        if (!readList(stream, list, depth))
            return false;
        value = list;
        return true;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        if (!readMap(stream, map, depth))
            return false;
        value = map;
        return true;
    }
    case QMetaType::QStringList: {
        QStringList list;
        if (!readStringList(stream, list))
            return false;
        value = list;
        return true;
    }
    default:
        break;
    }
    // A type without its loader here (colours without the GUI library) is refused too.
    const bool plain
        = isScalarType(int(typeId)) || (typeId == QMetaType::QPen && isPlainPen(stream));
    if (!plain || !QMetaType::isRegistered(int(typeId)))
        return corrupt(stream);
    QVariant read(int(typeId), nullptr);
    if (!QMetaType::load(stream, int(typeId), read.data()) || stream.status() != QDataStream::Ok)
        return corrupt(stream);
    // A time in a zone this system does not know cannot even be written again.
    if (typeId == QMetaType::QDateTime && read.toDateTime().timeSpec() == Qt::TimeZone
        && !read.toDateTime().timeZone().isValid())
        return corrupt(stream);
    value = read;
    return true;
}

} // namespace

bool isPlainVariantType(int typeId)
{
    return isScalarType(typeId) || typeId == QMetaType::QVariantList
        || typeId == QMetaType::QVariantMap || typeId == QMetaType::QStringList;
}

bool readPlainVariant(QDataStream &stream, QVariant &value)
{
    return readVariant(stream, value, 0);
}

} // namespace Tvl::Util

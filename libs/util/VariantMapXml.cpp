#include "util/VariantMapXml.h"

#include "util/VariantStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::Util {

namespace {

const QString encodedKeyElement = QStringLiteral("Entry");
const QString keyAttribute = QStringLiteral("Key");
const QString typeAttribute = QStringLiteral("Type");
const QString valueAttribute = QStringLiteral("Value");

bool isAsciiNameStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool isAsciiNameChar(QChar c)
{
    const ushort u = c.unicode();
    return isAsciiNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

// Qt's reader follows the older name-character tables of XML 1.0, which differ
// from the current ones in thousands of letters, so a name with characters
// beyond ASCII is put to the reader itself.
bool readerAcceptsName(const QString &name)
{
    QXmlStreamReader reader(QLatin1Char('<') + name + QLatin1String("/>"));
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement())
            return reader.name() == name && reader.prefix().isEmpty();
    }
    return false;
}

// The key of an "Entry" element: characters that an attribute cannot carry,
// and the escape character itself, become "%" and four hexadecimal digits of
// their UTF-16 unit; all other characters stay readable.
QString encodeKey(const QString &key)
{
    QString text;
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        const bool pair
            = c.isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate();
        if (pair) {
            text += c;
            text += key.at(++i);
            continue;
        }
        const ushort u = c.unicode();
        if (u < 0x20 || u == '%' || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            text += QStringLiteral("%%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

QString decodeKey(const QStringRef &text)
{
    QString key;
    for (int i = 0; i < text.size(); ++i) {
        const bool escaped = text.at(i) == QLatin1Char('%') && i + 4 < text.size()
            && isHexDigit(text.at(i + 1)) && isHexDigit(text.at(i + 2))
            && isHexDigit(text.at(i + 3)) && isHexDigit(text.at(i + 4));
        if (escaped) {
            key += QChar(text.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else {
            key += text.at(i);
        }
    }
    return key;
}

} // namespace

bool isValidXmlName(const QString &name)
{
    if (name.isEmpty() || !(isAsciiNameStart(name.front()) || name.front().unicode() > 0x7F))
        return false;
    bool ascii = true;
    for (const QChar c : name) {
        if (c.unicode() > 0x7F)
            ascii = false;
        else if (!isAsciiNameChar(c))
            return false;
    }
    return ascii || readerAcceptsName(name);
}

void writeVariantMapXml(
    const QString &elementName, const QVariantMap &map, QXmlStreamWriter &writer)
{
    writer.writeStartElement(elementName);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (isValidXmlName(key)) {
            writer.writeStartElement(key);
        } else {
            writer.writeStartElement(encodedKeyElement);
            writer.writeAttribute(keyAttribute, encodeKey(key));
        }
        writer.writeAttribute(typeAttribute, QString::fromLatin1(value.typeName()));
        const bool asText
            = value.type() != QVariant::ByteArray && value.canConvert(QVariant::String);
        writer.writeAttribute(valueAttribute, asText ? value.toString() : variantToText(value));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readVariantMapXml(const QString &elementName, QVariantMap &map, QXmlStreamReader &reader)
{
    map.clear();
    while (!reader.atEnd() && !reader.hasError()
        && !(reader.isEndElement() && reader.name() == elementName)) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!attributes.hasAttribute(typeAttribute) || !attributes.hasAttribute(valueAttribute))
            continue;
        const QByteArray typeName = attributes.value(typeAttribute).toLatin1();
        const int typeId = QVariant::nameToType(typeName.constData());
        const QString text = attributes.value(valueAttribute).toString();
        QVariant value(text);
        if (typeId == QVariant::ByteArray || !value.convert(typeId))
            value = variantFromText(text);
        const bool encoded
            = reader.name() == encodedKeyElement && attributes.hasAttribute(keyAttribute);
        const QString key
            = encoded ? decodeKey(attributes.value(keyAttribute)) : reader.name().toString();
        map.insert(key, value);
    }
}

QString variantListToText(const QVariantList &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream << static_cast<qint32>(list.size());
    for (const QVariant &value : list)
        stream << value;
    buffer.close();
    return QString::fromLatin1(bytes.toBase64());
}

QString variantToText(const QVariant &value)
{
    return variantListToText(QVariantList { value });
}

QVariantList variantListFromText(const QString &text)
{
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    qint32 count = 0;
    stream >> count;
    QVariantList list;
    // The count is not trusted for a reservation: a damaged text ends at the
    // first read past its data.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QVariant value;
        // Settings from someone else's file: plain values only, never a type's own reader.
        if (!readPlainVariant(stream, value))
            break;
        list.append(value);
    }
    if (stream.status() != QDataStream::Ok)
        return {};
    return list;
}

QVariant variantFromText(const QString &text)
{
    const QVariantList list = variantListFromText(text);
    return list.isEmpty() ? QVariant() : list.front();
}

} // namespace Tvl::Util

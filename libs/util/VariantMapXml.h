#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QXmlStreamReader;
class QXmlStreamWriter;

// Property maps as XML elements, and variants as Base64 text of their stream form.
namespace Tvl::Util {

// One empty child element per entry, in key order, named by the key, with the
// attributes "Type" and "Value". A key that is not a valid XML name is written
// as an element "Entry" that carries the key in an extra attribute "Key", so
// that any map gives a readable document.
void writeVariantMapXml(
    const QString &elementName, const QVariantMap &map, QXmlStreamWriter &writer);

// Normally called with the reader on the start of the element. Reads up to the
// end of that element, the end of the input or a reader error; the map keeps
// what was read before an error.
void readVariantMapXml(const QString &elementName, QVariantMap &map, QXmlStreamReader &reader);

QString variantListToText(const QVariantList &list);
QString variantToText(const QVariant &value);
// An empty list when the text is no complete stream of a variant list.
QVariantList variantListFromText(const QString &text);
// An invalid variant when the text holds no variant.
QVariant variantFromText(const QString &text);

// True for a name that an XML reader with namespace processing accepts as an
// element name without a prefix.
bool isValidXmlName(const QString &name);

} // namespace Tvl::Util

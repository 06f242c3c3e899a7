/*
 * Walks XML files made of a root and repeated records, passing elements to handlers. The outer
 * walk finds records and the inner one their children; both advance the same reader, so each
 * continues where the handler left it.
 */
#include "viewlayers/enc/EncXmlRecords.h"

#include <QFile>
#include <QXmlStreamReader>

namespace Tvl::Enc {

// The flag is only ever set to true here, so the caller clears it before the call.
bool readXmlRecords(const QString &path, const QString &rootName, const QString &recordName,
    bool &rootSeen, const std::function<void(QXmlStreamReader &)> &readRecord)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == rootName)
            rootSeen = true;
        else if (xml.name() == recordName)
            readRecord(xml);
    }
    return true;
}

// Expects the reader to stand on the record's start element. A handler may read on through its
// child, but must not consume the record's end element, or the walk runs into what follows.
void readRecordChildren(QXmlStreamReader &xml, const QString &recordName,
    const std::function<void(QXmlStreamReader &, const QString &)> &readChild)
{
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == recordName)
            return;
        if (token == QXmlStreamReader::StartElement)
            readChild(xml, xml.name().toString());
    }
}

// " 12 " gives 12; "1.5" gives 0.
int xmlInt(const QString &text)
{
    return text.trimmed().toInt();
}

} // namespace Tvl::Enc

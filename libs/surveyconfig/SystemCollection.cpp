#include "surveyconfig/SystemCollection.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig
{

namespace
{

[[maybe_unused]] const int systemCollectionMetaTypeId =
    qRegisterMetaType<SystemCollection>("Tvl::SurveyConfig::SystemCollection");

const QString systemsElement = QStringLiteral("Systems");

// Calls visit for every token inside the kept content.
template <typename Visit>
void walkContent(const QString &innerXml, Visit visit)
{
    QXmlStreamReader reader(QLatin1Char('<') + systemsElement + QLatin1Char('>') + innerXml
                            + QStringLiteral("</") + systemsElement + QLatin1Char('>'));
    reader.readNextStartElement();
    while (Xml::readNextWithin(reader, systemsElement))
        visit(reader);
}

} // namespace

void SystemCollection::writeSystemsXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(systemsElement);
    walkContent(m_innerXml, [&writer](QXmlStreamReader &reader) {
        writer.writeCurrentToken(reader);
    });
    writer.writeEndElement();
}

bool SystemCollection::readSystemsXml(QXmlStreamReader &reader)
{
    m_innerXml.clear();
    if (!Xml::isStartOf(reader, systemsElement))
        return false;
    QXmlStreamWriter content(&m_innerXml);
    int depth = 0;
    while (!reader.atEnd() && !reader.hasError())
    {
        reader.readNext();
        if (reader.isEndElement() && depth == 0)
            break;
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        // Layout whitespace is dropped; the writer of the file makes its own.
        if (reader.isWhitespace() || reader.isStartDocument() || reader.isEndDocument())
            continue;
        content.writeCurrentToken(reader);
    }
    if (reader.hasError())
    {
        m_innerXml.clear();
        return false;
    }
    return true;
}

bool SystemCollection::equalSystemLists(const SystemCollection &other) const
{
    return m_innerXml == other.m_innerXml;
}

std::set<int32_t> SystemCollection::offsetIdsInXml() const
{
    std::set<int32_t> ids;
    walkContent(m_innerXml, [&ids](QXmlStreamReader &reader) {
        if (reader.isStartElement() && reader.name() == QLatin1String("OffsetID"))
        {
            const int32_t id = Xml::toInt(Xml::elementText(reader));
            if (id != 0)
                ids.insert(id);
        }
    });
    return ids;
}

} // namespace Tvl::SurveyConfig

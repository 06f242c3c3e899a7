#include "surveyconfig/DredgeStatusTranslation.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

QString dredgeStatusToString(int32_t status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Transit Empty");
    case 2:
        return QStringLiteral("Dredging");
    case 3:
        return QStringLiteral("Transit Full");
    case 4:
        return QStringLiteral("Dumping");
    case 5:
        return QStringLiteral("Pumping Ashore");
    case 6:
        return QStringLiteral("Rainbowing");
    case 7:
        return QStringLiteral("Sidecast Rainbowing");
    default:
        return QStringLiteral("????");
    }
}

void DredgeStatusTranslation::resetToDefaults()
{
    unknownLabel = dredgeStatusToString(0);
    entries.clear();
    for (int32_t code = 1; code <= 7; ++code)
        setEntry(code, code, dredgeStatusToString(code));
}

void DredgeStatusTranslation::clear()
{
    unknownLabel.clear();
    entries.clear();
}

void DredgeStatusTranslation::setEntry(int32_t inputValue, int32_t status, const QString &label)
{
    entries[inputValue] = DredgeStatusEntry { inputValue, status, label };
}

bool DredgeStatusTranslation::hasStatus(int32_t status) const
{
    for (const auto &entry : entries) {
        if (entry.second.status == status)
            return true;
    }
    return false;
}

QString DredgeStatusTranslation::getTypeName() const
{
    return QStringLiteral("DredgeStatusTranslation");
}

void DredgeStatusTranslation::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    writer.writeTextElement(QStringLiteral("UnknownLabel"), unknownLabel);
    for (const auto &item : entries) {
        writer.writeEmptyElement(QStringLiteral("DredgeStatusEntry"));
        writer.writeAttribute(
            QStringLiteral("InputValue"), QString::number(item.second.inputValue));
        writer.writeAttribute(QStringLiteral("Status"), QString::number(item.second.status));
        writer.writeAttribute(QStringLiteral("Label"), item.second.label);
    }
    writer.writeEndElement();
}

bool DredgeStatusTranslation::readXml(QXmlStreamReader &reader)
{
    clear();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("UnknownLabel")) {
            unknownLabel = Xml::elementText(reader);
        } else if (reader.name() == QLatin1String("DredgeStatusEntry")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            setEntry(Xml::toInt(attributes.value(QLatin1String("InputValue")).toString()),
                Xml::toInt(attributes.value(QLatin1String("Status")).toString()),
                attributes.value(QLatin1String("Label")).toString());
        }
    }
    return !entries.empty();
}

bool DredgeStatusTranslation::operator==(const DredgeStatusTranslation &other) const
{
    return unknownLabel == other.unknownLabel && entries == other.entries;
}

bool hasDredgeStatus(const DredgeStatusTranslation &translation, int32_t status)
{
    return translation.hasStatus(status);
}

} // namespace Tvl::SurveyConfig

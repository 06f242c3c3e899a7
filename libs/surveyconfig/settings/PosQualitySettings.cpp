#include "surveyconfig/settings/PosQualitySettings.h"

#include "surveyconfig/ConfigXml.h"
#include "util/ListText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

void PosQualitySettings::reset()
{
    *this = PosQualitySettings();
}

QString PosQualitySettings::getTypeName() const
{
    return QStringLiteral("PosQualitySettings");
}

void PosQualitySettings::setQiCheck(bool enabled, const QString &text)
{
    CheckQI = enabled;
    QISet = Util::rangeTextToIntSet(text);
}

QString PosQualitySettings::qiSetText() const
{
    return Util::intSetToRangeText(QISet);
}

bool PosQualitySettings::isQiRejected(int32_t qualityIndicator) const
{
    return CheckQI && QISet.count(qualityIndicator) == 0;
}

void PosQualitySettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("OverallEnabled"), Xml::wordText(OverallEnabled));
    writer.writeTextElement(QStringLiteral("CheckErrorXY"), Xml::wordText(CheckErrorXY));
    writer.writeTextElement(QStringLiteral("MaxErrorXY"), Xml::fixedText(MaxErrorXY, 3));
    writer.writeTextElement(QStringLiteral("CheckErrorZ"), Xml::wordText(CheckErrorZ));
    writer.writeTextElement(QStringLiteral("MaxErrorZ"), Xml::fixedText(MaxErrorZ, 3));
    writer.writeTextElement(QStringLiteral("CheckQI"), Xml::wordText(CheckQI));
    writer.writeTextElement(QStringLiteral("QISet"), qiSetText());
    writer.writeEndElement();
}

bool PosQualitySettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    const QString ownName = getTypeName();
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("OverallEnabled"))
            OverallEnabled = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("CheckErrorXY"))
            CheckErrorXY = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("MaxErrorXY"))
            MaxErrorXY = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("CheckErrorZ"))
            CheckErrorZ = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("MaxErrorZ"))
            MaxErrorZ = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("CheckQI"))
            CheckQI = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("QISet"))
            QISet = Util::rangeTextToIntSet(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    return false;
}

bool PosQualitySettings::operator==(const PosQualitySettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && OverallEnabled == other.OverallEnabled
        && CheckErrorXY == other.CheckErrorXY && MaxErrorXY == other.MaxErrorXY
        && CheckErrorZ == other.CheckErrorZ && MaxErrorZ == other.MaxErrorZ
        && CheckQI == other.CheckQI && QISet == other.QISet;
}

} // namespace Tvl::SurveyConfig

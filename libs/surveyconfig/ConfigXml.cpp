#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>

namespace Tvl::SurveyConfig::Xml {

QString digitText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString wordText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString fixedText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool wordToBool(const QString &text)
{
    const QString t = text.trimmed();
    return !(t.isEmpty() || t == QLatin1String("0")
        || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

int32_t toInt(const QString &text)
{
    return text.trimmed().toInt();
}

double toDouble(const QString &text)
{
    return text.trimmed().toDouble();
}

bool isStartOf(const QXmlStreamReader &reader, const QString &name)
{
    return reader.isStartElement() && reader.name() == name;
}

bool readNextWithin(QXmlStreamReader &reader, const QString &name)
{
    if (reader.atEnd() || reader.hasError())
        return false;
    reader.readNext();
    if (reader.atEnd() || reader.hasError())
        return false;
    return !(reader.isEndElement() && reader.name() == name);
}

QString elementText(QXmlStreamReader &reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

} // namespace Tvl::SurveyConfig::Xml

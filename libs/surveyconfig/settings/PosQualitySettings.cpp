/*
 * Holds the quality checks for position fixes, stores them as XML through one field table and
 * judges quality indicators against a set of accepted ones. The set has a text form made of
 * ranges, and the XML and the text accessors share the same pair of converters, so both accept the
 * same notation.
 */
#include "surveyconfig/settings/PosQualitySettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"
#include "util/ListText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<PosQualitySettings> &fields()
{
    static const auto list
        = XmlFieldList<PosQualitySettings>()

              .wordFlag(QStringLiteral("OverallEnabled"), &PosQualitySettings::OverallEnabled)
              .wordFlag(QStringLiteral("CheckErrorXY"), &PosQualitySettings::CheckErrorXY)
              .fixed(QStringLiteral("MaxErrorXY"), &PosQualitySettings::MaxErrorXY, 3)
              .wordFlag(QStringLiteral("CheckErrorZ"), &PosQualitySettings::CheckErrorZ)
              .fixed(QStringLiteral("MaxErrorZ"), &PosQualitySettings::MaxErrorZ, 3)
              .wordFlag(QStringLiteral("CheckQI"), &PosQualitySettings::CheckQI)
              .member(QStringLiteral("QISet"), &PosQualitySettings::QISet, &Util::intSetToRangeText,
                  &Util::rangeTextToIntSet);
    return list;
}

} // namespace

void PosQualitySettings::reset()
{
    *this = PosQualitySettings();
}

QString PosQualitySettings::getTypeName() const
{
    return QStringLiteral("PosQualitySettings");
}

// The set is replaced even when the check is being switched off, so the caller must pass the text
// it wants kept.
void PosQualitySettings::setQiCheck(bool enabled, const QString &text)
{
    CheckQI = enabled;
    QISet = Util::rangeTextToIntSet(text);
}

QString PosQualitySettings::qiSetText() const
{
    return Util::intSetToRangeText(QISet);
}

// With the default set of 4 and 5, indicator 4 passes and 1 is rejected. An empty set rejects
// every indicator while CheckQI is on; with it off none is rejected. OverallEnabled is not
// consulted here.
bool PosQualitySettings::isQiRejected(int32_t qualityIndicator) const
{
    return CheckQI && QISet.count(qualityIndicator) == 0;
}

void PosQualitySettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool PosQualitySettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    fields().readChildren(reader, getTypeName(), *this);
    return false;
}

bool PosQualitySettings::operator==(const PosQualitySettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig

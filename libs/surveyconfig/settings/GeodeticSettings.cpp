/*
 * Carries a coordinate reference system, held as a mode number and a definition string, through
 * XML and turns it into a transform. Writing maps the mode to a word and reading maps the word
 * back, so modeText and modeFromText must change together when a kind is added. readXml resets the
 * object, gathers the child values in locals and assigns them after the loop. createGeoTransform
 * builds its target system from the same two fields through getCRSDef.
 */
#include "surveyconfig/settings/GeodeticSettings.h"

#include "geodesy/GdalData.h"
#include "geodesy/GeoTransform.h"
#include "math/GeoTransformDummy.h"
#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

// A mode outside the four kinds gives a null string, which writeXml puts out as an empty Mode
// element; modeFromText reads that back as KindNone.
QString modeText(int32_t mode)
{
    switch (mode) {
    case Math::CRSDef::KindNone:
        return QStringLiteral("NotUsed");
    case Math::CRSDef::KindLocal:
        return QStringLiteral("Local");
    case Math::CRSDef::KindEpsg:
        return QStringLiteral("EPSG");
    case Math::CRSDef::KindProj4:
        return QStringLiteral("PROJ4");
    default:
        return QString();
    }
}

// The match is exact and case-sensitive: "epsg" falls through to KindNone, just as "NotUsed" does.
int32_t modeFromText(const QString &text)
{
    if (text == QLatin1String("EPSG"))
        return Math::CRSDef::KindEpsg;
    if (text == QLatin1String("PROJ4"))
        return Math::CRSDef::KindProj4;
    if (text == QLatin1String("Local"))
        return Math::CRSDef::KindLocal;
    return Math::CRSDef::KindNone;
}

} // namespace

GeodeticSettings::GeodeticSettings()
    : ConfigBase(0, QStringLiteral("Geodetic Settings"))
{ }

GeodeticSettings::GeodeticSettings(const Math::CRSDef &crs)
    : mode(crs.kind)
    , definition(crs.definition)
{ }

void GeodeticSettings::reset()
{
    *this = GeodeticSettings();
}

QString GeodeticSettings::getTypeName() const
{
    return QStringLiteral("GeodeticSettings");
}

Math::CRSDef GeodeticSettings::getCRSDef() const
{
    return Math::CRSDef(mode, definition);
}

std::unique_ptr<Math::IGeoTransform> GeodeticSettings::createGeoTransform() const
{
    if (mode == Math::CRSDef::KindEpsg || mode == Math::CRSDef::KindProj4) {
        GDALWrapper::initGdalData();
        // A system GDAL cannot build still gives a transform; it reports the
        // failure on use.
        return std::make_unique<GDALWrapper::GeoTransform>(Math::CRSDef::wgs84(), getCRSDef(), 1);
    }
    return std::make_unique<Math::GeoTransformDummy>(0.0, 1.0, 0.0);
}

bool GeodeticSettings::operator==(const GeodeticSettings &other) const
{
    return mode == other.mode && definition == other.definition;
}

void GeodeticSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("Mode"), modeText(mode));
    writer.writeTextElement(QStringLiteral("Definition"), QString::fromStdWString(definition));
    writer.writeEndElement();
}

bool GeodeticSettings::readXml(QXmlStreamReader &reader)
{
    // Resetting before the element is checked means that a false return for a foreign element
    // leaves defaults, not the previous system.
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    setId(Xml::toInt(reader.attributes().value(QLatin1String("ID")).toString()));
    m_name = reader.attributes().value(QLatin1String("Name")).toString();
    bool modeRead = false;
    int32_t readMode = Math::CRSDef::KindNone;
    QString readDefinition;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        // Copied into a QString because name() only refers to the reader's current token, and
        // readElementText moves the reader on before the comparisons below.
        const QString child = reader.name().toString();
        // Children hold text only; nested elements stop the reader with an error.
        const QString text = reader.readElementText();
        if (child == QLatin1String("Mode")) {
            readMode = modeFromText(text);
            modeRead = true;
        } else if (child == QLatin1String("Definition")
            || child == QLatin1String("EPSGCodeTarget")) {
            // Both element names fill the same value; if a file holds both, the later one wins.
            readDefinition = text;
        }
    }
    mode = readMode;
    definition = readDefinition.toStdWString();
    return modeRead;
}

} // namespace Tvl::SurveyConfig

#include "surveyconfig/systems/LaserBeamCorrections.h"

#include "surveyconfig/ConfigXml.h"
#include "util/TextFiles.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

const QString elementName = QStringLiteral("LaserBeamCorrections");

} // namespace

void LaserBeamCorrections::setEntry(const LaserBeamCorrection &entry)
{
    entries[entry.beamId] = entry;
}

LaserBeamCorrection LaserBeamCorrections::firstCorrection() const
{
    return entries.empty() ? LaserBeamCorrection() : entries.begin()->second;
}

int32_t LaserBeamCorrections::maxBeamId() const
{
    return entries.empty() ? 0 : std::max<int32_t>(0, entries.rbegin()->first);
}

void LaserBeamCorrections::writeXml(QXmlStreamWriter &writer) const
{
    const bool applies = correctionEnabled != 0 && mode != 0 && !entries.empty();
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("CorrectionEnabled"), Xml::wordText(applies));
    writer.writeAttribute(QStringLiteral("Mode"), QString::number(mode));
    for (const auto &item : entries) {
        const LaserBeamCorrection &entry = item.second;
        writer.writeStartElement(QStringLiteral("BeamCorrection"));
        writer.writeAttribute(QStringLiteral("BeamID"), QString::number(entry.beamId));
        writer.writeAttribute(
            QStringLiteral("BeamAngleCor"), Xml::fixedText(entry.beamAngleCor, 6));
        writer.writeAttribute(
            QStringLiteral("TiltAngleCor"), Xml::fixedText(entry.tiltAngleCor, 6));
        writer.writeAttribute(QStringLiteral("RangeCor"), Xml::fixedText(entry.rangeCor, 6));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

bool LaserBeamCorrections::readXml(QXmlStreamReader &reader)
{
    *this = LaserBeamCorrections();
    mode = 1;
    if (!Xml::isStartOf(reader, elementName))
        return false;
    const QXmlStreamAttributes own = reader.attributes();
    correctionEnabled
        = Xml::wordToBool(own.value(QStringLiteral("CorrectionEnabled")).toString()) ? 1 : 0;
    mode = Xml::toInt(own.value(QStringLiteral("Mode")).toString());
    while (Xml::readNextWithin(reader, elementName)) {
        if (!Xml::isStartOf(reader, QStringLiteral("BeamCorrection")))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        LaserBeamCorrection entry;
        entry.beamId = Xml::toInt(attributes.value(QStringLiteral("BeamID")).toString());
        entry.beamAngleCor
            = Xml::toDouble(attributes.value(QStringLiteral("BeamAngleCor")).toString());
        entry.tiltAngleCor
            = Xml::toDouble(attributes.value(QStringLiteral("TiltAngleCor")).toString());
        entry.rangeCor = Xml::toDouble(attributes.value(QStringLiteral("RangeCor")).toString());
        setEntry(entry);
    }
    if (entries.empty())
        mode = 0;
    return true;
}

bool LaserBeamCorrections::importFile(const QString &path)
{
    QStringList lines;
    if (!Util::readTextLines(lines, path))
        return false;
    entries.clear();
    const QChar separator = Util::guessSeparator(lines, -1);
    const auto splitBehavior
        = separator == QLatin1Char(' ') ? Qt::SkipEmptyParts : Qt::KeepEmptyParts;
    for (const QString &line : lines) {
        const QStringList fields = line.split(separator, splitBehavior);
        if (fields.size() < 2)
            continue;
        LaserBeamCorrection entry;
        entry.beamId = Xml::toInt(fields.at(0));
        entry.tiltAngleCor = Xml::toDouble(fields.at(1));
        if (fields.size() >= 3)
            entry.beamAngleCor = Xml::toDouble(fields.at(2));
        if (fields.size() >= 4)
            entry.rangeCor = Xml::toDouble(fields.at(3));
        if (entry.beamId == 0)
            continue;
        setEntry(entry);
    }
    return !entries.empty();
}

} // namespace Tvl::SurveyConfig

#include "surveyconfig/vehicle/VehicleShape3D.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const QString elementName = QStringLiteral("VehicleShape3D");

void writeAxes(QXmlStreamWriter &writer, const QString &name, const VehicleShape3D::Axes &axes)
{
    writer.writeEmptyElement(name);
    writer.writeAttribute(QStringLiteral("X"), Xml::fixedText(axes.x, 6));
    writer.writeAttribute(QStringLiteral("Y"), Xml::fixedText(axes.y, 6));
    writer.writeAttribute(QStringLiteral("Z"), Xml::fixedText(axes.z, 6));
}

VehicleShape3D::Axes readAxes(const QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    return { Xml::toDouble(a.value(QLatin1String("X")).toString()),
        Xml::toDouble(a.value(QLatin1String("Y")).toString()),
        Xml::toDouble(a.value(QLatin1String("Z")).toString()) };
}

} // namespace

void VehicleShape3D::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    writer.writeTextElement(QStringLiteral("Mode"), QString::number(mode));
    writer.writeTextElement(QStringLiteral("FileName"), fileName);
    writeAxes(writer, QStringLiteral("Translate"), translate);
    writeAxes(writer, QStringLiteral("Rotate"), rotate);
    writeAxes(writer, QStringLiteral("Scale"), scale);
    writer.writeEndElement();
}

bool VehicleShape3D::readXml(QXmlStreamReader &reader)
{
    if (!Xml::isStartOf(reader, elementName))
        return false;
    VehicleShape3D read;
    bool modeRead = false;
    while (Xml::readNextWithin(reader, elementName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("Mode")) {
            read.mode = Xml::toInt(Xml::elementText(reader));
            modeRead = true;
        } else if (child == QLatin1String("FileName")) {
            read.fileName = Xml::elementText(reader);
        } else if (child == QLatin1String("Translate")) {
            read.translate = readAxes(reader);
        } else if (child == QLatin1String("Rotate")) {
            read.rotate = readAxes(reader);
        } else if (child == QLatin1String("Scale")) {
            read.scale = readAxes(reader);
        }
    }
    if (modeRead)
        *this = read;
    return modeRead;
}

bool VehicleShape3D::operator==(const VehicleShape3D &other) const
{
    return mode == other.mode && fileName == other.fileName && translate == other.translate
        && rotate == other.rotate && scale == other.scale;
}

} // namespace Tvl::SurveyConfig

#include "surveyconfig/settings/DredgeSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

void DredgeSettings::reset()
{
    *this = DredgeSettings();
}

QString DredgeSettings::getTypeName() const
{
    return QStringLiteral("DredgeSettings");
}

void DredgeSettings::setVehicleName(const QString &vehicleName)
{
    m_name = QStringLiteral("Dredging - ") + vehicleName;
}

bool DredgeSettings::usesDumpObservations() const
{
    return ModelMode >= 2 && DumpVolumeObservationID != 0 && DumpSwitchObservationID != 0;
}

bool DredgeSettings::lacksDumpObservations() const
{
    return ModelMode >= 2 && !(DumpVolumeObservationID != 0 && DumpSwitchObservationID != 0);
}

void DredgeSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    writer.writeTextElement(QStringLiteral("VehicleID"), QString::number(VehicleID));
    writer.writeTextElement(QStringLiteral("ModelMode"), QString::number(ModelMode));
    writer.writeTextElement(QStringLiteral("ModelShapeGroup"), ModelShapeGroup);
    writer.writeTextElement(QStringLiteral("MaxUpdateRate"), QString::number(MaxUpdateRate));
    writer.writeTextElement(QStringLiteral("DigPoint"), QString::number(DigPoint));
    writer.writeTextElement(
        QStringLiteral("BackFillObservationID"), QString::number(BackFillObservationID));
    writer.writeTextElement(QStringLiteral("BackFillLength"), Xml::fixedText(BackFillLength, 6));
    writer.writeTextElement(QStringLiteral("BackFillWidth"), Xml::fixedText(BackFillWidth, 6));
    writer.writeTextElement(
        QStringLiteral("ShapeSelectObservationID"), QString::number(ShapeSelectObservationID));
    writer.writeTextElement(
        QStringLiteral("StatusObservationID"), QString::number(StatusObservationID));
    writer.writeTextElement(
        QStringLiteral("DumpSpeedObservationID"), QString::number(DumpSpeedObservationID));
    writer.writeTextElement(
        QStringLiteral("DumpSwitchObservationID"), QString::number(DumpSwitchObservationID));
    writer.writeTextElement(
        QStringLiteral("DumpVolumeObservationID"), QString::number(DumpVolumeObservationID));
    statusTranslation.writeXml(writer);
    writer.writeEndElement();
}

bool DredgeSettings::readXml(QXmlStreamReader &reader)
{
    reset();
    statusTranslation.resetToDefaults();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    m_id = Xml::toInt(attributes.value(QLatin1String("ID")).toString());
    m_name = attributes.value(QLatin1String("Name")).toString();
    m_state = Xml::toInt(attributes.value(QLatin1String("State")).toString());

    const struct
    {
        const char *name;
        int32_t *field;
    } integers[] = { { "VehicleID", &VehicleID }, { "ModelMode", &ModelMode },
        { "MaxUpdateRate", &MaxUpdateRate }, { "DigPoint", &DigPoint },
        { "BackFillObservationID", &BackFillObservationID },
        { "ShapeSelectObservationID", &ShapeSelectObservationID },
        { "StatusObservationID", &StatusObservationID },
        { "DumpSpeedObservationID", &DumpSpeedObservationID },
        { "DumpSwitchObservationID", &DumpSwitchObservationID },
        { "DumpVolumeObservationID", &DumpVolumeObservationID } };

    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        bool taken = false;
        for (const auto &item : integers) {
            if (child == QLatin1String(item.name)) {
                *item.field = Xml::toInt(Xml::elementText(reader));
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        if (child == QLatin1String("ModelShapeGroup"))
            ModelShapeGroup = Xml::elementText(reader);
        else if (child == QLatin1String("BackFillLength"))
            BackFillLength = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("BackFillWidth"))
            BackFillWidth = Xml::toDouble(Xml::elementText(reader));
        else if (child == statusTranslation.getTypeName())
            statusTranslation.readXml(reader);
        else
            reader.skipCurrentElement();
    }
    return true;
}

bool DredgeSettings::operator==(const DredgeSettings &other) const
{
    return baseEquals(other) && VehicleID == other.VehicleID && ModelMode == other.ModelMode
        && ModelShapeGroup == other.ModelShapeGroup && MaxUpdateRate == other.MaxUpdateRate
        && DigPoint == other.DigPoint && StatusObservationID == other.StatusObservationID
        && statusTranslation == other.statusTranslation
        && BackFillObservationID == other.BackFillObservationID
        && BackFillLength == other.BackFillLength && BackFillWidth == other.BackFillWidth
        && ShapeSelectObservationID == other.ShapeSelectObservationID
        && DumpSpeedObservationID == other.DumpSpeedObservationID
        && DumpSwitchObservationID == other.DumpSwitchObservationID
        && DumpVolumeObservationID == other.DumpVolumeObservationID;
}

} // namespace Tvl::SurveyConfig

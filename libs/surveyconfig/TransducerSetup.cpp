#include "surveyconfig/TransducerSetup.h"

#include "math/ScalarMath.h"
#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <iterator>

namespace Tvl::SurveyConfig {

namespace {

const QString elementName = QStringLiteral("TransducerSetup");

const char *const configurationTexts[]
    = { "Unknown", "Combined-TxRx", "Separate-TxRx", "Separate-TxRx-Aligned" };

bool samePoint(const Math::Point3D &a, const Math::Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

void writeMounting(QXmlStreamWriter &writer, const QString &name, int32_t offsetId,
    const sMountingAngles &mounting)
{
    writer.writeStartElement(name);
    writer.writeAttribute(QStringLiteral("OffsetID"), QString::number(offsetId));
    writer.writeAttribute(QStringLiteral("Roll"), Xml::fixedText(mounting.roll, 6));
    writer.writeAttribute(QStringLiteral("Pitch"), Xml::fixedText(mounting.pitch, 6));
    writer.writeAttribute(QStringLiteral("Heading"), Xml::fixedText(mounting.heading, 6));
    writer.writeEndElement();
}

// The integer of the mounting is not in the file and keeps its value.
void readMounting(
    const QXmlStreamAttributes &attributes, int32_t &offsetId, sMountingAngles &mounting)
{
    offsetId = Xml::toInt(attributes.value(QStringLiteral("OffsetID")).toString());
    mounting.roll = Xml::toDouble(attributes.value(QStringLiteral("Roll")).toString());
    mounting.pitch = Xml::toDouble(attributes.value(QStringLiteral("Pitch")).toString());
    mounting.heading = Xml::toDouble(attributes.value(QStringLiteral("Heading")).toString());
}

} // namespace

TransducerSetup::~TransducerSetup() = default;

void TransducerSetup::setOffsetId(int32_t id)
{
    m_txOffsetId = id;
    m_rxOffsetId = id;
}

sMountingAngles TransducerSetup::getMountingAngles() const
{
    sMountingAngles angles;
    angles.pitch = m_txMounting.pitch;
    angles.heading = m_txMounting.heading;
    angles.roll = m_rxMounting.roll;
    return angles;
}

void TransducerSetup::setMountingAngles(const sMountingAngles &angles)
{
    if (m_rxOffsetId == m_txOffsetId || m_configuration == SeparateTxRxAligned) {
        m_txMounting = angles;
        m_rxMounting = angles;
        return;
    }
    m_txMounting.pitch = angles.pitch;
    m_txMounting.heading = angles.heading;
    m_rxMounting.roll = angles.roll;
}

bool TransducerSetup::isTxRxAligned() const
{
    return m_txMounting == m_rxMounting && m_txOffsetId == m_rxOffsetId;
}

bool TransducerSetup::isRxHeadingReversed() const
{
    const double heading = Math::normalizeAngle360(m_rxMounting.heading);
    return heading > 135.0 && heading < 225.0;
}

void TransducerSetup::copySettingsTo(TransducerSetup &other) const
{
    other.m_slotId = m_slotId;
    other.m_id = m_id;
    other.m_name = m_name;
    other.m_txMounting = m_txMounting;
    other.m_rxMounting = m_rxMounting;
    other.m_txOffsetId = m_txOffsetId;
    other.m_rxOffsetId = m_rxOffsetId;
}

QString TransducerSetup::configurationToString(int32_t configuration)
{
    if (configuration >= 0 && configuration < int32_t(std::size(configurationTexts)))
        return QString::fromLatin1(configurationTexts[configuration]);
    return QStringLiteral("???");
}

int32_t TransducerSetup::configurationFromString(const QString &text)
{
    for (int32_t i = 1; i < int32_t(std::size(configurationTexts)); ++i) {
        if (text == QLatin1String(configurationTexts[i]))
            return i;
    }
    return TransducerUnknown;
}

bool TransducerSetup::operator==(const TransducerSetup &other) const
{
    if (m_headPoints.size() != other.m_headPoints.size())
        return false;
    for (int i = 0; i < m_headPoints.size(); ++i) {
        if (!samePoint(m_headPoints.at(i), other.m_headPoints.at(i)))
            return false;
    }
    return m_name == other.m_name && m_id == other.m_id && m_configuration == other.m_configuration
        && m_slotId == other.m_slotId && m_txMounting == other.m_txMounting
        && m_rxMounting == other.m_rxMounting && m_rotateSeparately == other.m_rotateSeparately
        && samePoint(m_headVector, other.m_headVector) && m_txOffsetId == other.m_txOffsetId
        && m_rxOffsetId == other.m_rxOffsetId;
}

void TransducerSetup::reset()
{
    *this = TransducerSetup();
}

int32_t TransducerSetup::getItemType() const
{
    return ItemTypeTransducerSetup;
}

QString TransducerSetup::getTypeName() const
{
    return elementName;
}

void TransducerSetup::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeTextElement(
        QStringLiteral("Configuration"), configurationToString(m_configuration));
    writer.writeTextElement(QStringLiteral("SlotID"), QString::number(m_slotId));
    writeMounting(writer, QStringLiteral("Mounting-Tx"), m_txOffsetId, m_txMounting);
    writeMounting(writer, QStringLiteral("Mounting-Rx"), m_rxOffsetId, m_rxMounting);
    writer.writeEndElement();
}

bool TransducerSetup::readXml(QXmlStreamReader &reader)
{
    if (!Xml::isStartOf(reader, elementName))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    setId(Xml::toInt(attributes.value(QStringLiteral("ID")).toString()));
    m_name = attributes.value(QStringLiteral("Name")).toString();
    while (Xml::readNextWithin(reader, elementName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("Configuration"))
            m_configuration = configurationFromString(Xml::elementText(reader));
        else if (name == QLatin1String("SlotID"))
            m_slotId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("Mounting-Tx"))
            readMounting(reader.attributes(), m_txOffsetId, m_txMounting);
        else if (name == QLatin1String("Mounting-Rx"))
            readMounting(reader.attributes(), m_rxOffsetId, m_rxMounting);
    }
    return true;
}

} // namespace Tvl::SurveyConfig

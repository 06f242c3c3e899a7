#include "surveyconfig/ConfigBase.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

ConfigBase::ConfigBase(int32_t id, const QString &name)
    : m_name(name)
    , m_id(id)
{ }

ConfigBase::~ConfigBase() = default;

QString ConfigBase::getName() const
{
    return m_name;
}

void ConfigBase::setId(int32_t id)
{
    m_id = id;
}

void ConfigBase::setEnabled(bool enabled)
{
    m_state = enabled ? 1 : 0;
}

bool ConfigBase::isEnabled() const
{
    return m_state == 1;
}

int32_t ConfigBase::getItemType() const
{
    return ItemTypeUnknown;
}

QVariantMap ConfigBase::getProperties() const
{
    return {};
}

void ConfigBase::hook() { }

QString ConfigBase::getTypeName() const
{
    return QStringLiteral("???");
}

void ConfigBase::writeXml(QXmlStreamWriter &) const { }

bool ConfigBase::readXml(QXmlStreamReader &)
{
    return false;
}

void ConfigBase::writeXmlStart(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
}

bool ConfigBase::readXmlStart(QXmlStreamReader &reader)
{
    reset();
    if (!Xml::isStartOf(reader, getTypeName()))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    m_id = Xml::toInt(attributes.value(QLatin1String("ID")).toString());
    m_name = attributes.value(QLatin1String("Name")).toString();
    return true;
}

bool ConfigBase::baseEquals(const ConfigBase &other) const
{
    return m_name == other.m_name && m_id == other.m_id && m_state == other.m_state;
}

} // namespace Tvl::SurveyConfig

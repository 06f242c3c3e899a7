#include "surveyconfig/ConfigBase.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig
{

ConfigBase::ConfigBase(int32_t id, const QString &name) : m_name(name), m_id(id)
{
}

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

void ConfigBase::hook()
{
}

QString ConfigBase::getTypeName() const
{
    return QStringLiteral("???");
}

void ConfigBase::writeXml(QXmlStreamWriter &) const
{
}

bool ConfigBase::readXml(QXmlStreamReader &)
{
    return false;
}

bool ConfigBase::baseEquals(const ConfigBase &other) const
{
    return m_name == other.m_name && m_id == other.m_id && m_state == other.m_state;
}

} // namespace Tvl::SurveyConfig

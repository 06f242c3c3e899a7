#include "modules/alerts/Alert.h"

Alert::Alert(const Tvl::SurveyConfig::AlertDef &definition)
    : m_definition(definition)
{ }

Alert::~Alert() = default;

QString Alert::definitionName() const
{
    return m_definition.itemText;
}

QString Alert::definitionDataId() const
{
    return m_definition.dataId;
}

#pragma once

#include "surveyconfig/settings/AlertDef.h"

#include <QString>

// The base of the alert kinds: one watched definition of the alert set-up.
class Alert
{
public:
    Alert() = default;
    explicit Alert(const Tvl::SurveyConfig::AlertDef &definition);
    virtual ~Alert();

    QString definitionName() const;
    // The text of the watched data item.
    QString definitionDataId() const;
    const Tvl::SurveyConfig::AlertDef &definition() const { return m_definition; }

protected:
    bool m_raised = false;
    Tvl::SurveyConfig::AlertDef m_definition;
};

#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/settings/AlertDef.h"

#include <vector>

namespace Tvl::SurveyConfig {

// The alerts watched while online, in priority order.
class AlertSetup : public ConfigBase
{
public:
    AlertSetup();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeAlertSetup; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    // Appends a copy with an id unique in the list; never replaces.
    void addOrReplaceAlert(const AlertDef &definition);

    bool operator==(const AlertSetup &other) const;
    bool operator!=(const AlertSetup &other) const { return !(*this == other); }

    int32_t version = 1;
    bool beepOnAlert = false;
    std::vector<AlertDef> alerts;
};

} // namespace Tvl::SurveyConfig

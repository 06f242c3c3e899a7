#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/settings/AnchorEntry.h"
#include "surveyconfig/settings/AnchorTugEntry.h"

#include <vector>

namespace Tvl::SurveyConfig {

// The anchors a working barge lays out and the tugs that handle them.
// Disabled until the user switches anchor handling on.
class AnchorHandlingSetup : public ConfigBase
{
public:
    AnchorHandlingSetup();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeAnchorHandlingSetup; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // False on an XML error, keeping what was read.
    bool readXml(QXmlStreamReader &reader) override;

    const AnchorTugEntry *findTugByRollerLocation(int32_t locationId) const;
    AnchorTugEntry *findTugByRollerLocation(int32_t locationId);
    const AnchorTugEntry *findTugByIndex(int32_t index) const;
    AnchorTugEntry *findTugByIndex(int32_t index);
    // Distinct, ascending.
    std::vector<int32_t> getBargeIds() const;

    // Order matters: the same anchors in another order differ.
    bool operator==(const AnchorHandlingSetup &other) const;
    bool operator!=(const AnchorHandlingSetup &other) const { return !(*this == other); }

    std::vector<AnchorEntry> anchors;
    std::vector<AnchorTugEntry> tugs;
    int32_t saveInterval = 30;
};

} // namespace Tvl::SurveyConfig

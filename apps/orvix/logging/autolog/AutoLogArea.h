#pragma once

#include "acquisition/settings/AutoLoggingSetup.h"
#include "logging/autolog/AutoLogBase.h"
#include "math/PointInPolygon.h"

#include <vector>

class IAreaSource;

// Records while the vessel's active offset lies inside at least one chosen geo-locator.
class AutoLogArea : public AutoLogBase
{
    Q_OBJECT

public:
    // The source gives the geo-locators and must outlive the rule; null means none.
    explicit AutoLogArea(const IAreaSource *source, QObject *parent = nullptr);

    int kind() const override { return 3; }
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
        const Tvl::OrvixShared::GlobalSettings &settings) override;
    bool usesEndOfLineTimeout() const override { return true; }
    bool readsRawData() const override { return false; }
    AutoLogDecision evaluate(const Tvl::Data::IData &item) override;

    int areaCount() const { return static_cast<int>(m_areas.size()); }

public slots:
    // Connected to the geo-locator service's change signal: 1 means the collection changed.
    void onGeoLocatorsChanged(int change);

private:
    void rebuildAreas();

    const IAreaSource *m_source;
    Tvl::OrvixShared::AutoLoggingSetup m_setup;
    std::vector<Tvl::Math::PointInPolygon> m_areas;
};

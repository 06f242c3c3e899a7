#pragma once

#include "modules/ModuleBase.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "lineplanning/MbeLineCoverage.h"
#include "math/PointInPolygon.h"
#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineList.h"

#include <functional>
#include <memory>
#include <vector>

class MbeCoverageContainer;

class LinePlanningHandling;

namespace Tvl::GL {
class IAccess;
}

// Runs the planned lines without the operator's hand: the transit route to the
// active line, the sailing direction and the next line after a recording or
// the nearest line. It changes the planning only through the service and its
// two signals. A line made from a recording's coverage reaches out of its
// automatic-recording area.
class Automation : public ModuleBase
{
    Q_OBJECT

public:
    // Seconds since start-up, for the throttles.
    using Clock = std::function<double()>;

    // Null services are the program's own.
    explicit Automation(
        LinePlanningHandling *service = nullptr, Tvl::GL::IAccess *geoLocators = nullptr);
    ~Automation() override;

    void setClock(Clock secondsSinceStartup);

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onPingResult(const Tvl::Data::PingResult *item) override;
    void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item) override;

signals:
    void changeLineReverse(bool reversed);
    // An id of 0 or less clears the active line.
    void requestActiveLineSelection(int lineId, bool reversed);

public slots:
    void refreshTransitLine();
    void onPlanningChanged(int changeFlags);

private:
    bool isClient() const;
    void updateTransitLine(bool reversed);
    bool reverseForListLine(int lineId);
    void requestSelection(int lineId);
    void checkReverse(double now);
    void checkNearestLine(double now);
    void afterRecording(const MbeLineCoverage_Ptr &coverage, double duration);
    void rebuildAreas();

    Tvl::OrvixShared::GlobalSettings m_settings;
    Tvl::Data::LineOffsetResult m_lastOffsets;
    Tvl::Planning::PlannedLine m_activeLine;
    Tvl::Planning::PlannedLineList m_lines;
    bool m_reversed = false;
    bool m_recording = false;
    double m_lastReverseCheck = 0.0;
    double m_lastNearestCheck = 0.0;
    // The automatic-recording areas, from the geo-locators the settings name.
    std::vector<Tvl::Math::PointInPolygon> m_areas;
    LinePlanningHandling *m_service = nullptr;
    Tvl::GL::IAccess *m_geoLocators = nullptr;
    Clock m_secondsSinceStartup;
    // The swath of the running recording.
    std::unique_ptr<MbeCoverageContainer> m_coverage;
    double m_recordingStart = 0.0;
};

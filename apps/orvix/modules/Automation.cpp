#include "modules/Automation.h"

#include "lineplanning/LineAutomationRules.h"
#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "lineplanning/CoverageLineBuilder.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "math/PolyLine3D.h"
#include "modules/coverage/MbeCoverageContainer.h"
#include "shared/SurveyConfigFromMessage.h"

#include <cmath>
#include <limits>

namespace {

constexpr double reverseInterval = 1.0;
constexpr double nearestInterval = 3.0;
constexpr qint32 selectAfterRecording = 1;
constexpr qint32 selectNearest = 2;
constexpr qint32 createFromCoverage = 3;
// A shorter recording plans no line from its coverage.
constexpr double shortestCoverageRecording = 10.0;
// Changes of systems, devices and offsets that change what the multibeams cover.
constexpr qint32 coverageConfigurationChanges
    = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;

} // namespace

Automation::Automation(LinePlanningHandling *service, Tvl::GL::IAccess *geoLocators)
    : m_service(service ? service : &LinePlanningHandling::instance())
    , m_geoLocators(geoLocators ? geoLocators : &GeoLocatorHandling::instance())
    , m_secondsSinceStartup(&Tvl::OrvixShared::clockSecondsSinceStartup)
    , m_coverage(std::make_unique<MbeCoverageContainer>())
{
    connect(
        m_service, &LinePlanningHandling::planningChanged, this, &Automation::onPlanningChanged);
}

Automation::~Automation() = default;

void Automation::setClock(Clock secondsSinceStartup)
{
    m_secondsSinceStartup = std::move(secondsSinceStartup);
}

QVector<qint32> Automation::subscribedKinds() const
{
    return { 100 };
}

bool Automation::isClient() const
{
    return m_settings.Remoting.role == Tvl::OrvixShared::RemotingSettings::RoleClient;
}

void Automation::onPlanningChanged(int changeFlags)
{
    if (changeFlags == 0)
        return;
    m_activeLine = m_service->getActiveLine();
    m_reversed = m_service->isLineReversed();
    m_lines = m_service->getPlannedLines();
    // The automation's own direction and transit changes rebuild nothing.
    if (changeFlags
        & (LinePlanningHandling::ActiveChanged | LinePlanningHandling::DirectionByUser)) {
        const bool reversed = (changeFlags & LinePlanningHandling::ActiveChanged)
            ? LineAutomationRules::reverseForLine(
                m_settings.AutoLineBearing, m_activeLine, m_lastOffsets)
            : m_reversed;
        updateTransitLine(reversed);
    }
}

void Automation::refreshTransitLine()
{
    updateTransitLine(m_reversed);
}

void Automation::updateTransitLine(bool reversed)
{
    const Tvl::Math::PolyLine3D route = LineAutomationRules::transitRoute(
        m_activeLine, reversed, m_settings.AutoLineCreation, m_lastOffsets);
    if (route.count() == 0)
        m_service->clearTransitLine();
    else
        m_service->setTransitLine(route, m_activeLine.id(), true);
}

void Automation::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    const auto &was = m_settings.AutoLineCreation;
    const auto &now = item->AutoLineCreation;
    const bool transitChanged = was.AddTransitLine != now.AddTransitLine
        || was.TransitTurnRadius != now.TransitTurnRadius
        || was.TransitExtension != now.TransitExtension;
    m_settings = *item;
    if (transitChanged)
        updateTransitLine(LineAutomationRules::reverseForLine(
            m_settings.AutoLineBearing, m_activeLine, m_lastOffsets));
    rebuildAreas();
}

void Automation::rebuildAreas()
{
    const Tvl::OrvixShared::AutoLoggingSetup &setup = m_settings.AutoLogging;
    std::vector<Tvl::Math::PolyLine3D> outlines;
    if (setup.Mode == Tvl::OrvixShared::AutoLoggingSetup::ModeArea) {
        const Tvl::GL::GeoLocCollection geoLocators = m_geoLocators->collectionWrapper()->copy();
        for (const Tvl::GL::GeoLocator &item : geoLocators.items())
            if (setup.areaGeoLocatorIds.count(item.id()) != 0 && item.shape().count() > 2)
                outlines.push_back(item.shape());
    }
    Tvl::Math::PointInPolygon::buildList(m_areas, outlines, false);
}

void Automation::onLineOffsetResult(const Tvl::Data::LineOffsetResult *item)
{
    if (!item)
        return;
    m_lastOffsets = *item;
    if (isClient() || m_recording)
        return;
    const double now = m_secondsSinceStartup();
    checkReverse(now);
    checkNearestLine(now);
}

void Automation::checkReverse(double now)
{
    if (m_settings.AutoLineBearing == LineAutomationRules::ManualOnly || m_activeLine.id() == 0
        || !m_activeLine.hasGeometry() || m_lastOffsets.lineId != m_activeLine.id())
        return;
    if (!(now - m_lastReverseCheck > reverseInterval))
        return;
    m_lastReverseCheck = now;
    const bool reversed = LineAutomationRules::reverseFromOffsets(
        m_settings.AutoLineBearing, m_activeLine.geometry().totalLength(), m_lastOffsets);
    if (reversed != m_reversed)
        emit changeLineReverse(reversed);
}

void Automation::checkNearestLine(double now)
{
    if (m_settings.AutoLineSelect != selectNearest || m_lines.isEmpty())
        return;
    if (!(now - m_lastNearestCheck > nearestInterval))
        return;
    const Tvl::Math::Point3D vessel(m_lastOffsets.offsetEasting, m_lastOffsets.offsetNorthing);
    int nearestId = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < m_lines.count(); ++i) {
        Tvl::Planning::PlannedLine *line = m_lines.lineAt(i);
        if (!line->isEnabled() || !line->hasGeometry())
            continue;
        const double offset = std::fabs(line->geometry().offsetOf(vessel));
        if (offset < nearest) {
            nearest = offset;
            nearestId = line->id();
        }
    }
    if (nearestId != m_activeLine.id())
        requestSelection(nearestId);
    m_lastNearestCheck = now;
}

bool Automation::reverseForListLine(int lineId)
{
    Tvl::Planning::PlannedLine *line = m_lines.findLine(lineId);
    if (!line || m_settings.AutoLineBearing == LineAutomationRules::ManualOnly)
        return false;
    return LineAutomationRules::reverseForLine(m_settings.AutoLineBearing, *line, m_lastOffsets);
}

void Automation::requestSelection(int lineId)
{
    if (isClient())
        return;
    emit requestActiveLineSelection(lineId, reverseForListLine(lineId));
}

void Automation::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item || (item->changeFlags() & coverageConfigurationChanges) == 0)
        return;
    if (const auto configuration = surveyConfigFromMessage(*item))
        m_coverage->setSurveyConfig(*configuration);
}

void Automation::onPingResult(const Tvl::Data::PingResult *item)
{
    if (item && !isClient())
        m_coverage->addPing(*item);
}

void Automation::onLoggerStatus(const Tvl::Data::LoggerStatus *item)
{
    // A split stops and starts the files, not the recording.
    if (!item || isClient() || item->flagB)
        return;
    const bool recording = item->isRecording();
    if (recording != m_coverage->isCollecting()) {
        if (recording) {
            m_coverage->startCollecting(item->time, m_activeLine.name(), item->firstFilePath);
            m_recordingStart = item->time;
        } else {
            m_coverage->stopCollecting(item->time);
            const MbeLineCoverage_Ptr coverage = m_coverage->takeCoverage(true);
            afterRecording(coverage, item->time - m_recordingStart);
            m_service->addMbeCoverage(QVariant::fromValue(coverage));
        }
    }
    m_recording = recording;
}

void Automation::afterRecording(const MbeLineCoverage_Ptr &coverage, double duration)
{
    if (m_settings.AutoLineSelect == selectAfterRecording) {
        int lineId = m_lines.enabledLineAfterActive(m_settings.AutoLineSelectIncrement);
        if (lineId == -1)
            lineId = 0;
        requestSelection(lineId);
        return;
    }
    if (m_settings.AutoLineSelect != createFromCoverage || !coverage
        || duration <= shortestCoverageRecording)
        return;
    const Tvl::OrvixShared::AutoLineCreationSetup &setup = m_settings.AutoLineCreation;
    CoverageLineSettings settings;
    settings.Direction = setup.Direction;
    settings.PortSystemID = setup.PortSystemID;
    settings.StbdSystemID = setup.StbdSystemID;
    settings.OverlapPercentage = setup.OverlapPercentage;
    settings.MaxVertexCount = setup.MaxVertexCount;
    settings.AddRunInOut = setup.AddRunInOut;
    settings.RunInOutLength = setup.RunInOutLength;
    Tvl::Planning::PlannedLine line = CoverageLineBuilder(*coverage).makeNextLine(settings);
    if (!line.hasGeometry())
        return;
    if (m_settings.AutoLogging.Mode == Tvl::OrvixShared::AutoLoggingSetup::ModeArea) {
        const Tvl::Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
        const Tvl::Math::PolyLine3D lengthened
            = LineAutomationRules::lengthenIntoArea(vertices, m_areas, setup.RunInOutLength);
        if (lengthened.count() != vertices.count())
            line.setVertices(lengthened, 0.0);
    }
    const QString name = m_activeLine.id() != 0
        ? LineAutomationRules::createdLineName(m_activeLine.name())
        : line.name();
    const bool reversed
        = LineAutomationRules::reverseForLine(m_settings.AutoLineBearing, line, m_lastOffsets);
    m_service->addPlannedLine(line.geometry().toPolyLine(false), name, true, reversed);
}

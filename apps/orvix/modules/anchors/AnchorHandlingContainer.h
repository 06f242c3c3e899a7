#pragma once

#include "data/results/AnchorStatusContainer.h"
#include "modules/anchors/AnchorLog.h"
#include "modules/anchors/TugPosition.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/settings/AnchorHandlingSetup.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Tvl::Data {
class VehiclePosResult;
}

namespace Tvl::OrvixShared {
class Message_ParsedData;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Anchors {

// Follows the anchors between barge and tugs: states from the anchor observations,
// positions from the barge's fairleads and the tugs' rollers. Every change goes to the
// anchor log; the status survives a restart in the status file. One thread.
class AnchorHandlingContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr int32_t StateByBarge = 90;

    using Clock = std::function<double()>;

    // The suite's data folder and the process clock unless given.
    explicit AnchorHandlingContainer(
        QString folder = QString(), Clock clock = {}, QObject *parent = nullptr);
    ~AnchorHandlingContainer() override;

    // False when the anchor-handling set-up is unchanged.
    bool setConfiguration(const SurveyConfig::SurveyConfiguration &configuration);
    // Opens or closes the log session; false when nothing changed.
    bool setOnline(bool online);
    bool processParsedData(const OrvixShared::Message_ParsedData &message);
    bool processVehiclePosition(const Data::VehiclePosResult &result);
    // False when the file could not be written: the old one stays and the log names it.
    bool saveStatusFile();

    const SurveyConfig::AnchorHandlingSetup &setup() const { return m_setup; }
    // Enabled with at least one anchor.
    bool isActive() const { return m_setup.isEnabled() && !m_setup.anchors.empty(); }
    Data::AnchorStatusContainer &statusContainer() { return m_status; }
    const Data::AnchorStatusContainer &statusContainer() const { return m_status; }
    const std::vector<TugPosition> &tugPositions() const { return m_tugPositions; }
    bool logSessionOpen() const { return m_log.isOpen(); }
    const AnchorLog &log() const { return m_log; }
    bool syncLog() { return m_log.sync(); }

    QString statusFilePath() const;
    QString logFilePath() const;

signals:
    void anchorDataChanged(bool bStateChanged);

private:
    void applyStateObservation(int32_t observationId, double time, int value);
    bool acceptedState(int32_t state) const;
    const TugPosition *tugOfState(int32_t state) const;
    void restoreStatusFile();

    QString m_folder;
    int32_t m_configurationCount = 0;
    SurveyConfig::AnchorHandlingSetup m_setup;
    Data::AnchorStatusContainer m_status;
    std::vector<TugPosition> m_tugPositions;
    std::map<int32_t, QString> m_pickerNames;
    std::set<int32_t> m_positionVehicles;
    std::set<int32_t> m_observedSystems;
    std::map<int32_t, SurveyConfig::ObservationDef> m_stateObservations;
    std::vector<int32_t> m_changedAnchors;
    AnchorLog m_log;
};

} // namespace Tvl::Anchors

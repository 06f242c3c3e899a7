#pragma once

#include "surveyconfig/vehicle/VehicleCollection.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class QXmlStreamReader;

namespace Tvl::SurveyConfig {
class SystemBase;
class SurveyConfiguration;
using SurveyConfiguration_Ptr = std::shared_ptr<SurveyConfiguration>;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode {

// Imports the vessel set-up of a QINSy DbSetup XML export: objects become vehicles, their
// nodes offset locations, and the positioning, motion, multibeam and single-beam systems
// become systems of the vehicle that holds their first node.
class QINSyXMLReader
{
public:
    QINSyXMLReader();
    virtual ~QINSyXMLReader();
    QINSyXMLReader(const QINSyXMLReader &) = delete;
    QINSyXMLReader &operator=(const QINSyXMLReader &) = delete;

    // True when the file has a "Setup" element and at least one object was imported.
    bool read(const QString &path);
    // A shared pointer to a new survey configuration holding the imported vehicles, each
    // with its default computation settings.
    QVariant toSurveyConfiguration() const;

    const SurveyConfig::VehicleCollection &vehicles() const { return m_vehicles; }
    // The only vehicle, else the one with the most systems (the first of them); null without.
    const SurveyConfig::Vehicle *mainVehicle() const;

private:
    void readObjects(QXmlStreamReader &xml);
    void readObject(QXmlStreamReader &xml);
    void readSystems(QXmlStreamReader &xml);
    std::unique_ptr<SurveyConfig::SystemBase> readSystem(QXmlStreamReader &xml);
    void readParameters(QXmlStreamReader &xml, SurveyConfig::SystemBase &system);
    void readTransducer(QXmlStreamReader &xml, SurveyConfig::SystemBase &system);
    void readObservations(QXmlStreamReader &xml);
    void readObservation(QXmlStreamReader &xml);
    void attachSystems();

    QString m_fileName;
    SurveyConfig::VehicleCollection m_vehicles;
    std::vector<std::shared_ptr<SurveyConfig::SystemBase>> m_systems;
    std::map<int, int> m_connectedObservations; // observation id -> system id
    bool m_setupSeen = false;
};

} // namespace Tvl::Decode

// What toSurveyConfiguration's variant holds.
Q_DECLARE_METATYPE(Tvl::SurveyConfig::SurveyConfiguration_Ptr)

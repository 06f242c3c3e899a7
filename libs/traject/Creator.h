#pragma once

#include "math/IGeoTransform.h"
#include "traject/CreatorBase.h"
#include "traject/VTideFilter.h"
#include "traject/VTideSettings.h"

#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::MbeCalc {
class NavManager;
class NavManagerCollection;
}
namespace Tvl::SurveyConfig {
class ComputationSettings;
class SurveyConfiguration;
}

namespace Tvl::Traject {

struct Position;

// A vehicle's trajectory computed again from raw data files: every record is decoded with the
// chosen configuration and fed to the navigation managers, whose final navigation becomes
// the position and attitude records, with the virtual tide unless heights come from sensors.
class Creator : public CreatorBase
{
public:
    enum Result
    {
        Created = 0,
        NoConfiguration = 1,
        NoCrs = 2,
        NoFiles = 3,
        NoVehicle = 4,
        NoComputationSettings = 5,
        Cancelled = 6
    };

    // The vehicle when the configuration has it, else its first vehicle. create changes the
    // configuration: give it a fresh copy.
    Creator(std::shared_ptr<SurveyConfig::SurveyConfiguration> configuration,
        const QStringList &files, int vehicleId);
    ~Creator() override;

    int kind() const override { return 1; }
    // progress must not be null.
    int create(Trajectory &trajectory, Util::IProgress *progress) override;

    int vehicleId() const { return m_vehicleId; }
    const QStringList &files() const { return m_files; }
    // Of the last create: one line per raw file that changed while it was read, naming where
    // what was taken of it ends.
    const QStringList &readErrors() const { return m_readErrors; }

    VTideSettings vtideSettings;

private:
    void initNavigation();
    bool readFiles(Util::IProgress *progress);
    void computeVirtualTide();
    void fillHeader(Trajectory &trajectory);
    void convertPositions(Trajectory &trajectory);
    void assignFileNumbers(Trajectory &trajectory) const;
    void convertAttitude(Trajectory &trajectory);

    std::shared_ptr<SurveyConfig::SurveyConfiguration> m_configuration;
    const SurveyConfig::ComputationSettings *m_computation = nullptr;
    int m_vehicleId = 0;
    QStringList m_files;
    QStringList m_readErrors;
    std::map<int, std::pair<double, double>> m_fileTimes;
    std::unique_ptr<MbeCalc::NavManagerCollection> m_managers;
    MbeCalc::NavManager *m_vehicleManager = nullptr;
    std::vector<VTideSample> m_tide;
    Math::IGeoTransform_Ptr m_transform;
};

} // namespace Tvl::Traject

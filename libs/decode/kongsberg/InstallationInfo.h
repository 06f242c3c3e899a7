#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace Tvl::Decode::KongsbergEM {

// What a raw reader's open-time scan gathers for the configuration of an EM series file.
struct InstallationInfo
{
    int serialNumber = 0;
    int secondSerialNumber = 0; // 0 without a second head
    int model = 0;
    int profileId = 0;
    double profileTime = 0.0; // seconds since 1970 UTC
    double profileLatitude = 0.0;
    double profileLongitude = 0.0;
    std::vector<std::pair<double, double>> profile; // (depth m, sound speed m/s)
    QString installationText;
    QString fileName; // without its folder
};

} // namespace Tvl::Decode::KongsbergEM

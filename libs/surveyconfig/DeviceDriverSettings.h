#pragma once

#include <QVariantMap>

#include <cstdint>

namespace Tvl::SurveyConfig::Devices {

// Settings that every driver shares, handed to the driver as one record.
struct sDriverSettings
{
    // Set to 1 by every default; compared and copied, never stored in files.
    int32_t leadingValue = 1;
    // 1: time of arrival at the port; any other value: time decoded from the data.
    int32_t timeTagMethod = 2;
    // How the driver cuts packets; taken from the driver's defaults.
    int32_t framingMethod = 0;
    // 2: discard data whose checksum fails; 1: keep them; 0: no checksum.
    int32_t useCheckSum = 1;
    bool recordAllRawData = false;
    // The driver's own settings; only the driver interprets them.
    QVariantMap detailedSettings;

    bool operator==(const sDriverSettings &other) const
    {
        return leadingValue == other.leadingValue && timeTagMethod == other.timeTagMethod
            && framingMethod == other.framingMethod && useCheckSum == other.useCheckSum
            && recordAllRawData == other.recordAllRawData
            && detailedSettings == other.detailedSettings;
    }
    bool operator!=(const sDriverSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::SurveyConfig::Devices

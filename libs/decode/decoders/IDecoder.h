#pragma once

#include "decode/decoders/DecodeResult.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/decoders/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QtGlobal>

#include <memory>

namespace Tvl::SurveyConfig::Devices {

// Turns the packets of one device into data items. One object per device, used by one
// thread at a time; a malformed packet never throws, it gives a result status instead.
class IDecoder
{
public:
    enum GroupingMode : qint32
    {
        GroupingNone = 0,
        GroupingAutomatic = 1,
        GroupingSameId = 2,
        GroupingFragments = 3
    };

    virtual ~IDecoder();

    // The number under which the registry creates this class.
    virtual qint32 kind() const = 0;
    // How the host groups consecutive results of this device.
    virtual qint32 groupingMode() const;
    // Fragment combining: packet bytes after which a group is complete without items.
    virtual qint32 fragmentSize() const;
    // Once after creation, before the first decode.
    virtual void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) = 0;
    virtual DecodeResult decode(const DecoderPacket &packet) = 0;

protected:
    IDecoder() = default;
    IDecoder(const IDecoder &) = default;
    IDecoder &operator=(const IDecoder &) = default;
};

using IDecoder_Ptr = std::shared_ptr<IDecoder>;

} // namespace Tvl::SurveyConfig::Devices

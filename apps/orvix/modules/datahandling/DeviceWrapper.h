#pragma once

#include "decode/decoders/IDecoder.h"
#include "surveyconfig/Device.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class MessageGrouperBase;

namespace Tvl::IO {
class IPacketizer;
class PortControl;
class QPort;
} // namespace Tvl::IO

// The runtime chain of one configured device: its driver's objects and the
// grouper made for its decoder. Any of the driver's objects may be null.
struct DeviceWrapper
{
    Tvl::SurveyConfig::Devices::Device device;
    std::shared_ptr<Tvl::SurveyConfig::Devices::IDecoder> decoder;
    std::shared_ptr<Tvl::IO::PortControl> portControl;
    std::shared_ptr<Tvl::IO::QPort> port;
    std::shared_ptr<Tvl::IO::IPacketizer> packetizer;
    std::shared_ptr<MessageGrouperBase> grouper;
    // The chains of the devices that snoop on this device's port. Filled by
    // the data handling in its own copy of the map at the start of I/O; the
    // pointers are valid only inside that map.
    std::vector<DeviceWrapper *> snoopers;
};

// By device id.
using DeviceWrapperMap = std::map<qint32, DeviceWrapper>;

#pragma once

#include <QtGlobal>

namespace Tvl::OrvixShared {

// What the device-type bits of a driver mean to the host.
namespace DeviceTypeFlags {

// The editor offers the driver's set-up widget ("Advanced Settings...").
constexpr qint32 AdvancedSettings = 1;
// The driver has an online display (told in the driver information).
constexpr qint32 OnlineDisplay = 2;
// The device decodes what arrives on a port: decoding options, snooping, UDP.
constexpr qint32 DecodesPortData = 4;
constexpr qint32 OffersUdpSerialTcp = 8;
constexpr qint32 OffersSerialTcp = 16;
// The editor shows "Use Checksum".
constexpr qint32 UsesChecksum = 32;
// The device may be fed through the pseudo (internal) port.
constexpr qint32 UsesPseudoPort = 64;
constexpr qint32 NoTestDriver = 128;

// Connection-type bits the editor offers: the driver's own port types when it
// names any, else those that follow from its device-type bits. Snooping follows
// DecodesPortData alone.
qint32 offeredConnectionTypes(qint32 supportedPortTypes, qint32 deviceType);

} // namespace DeviceTypeFlags
} // namespace Tvl::OrvixShared

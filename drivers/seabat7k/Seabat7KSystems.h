#pragma once

#include "acquisition/drivers/DriverRuntime.h"
#include "acquisition/drivers/DriverSystemDef.h"

#include <QList>

// What a sonar that speaks the 7k records offers the host: its systems and the decoding of
// its records.
namespace Seabat7KSystems {

// Position, the multibeam (primary), motion from the 7k motion records and the pan-tilt
// observations; the position and motion systems are named after the prefix.
QList<Tvl::OrvixShared::DriverSystemDef> systems(const QString &prefix, const QString &multibeam);

// The 7k packetizer and decoder: raw detections, no slot ids, network frames kept. The
// device's options override these when the host configures it.
Tvl::OrvixShared::DriverRuntime decoding();

} // namespace Seabat7KSystems

#pragma once

// Makes the driver's images (":/Resources/NMEA.png") available; may be called any
// number of times.
void registerNmeaResources();

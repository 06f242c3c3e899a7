#pragma once

// Makes the driver's images (":/Resources/Teledyne.png") available; may be
// called any number of times.
void registerReson7KResources();

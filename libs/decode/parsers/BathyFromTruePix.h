#pragma once

#include <QVariantMap>

// Whether the R2Sonic decoder takes its bathymetry from TruePix packets, as kept in a
// device's settings map under "BathyFromTruePix".
namespace Tvl::Decode {

// False when the key is absent.
bool readBathyFromTruePix(const QVariantMap &settings);
void writeBathyFromTruePix(QVariantMap &settings, bool fromTruePix);

} // namespace Tvl::Decode

#pragma once

#include <QtGlobal>

namespace Tvl::Sp {

// The new values of one edited beam; the previous ones are filled when it is written.
struct BeamEdit
{
    quint8 flags = 0; // without the edited and mark bits
    bool hasCorrection = false;
    quint8 classification = 0;
    float intensity = 0.0f;
    float correction = 0.0f;
    quint8 previousFlags = 0;
    bool previousHasCorrection = false;
    quint8 previousClassification = 0;
    float previousIntensity = 0.0f;
    float previousCorrection = 0.0f;
    qint32 beamIndex = 0;
};

} // namespace Tvl::Sp

#pragma once

#include <QString>
#include <QtGlobal>

// Writers of the simulation sentences that the simulation driver puts into its port; times
// are seconds since 1970, written as UTC to the millisecond.
namespace Tvl::Decode {

QString writeSimuSentence(double time, double longitude, double latitude, double height,
    qint32 positionMode, double pitch, double roll, double heading, double heave);
QString writeSimuSentenceWithErrors(double time, double longitude, double latitude, double height,
    qint32 positionMode, double pitch, double roll, double heading, double heave, double errorX,
    double errorY, double errorZ, double pitchError, double rollError, double headingError,
    double heaveError);
QString writeMbeSentence(double time, quint32 pingNumber, qint32 beamCount, double soundVelocity,
    double swathWidth, double depth, double reflectivity, qint32 quality);
QString writeSbeSentence(double time, qint32 slot, quint32 pingNumber, double depth,
    double soundVelocity, double draft, double intensity);

} // namespace Tvl::Decode

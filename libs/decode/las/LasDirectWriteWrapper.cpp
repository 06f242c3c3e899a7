#include "decode/las/LasDirectWriteWrapper.h"

#include "data/results/PingResult.h"
#include "decode/las/LasBeamPoint.h"

namespace Tvl::Decode {

bool LasDirectWriteWrapper::openFile(const QString &path, double refX, double refY, double refZ)
{
    return m_writer.open(path, refX, refY, refZ);
}

bool LasDirectWriteWrapper::writePing(const Data::PingResult &ping, bool accepted, bool rejected)
{
    if (ping.beams.empty() || !m_writer.isOpen()) {
        return false;
    }
    bool ok = true;
    for (const Data::PingBeam &beam : ping.beams) {
        const bool isRejected = isRejectedBeam(beam);
        if ((accepted && !isRejected) || (rejected && isRejected)) {
            ok = m_writer.write(lasPointOf(beam, ping)) && ok;
        }
    }
    return ok;
}

bool LasDirectWriteWrapper::closeFile()
{
    return !m_writer.isOpen() || m_writer.close();
}

} // namespace Tvl::Decode

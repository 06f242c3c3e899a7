#include "acquisition/drivers/DriverSystemDef.h"

namespace Tvl::OrvixShared {

void DriverSystemDef::setChannels(
    bool oneChannel, const QList<qint32> &ids, const QStringList &names)
{
    channelMode = oneChannel ? OneChannel : SeveralChannels;
    channels.clear();
    for (int i = 0; i < ids.size(); ++i) {
        const qint32 id = ids.at(i);
        channels.append({ id, i < names.size() ? names.at(i) : QString::number(id) });
    }
}

} // namespace Tvl::OrvixShared

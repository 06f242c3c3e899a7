#include "SickControl.h"

namespace Tvl::IO {

namespace {

constexpr qint32 connected = 0;

} // namespace

SickControl::SickControl() = default;

SickControl::~SickControl() = default;

QByteArray SickControl::subscription()
{
    return QString::asprintf("%c%s %d%c", 2, "sEN LMDscandata", 1, 3).toLatin1();
}

QByteArray SickControl::connectionChanged(qint32 state)
{
    return state == connected ? subscription() : QByteArray();
}

QByteArray SickControl::handlePackets(const std::vector<DataMessage_Ptr> &, bool &pass)
{
    pass = true;
    return {};
}

} // namespace Tvl::IO

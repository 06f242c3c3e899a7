#include "acquisition/io/PortControl.h"

namespace Tvl::IO {

PortControl::PortControl()
    : QObject(nullptr)
{ }

PortControl::~PortControl() = default;

void PortControl::setup(const QVariantMap &, const SurveyConfig::Devices::sPortProperties &,
    const SurveyConfig::DeviceDecodeSetup &)
{ }

QByteArray PortControl::connectionChanged(qint32)
{
    return {};
}

QByteArray PortControl::handlePackets(const std::vector<DataMessage_Ptr> &, bool &pass)
{
    pass = true;
    return {};
}

void PortControl::settingsFromWorker(qint32, const QVariantMap &) { }

} // namespace Tvl::IO

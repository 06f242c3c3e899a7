#include "acquisition/drivers/DriverWorkerBase.h"

#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/items/Message_SurveyConfig.h"

namespace Tvl::OrvixShared {

DriverWorkerBase::DriverWorkerBase(QObject *parent)
    : QObject(parent)
{
    DriverMessage::registerMetaType();
}

// The interface base unregisters the pipe before it destroys it.
DriverWorkerBase::~DriverWorkerBase() = default;

void DriverWorkerBase::setConfigurationId(qint32 configurationId)
{
    m_configurationId = configurationId;
    messagePipe().attachModule(this, busKinds());
    m_offBus = false;
}

QVector<qint32> DriverWorkerBase::busKinds() const
{
    return MessagePipe::defaultKinds();
}

void DriverWorkerBase::receiveMessage(const OrvixMessage &message)
{
    if (m_offBus)
        return;
    if (const auto *config = message.dataAs<Message_SurveyConfig>()) {
        if (config->changeCounter() != m_configurationId) {
            leaveBus();
            return;
        }
    }
    onMessage(message);
}

void DriverWorkerBase::onPortControlSettings(int, const QVariantMap &) { }

void DriverWorkerBase::onThreadFinished()
{
    leaveBus();
    deleteLater();
}

void DriverWorkerBase::onMessage(const OrvixMessage &) { }

void DriverWorkerBase::leaveBus()
{
    m_offBus = true;
    MessageCenterImpl::unregisterPipe(&messagePipe());
}

} // namespace Tvl::OrvixShared

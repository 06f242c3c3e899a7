#include "drivers/MoxaIoLogik/MoxaIoLogikWorker.h"

#include "drivers/MoxaIoLogik/MoxaDllPort.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/ItemValueIterator.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

namespace {

constexpr int offsetFirst = 0;

} // namespace

MoxaIoLogikWorker::MoxaIoLogikWorker(std::shared_ptr<MoxaDllPort> port)
    : m_port(std::move(port))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MoxaIoLogikWorker::updateOutputs);
}

MoxaIoLogikWorker::~MoxaIoLogikWorker() = default;

void MoxaIoLogikWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_settings = readMoxaIoLogikSettings(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    m_slots.clear();
    for (const auto &[code, channel] : m_settings.channels)
        if (!channel.isAlwaysHigh() && !channel.isAlwaysLow())
            m_slots[channel.sourceKey] = Slot();
    if (m_port)
        m_port->setInputInterval(MoxaIoLogikSettings::intervalMs(m_settings.inputRate));
    m_timer.start(MoxaIoLogikSettings::intervalMs(m_settings.outputRate));
}

void MoxaIoLogikWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void MoxaIoLogikWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *status = message.asRawDataStatus())
        m_online = status->online;
    const Tvl::Data::IData *item = message.data().get();
    if (!item || m_slots.empty())
        return;
    Tvl::Data::ItemValueIterator values(item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        const auto slot = m_slots.find(QString::fromLatin1(value->key));
        if (slot == m_slots.end() || slot->second.time == item->getTime())
            continue;
        slot->second.value = value->value.toDouble();
        slot->second.time = item->getTime();
    }
}

void MoxaIoLogikWorker::updateOutputs()
{
    if (!m_online || !m_port || !m_port->isOpen())
        return;
    std::map<int, QVector<double>> lists;
    for (const auto &[code, channel] : m_settings.channels) {
        const int group = code / 1000 * 1000;
        if (group != MoxaChannel::analogOut && group != MoxaChannel::digitalOut
            && group != MoxaChannel::relay)
            continue;
        double d = 0.0;
        const auto slot = m_slots.find(channel.sourceKey);
        if (slot != m_slots.end())
            d = Tvl::Math::applyScaleOffset(
                slot->second.value, channel.cMinusO, channel.scaleFactor, offsetFirst);
        lists[group] << channel.outputFor(d);
    }
    for (const auto &[group, values] : lists)
        m_port->setOutputValues(group, values);
}

#include "drivers/GenericCombiner/GenericCombinerWorker.h"

#include "drivers/GenericCombiner/GenericCombinerPort.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ItemValueIterator.h"
#include "decode/decoders/ManualInputSentence.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

namespace {

constexpr int offsetFirst = 0;

} // namespace

GenericCombinerWorker::GenericCombinerWorker(std::shared_ptr<GenericCombinerPort> port)
    : m_port(std::move(port))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_settings.triggerType == 0)
            publish();
    });
}

GenericCombinerWorker::~GenericCombinerWorker() = default;

void GenericCombinerWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_settings = readGenericCombinerSettings(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    m_slots.clear();
    for (const auto &[type, entry] : m_settings.observations) {
        if (entry.isManual() || entry.isZero())
            continue;
        // Entries of one source share its slot; the trigger entry makes it trigger.
        m_slots[entry.sourceKey].trigger
            = m_slots[entry.sourceKey].trigger || type == m_settings.triggerType;
    }
    m_timer.setInterval(m_settings.outputIntervalMs());
    if (m_settings.triggerType == 0)
        m_timer.start();
    else
        m_timer.stop();
}

void GenericCombinerWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void GenericCombinerWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *status = message.asRawDataStatus()) {
        m_online = status->online;
        return;
    }
    const Tvl::Data::IData *item = message.data().get();
    if (!item || m_slots.empty())
        return;
    bool triggered = false;
    Tvl::Data::ItemValueIterator values(item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        const auto slot = m_slots.find(QString::fromLatin1(value->key));
        if (slot == m_slots.end())
            continue;
        slot->second.value = value->value.toDouble();
        slot->second.time = item->getTime();
        triggered = triggered || slot->second.trigger;
    }
    if (triggered)
        publish();
}

QString GenericCombinerWorker::sentence(double clockTime) const
{
    Tvl::Decode::ObservationSlotMap values;
    double time = 0.0;
    for (const auto &[type, entry] : m_settings.observations) {
        double value = 0.0;
        if (entry.isManual()) {
            value = entry.fixedValue;
        } else if (!entry.isZero()) {
            const Slot &slot = m_slots.at(entry.sourceKey);
            value = Tvl::Math::applyScaleOffset(
                slot.value, entry.cMinusO, entry.scaleFactor, offsetFirst);
            if (slot.trigger)
                time = slot.time;
        }
        values[{ 0, type }] = value;
    }
    if (m_settings.triggerType == 0)
        time = clockTime;
    return Tvl::Decode::writeManualInputSentence(time, false, true, values);
}

void GenericCombinerWorker::publish()
{
    if (!m_online || !m_port)
        return;
    m_port->pushData(sentence(Tvl::OrvixShared::currentClockTime()).toLatin1());
}

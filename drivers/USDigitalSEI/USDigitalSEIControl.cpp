#include "drivers/USDigitalSEI/USDigitalSEIControl.h"

#include "acquisition/timing/ClockAccess.h"

#include <QThread>
#include <QTimer>

#include <cmath>

USDigitalSEIControl::USDigitalSEIControl()
    : m_clock(&Tvl::OrvixShared::clockSecondsSinceStartup)
{ }

USDigitalSEIControl::~USDigitalSEIControl() = default;

void USDigitalSEIControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &,
    const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_setup.fromSettings(detailedSettings);
}

QByteArray USDigitalSEIControl::connectionChanged(qint32 state)
{
    if (state == 0) {
        m_connected = true;
        // The first extra command follows one interval after connecting.
        m_lastExtraCommandTime = m_clock();
    } else if (state == 1) {
        m_connected = false;
    }
    return {};
}

void USDigitalSEIControl::settingsFromWorker(qint32, const QVariantMap &)
{
    if (!m_connected)
        return;
    QByteArray message;
    if (m_queue.empty() && m_setup.extraCommandEnabled) {
        const double now = m_clock();
        if (std::abs(now - m_lastExtraCommandTime) > m_setup.extraCommandIntervalSec) {
            message = m_setup.extraCommandBytes();
            m_lastExtraCommandTime = now;
        }
    }
    if (message.isEmpty()) {
        if (m_queue.empty()) {
            for (const auto &channel : m_setup.usedChannels())
                m_queue.push_back(channel.channelId);
        }
        if (m_queue.empty())
            return;
        message.append(static_cast<char>(0x20 + m_queue.front()));
        m_queue.pop_front();
    }
    send(message);
    QThread::msleep(static_cast<unsigned long>(std::max(0, m_setup.waitAfterSending)));
}

void USDigitalSEIControl::send(const QByteArray &message)
{
    if (message.size() <= 2) {
        emit sendMessageToPort(message);
        return;
    }
    emit sendMessageToPort(message.left(2));
    // A child of this control, so it fires in the port's thread without blocking it.
    const QByteArray rest = message.mid(2);
    QTimer::singleShot(SplitGapMs, this, [this, rest] { emit sendMessageToPort(rest); });
}

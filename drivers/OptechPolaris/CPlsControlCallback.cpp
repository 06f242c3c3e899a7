#include "CPlsControlCallback.h"

#include "PolarisSessionState.h"

#include "platform/polaris/IPolarisKit.h"

#include <cstdio>
#include <cstring>

using namespace Tvl::Platform::Polaris;

namespace {

template <typename... Values> QByteArray record(Values... values)
{
    QByteArray bytes;
    (bytes.append(reinterpret_cast<const char *>(&values), int(sizeof(values))), ...);
    return bytes;
}

const char *outcome(qint32 flag)
{
    return flag == 0 ? "successful" : "error";
}

} // namespace

CPlsControlCallback::CPlsControlCallback(PolarisSessionState &state, IPolarisKit &kit)
    : m_state(state)
    , m_kit(kit)
    , m_report([](const QByteArray &text) {
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        std::fflush(stdout);
    })
{ }

CPlsControlCallback::~CPlsControlCallback() = default;

void CPlsControlCallback::report(const QByteArray &text) const
{
    if (m_report)
        m_report(text);
}

void CPlsControlCallback::storeInt(int id, qint32 value)
{
    m_state.store(id, record(value));
}

bool CPlsControlCallback::feeding() const
{
    return m_state.threadUsage > 0.0;
}

void CPlsControlCallback::connectionNotification(qint32 a, qint32 b)
{
    m_state.queue(-1, record(a, b));
    m_state.entry(-1).event.set();
}

void CPlsControlCallback::secondConnectionNotification(qint32 a, qint32 b)
{
    m_state.queue(-2, record(a, b));
    m_state.entry(-2).event.set();
}

void CPlsControlCallback::softwareVersion(const SoftwareVersionRecord &version)
{
    m_state.store(1, QByteArray(reinterpret_cast<const char *>(&version), int(sizeof version)));
}

void CPlsControlCallback::serialNumber(qint32 value)
{
    storeInt(2, value);
}

void CPlsControlCallback::setSystemTime(qint32 flag)
{
    report(QByteArray("<<SET_SYSTEM_TIME:") + outcome(flag) + "\n");
}

void CPlsControlCallback::diskInfo(float total, float free)
{
    m_state.store(10, record(total, free));
}

void CPlsControlCallback::modelNumber(qint32 value)
{
    storeInt(77, value);
}

void CPlsControlCallback::extCamTrigger(qint32 value)
{
    storeInt(78, value);
}

void CPlsControlCallback::panPosition(float position)
{
    m_state.store(11, record(position));
}

void CPlsControlCallback::wirelessRadioMode(qint32 mode)
{
    QByteArray text("<<GET_WIRELESS_RADIO_MODE: ");
    if (mode == 0)
        text += "disabled\n";
    else if (mode == 1)
        text += "enabled\n";
    else if (mode == 2)
        text += "unknown\n";
    report(text);
}

void CPlsControlCallback::listSurveys(qint32 count, const SPlsFileName *names)
{
    const qint32 listed = names ? std::max(count, 0) : 0;
    QByteArray list = record(listed);
    if (listed > 0)
        list.append(reinterpret_cast<const char *>(names), int(sizeof(SPlsFileName)) * listed);
    m_state.store(27, list);
}

void CPlsControlCallback::deleteSurvey(qint32 code)
{
    storeInt(28, code);
}

void CPlsControlCallback::surveyStart(qint32 code)
{
    storeInt(35, code);
}

void CPlsControlCallback::surveyStop(qint32 code)
{
    storeInt(36, code);
}

void CPlsControlCallback::scanIndex(qint32 index)
{
    report(index == -1 ? QByteArray("<<GET_SCAN_INDEX: not in survey\n")
                       : QByteArray("<<GET_SCAN_INDEX: ") + QByteArray::number(index) + "\n");
}

void CPlsControlCallback::setProjectContext(qint32 code)
{
    storeInt(45, code);
}

void CPlsControlCallback::errorMessage(qint32 a, qint32 b, qint32 c)
{
    m_state.queue(300, record(a, b, c));
}

void CPlsControlCallback::generalMessage(qint32 code)
{
    m_state.queue(301, record(code));
}

void CPlsControlCallback::surveyProgress(qint32 a, qint32 b, float c, quint64 d)
{
    m_state.queue(302, record(a, b, c, d));
}

void CPlsControlCallback::startScan(qint32 value)
{
    m_state.queue(306, record(value));
    // Set here, so that a start waits on this thread rather than the event thread.
    m_state.entry(306).event.set();
}

void CPlsControlCallback::endScan(qint32 value)
{
    m_state.queue(307, record(value));
}

void CPlsControlCallback::scanData(const char *bytes, qint32 length)
{
    if (!bytes || length <= 0)
        return;
    m_scanTail.append(bytes, length);
    const int blocks = m_scanTail.size() / scanBlockBytes;
    for (int i = 0; i < blocks; ++i) {
        const char *block = m_scanTail.constData() + qint64(i) * scanBlockBytes;
        if (feeding())
            m_kit.pushRawBuffer(block, scanBlockBytes);
        report(QByteArray("<<Scan data, size:") + QByteArray::number(length) + "\r");
        m_state.queue(303, record(qint32(scanBlockBytes)) + QByteArray(block, scanBlockBytes));
    }
    m_scanTail.remove(0, blocks * scanBlockBytes);
}

void CPlsControlCallback::scanHeader(const char *bytes, qint32 length)
{
    // A new scan starts with no bytes of the last.
    m_scanTail.clear();
    const qint32 size = bytes ? std::max(length, 0) : 0;
    if (feeding())
        m_kit.initRT(bytes, size, m_state.threadUsage, m_state.returnMode);
    report(QByteArray("<<Scan Header data, size:") + QByteArray::number(size) + "\n");
    m_state.queue(308, record(size) + QByteArray(bytes, size));
}

void CPlsControlCallback::ppsRecord(const char *bytes, qint32 length)
{
    if (feeding())
        m_kit.pushPps(bytes, length);
    m_state.queue(309, record(length));
}

void CPlsControlCallback::nmeaRecord(const char *bytes, qint32 length)
{
    if (feeding())
        m_kit.pushSerial(bytes, length);
    m_state.queue(310, record(length));
}

void CPlsControlCallback::alert(const QString &text)
{
    report("<!Alert : " + text.toLocal8Bit() + "\n");
}

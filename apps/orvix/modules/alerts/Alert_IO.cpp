#include "modules/alerts/Alert_IO.h"

#include "acquisition/items/RawDataStatus.h"
#include "modules/alerts/AlertSystemItems.h"

#include <cmath>

namespace {
constexpr double maximumAge = 999.0;
}

Alert_IO::Alert_IO()
    : Alert(Type, false, 0.0, true, 2.0)
{ }

Alert_Ptr Alert_IO::clone() const
{
    return std::make_shared<Alert_IO>(*this);
}

AlertItemList Alert_IO::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    return enabledSystemItems(configuration, 0);
}

bool Alert_IO::processData(const Tvl::Data::IData &item, const Formatter_Ptr &)
{
    const auto *status = dynamic_cast<const Tvl::OrvixShared::RawDataStatus *>(&item);
    if (!status)
        return false;
    const auto system = status->systemCounters.find(dataIdNumber());
    if (system == status->systemCounters.end())
        return false;
    double oldest = 0.0;
    int oldestKind = 0;
    bool first = true;
    for (const auto &[kind, counter] : system->second) {
        if (first || counter.lastTime < oldest) {
            oldest = counter.lastTime;
            oldestKind = kind;
            first = false;
        }
    }
    m_status.lastDataTime = oldest;
    m_status.detail = system->second.size() >= 2 ? rawKindShortName(oldestKind) : QString();
    return true;
}

Tvl::OrvixShared::AlertStatusEntry Alert_IO::update(double now)
{
    const double age = now - m_status.lastDataTime;
    m_status.value = age >= maximumAge ? maximumAge : age;
    if (!m_itemValid)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateInvalid;
    else
        m_status.state = std::fabs(age) > m_definition.upperLimit ? 1 : 0;
    m_status.valueText = QString::number(m_status.value, 'f', 1) + QStringLiteral(" s");
    if (!m_status.detail.isEmpty() && m_status.state != 0)
        m_status.valueText += QStringLiteral(" [") + m_status.detail + QStringLiteral("]");
    return stamped(m_status, now);
}

QString Alert_IO::rawKindShortName(int kind)
{
    static const char *const names[] = { "Pos", "Motion", "Aux", "Mbe", "Sbe", "Sbe Raw", "Time",
        "Usbl", "Laser", "Targets", "BS" };
    if (kind >= 1 && kind <= 11)
        return QString::fromLatin1(names[kind - 1]);
    return QStringLiteral("???");
}

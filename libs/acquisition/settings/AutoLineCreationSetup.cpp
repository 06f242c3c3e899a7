#include "acquisition/settings/AutoLineCreationSetup.h"

#include <QSettings>

#include <tuple>

namespace Tvl::OrvixShared {

namespace {

// Every member with its key, in the stored order.
template <typename Setup, typename Visit> void forEachKey(Setup &setup, Visit visit)
{
    visit("Direction", setup.Direction);
    visit("PortSystemID", setup.PortSystemID);
    visit("StbdSystemID", setup.StbdSystemID);
    visit("OverlapPercentage", setup.OverlapPercentage);
    visit("MaxVertexCount", setup.MaxVertexCount);
    visit("Smoothing", setup.Smoothing);
    visit("AddRunInOut", setup.AddRunInOut);
    visit("RunInOutLength", setup.RunInOutLength);
    visit("AddTransitLine", setup.AddTransitLine);
    visit("TransitTurnRadius", setup.TransitTurnRadius);
    visit("TransitExtension", setup.TransitExtension);
}

} // namespace

bool AutoLineCreationSetup::load(QSettings &settings, const QString &group)
{
    *this = defaults();
    if (!settings.contains(group + QStringLiteral("/Direction")))
        return false;
    settings.beginGroup(group);
    forEachKey(*this, [&](const char *key, auto &member) {
        using Member = std::decay_t<decltype(member)>;
        member = settings.value(QLatin1String(key), member).template value<Member>();
    });
    settings.endGroup();
    return true;
}

void AutoLineCreationSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    forEachKey(*this, [&](const char *key, const auto &member) {
        settings.setValue(QLatin1String(key), member);
    });
    settings.endGroup();
}

bool AutoLineCreationSetup::operator==(const AutoLineCreationSetup &other) const
{
    const auto tie = [](const AutoLineCreationSetup &s) {
        return std::tie(s.Direction, s.PortSystemID, s.StbdSystemID, s.OverlapPercentage,
            s.MaxVertexCount, s.Smoothing, s.AddRunInOut, s.RunInOutLength, s.AddTransitLine,
            s.TransitTurnRadius, s.TransitExtension);
    };
    return tie(*this) == tie(other);
}

} // namespace Tvl::OrvixShared

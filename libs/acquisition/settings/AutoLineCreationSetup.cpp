#include "acquisition/settings/AutoLineCreationSetup.h"

#include "util/SettingsFieldList.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

const Util::SettingsFieldList<AutoLineCreationSetup> &fields()
{
    using A = AutoLineCreationSetup;
    static const auto list = Util::SettingsFieldList<A>()
                                 .add(QStringLiteral("Direction"), &A::Direction)
                                 .add(QStringLiteral("PortSystemID"), &A::PortSystemID)
                                 .add(QStringLiteral("StbdSystemID"), &A::StbdSystemID)
                                 .add(QStringLiteral("OverlapPercentage"), &A::OverlapPercentage)
                                 .add(QStringLiteral("MaxVertexCount"), &A::MaxVertexCount)
                                 .add(QStringLiteral("Smoothing"), &A::Smoothing)
                                 .add(QStringLiteral("AddRunInOut"), &A::AddRunInOut)
                                 .add(QStringLiteral("RunInOutLength"), &A::RunInOutLength)
                                 .add(QStringLiteral("AddTransitLine"), &A::AddTransitLine)
                                 .add(QStringLiteral("TransitTurnRadius"), &A::TransitTurnRadius)
                                 .add(QStringLiteral("TransitExtension"), &A::TransitExtension);
    return list;
}

} // namespace

bool AutoLineCreationSetup::load(QSettings &settings, const QString &group)
{
    *this = defaults();
    if (!settings.contains(group + QStringLiteral("/Direction")))
        return false;
    settings.beginGroup(group);
    fields().load(settings, *this);
    settings.endGroup();
    return true;
}

void AutoLineCreationSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    fields().save(settings, *this);
    settings.endGroup();
}

bool AutoLineCreationSetup::operator==(const AutoLineCreationSetup &other) const
{
    return fields().equal(*this, other);
}

} // namespace Tvl::OrvixShared

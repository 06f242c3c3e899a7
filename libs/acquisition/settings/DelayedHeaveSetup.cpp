#include "acquisition/settings/DelayedHeaveSetup.h"

#include "util/SettingsFieldList.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

const Util::SettingsFieldList<DelayedHeaveSetup> &fields()
{
    using D = DelayedHeaveSetup;
    static const auto list
        = Util::SettingsFieldList<D>()
              .add(QStringLiteral("DelayedHeaveIsEnabled"), &D::DelayedHeaveIsEnabled)
              .add(QStringLiteral("DelayedHeaveSplitInterval"), &D::DelayedHeaveSplitInterval)
              .add(QStringLiteral("DelayedHeaveSplitMode"), &D::DelayedHeaveSplitMode);
    return list;
}

} // namespace

void DelayedHeaveSetup::load(QSettings &settings)
{
    *this = defaults();
    fields().load(settings, *this);
}

void DelayedHeaveSetup::save(QSettings &settings) const
{
    fields().save(settings, *this);
}

bool DelayedHeaveSetup::operator==(const DelayedHeaveSetup &other) const
{
    return fields().equal(*this, other);
}

} // namespace Tvl::OrvixShared

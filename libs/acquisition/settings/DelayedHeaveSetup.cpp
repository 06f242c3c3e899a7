#include "acquisition/settings/DelayedHeaveSetup.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

const QString keyEnabled = QStringLiteral("DelayedHeaveIsEnabled");
const QString keyInterval = QStringLiteral("DelayedHeaveSplitInterval");
const QString keyMode = QStringLiteral("DelayedHeaveSplitMode");

} // namespace

void DelayedHeaveSetup::load(QSettings &settings)
{
    *this = defaults();
    DelayedHeaveIsEnabled = settings.value(keyEnabled, false).toBool();
    DelayedHeaveSplitInterval = settings.value(keyInterval, DelayedHeaveSplitInterval).toDouble();
    DelayedHeaveSplitMode = settings.value(keyMode, DelayedHeaveSplitMode).toInt();
}

void DelayedHeaveSetup::save(QSettings &settings) const
{
    settings.setValue(keyEnabled, DelayedHeaveIsEnabled);
    settings.setValue(keyInterval, DelayedHeaveSplitInterval);
    settings.setValue(keyMode, DelayedHeaveSplitMode);
}

bool DelayedHeaveSetup::operator==(const DelayedHeaveSetup &other) const
{
    return DelayedHeaveIsEnabled == other.DelayedHeaveIsEnabled
        && DelayedHeaveSplitMode == other.DelayedHeaveSplitMode
        && DelayedHeaveSplitInterval == other.DelayedHeaveSplitInterval;
}

} // namespace Tvl::OrvixShared

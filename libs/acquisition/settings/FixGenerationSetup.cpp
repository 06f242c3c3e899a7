#include "acquisition/settings/FixGenerationSetup.h"

#include "util/SettingsFieldList.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

const Util::SettingsFieldList<FixGenerationSetup> &fields()
{
    using F = FixGenerationSetup;
    static const auto list
        = Util::SettingsFieldList<F>()
              .add(QStringLiteral("FixMethod"), &F::FixMethod)
              .add(QStringLiteral("FixInterval"), &F::FixInterval)
              .add(QStringLiteral("FixIncrement"), &F::FixIncrement)
              .add(QStringLiteral("ExternalFixSystemID"), &F::ExternalFixSystemID)
              .add(QStringLiteral("BeepOnFix"), &F::BeepOnFix)
              .add(QStringLiteral("CreateGeoLocator"), &F::CreateGeoLocator)
              .add(QStringLiteral("ResetOnNextFix"), &F::ResetOnNextFix)
              .add(QStringLiteral("NextFixNumber"), &F::NextFixNumber);
    return list;
}

} // namespace

void FixGenerationSetup::load(QSettings &settings)
{
    *this = FixGenerationSetup();
    fields().load(settings, *this);
}

void FixGenerationSetup::save(QSettings &settings) const
{
    fields().save(settings, *this);
}

bool FixGenerationSetup::operator==(const FixGenerationSetup &other) const
{
    return fields().equal(*this, other);
}

} // namespace Tvl::OrvixShared

#pragma once

#include "acquisition/drivers/DriverSystemDef.h"

#include <QList>

namespace Tvl::Decode::Fmt {
class FormatDef;
}
namespace Tvl::SurveyConfig::Devices {
struct sDriverSettings;
}

// The record format of a generic ASCII device, kept under "Format1"; without a
// usable one, a format without fields.
Tvl::Decode::Fmt::FormatDef readGenericFormat(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings);

// The systems the observation types of a format's fields make: positioning, USBL,
// motion, auxiliary and single beam, each only when a field feeds it.
QList<Tvl::OrvixShared::DriverSystemDef> genericFormatSystems(
    const Tvl::Decode::Fmt::FormatDef &format);

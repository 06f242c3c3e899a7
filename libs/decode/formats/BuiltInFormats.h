#pragma once

#include "decode/formats/FormatDef.h"

#include <vector>

namespace Tvl::Decode::Fmt {

// The predefined format definitions, each built anew.

// Point files.
FormatDef makeXyzFormat(bool comma);
FormatDef makeEdfFormat();
// 0 bulk, 1 and 2 the two profile layouts; any other variant gives an empty definition.
FormatDef makeBbhFormat(int variant);
FormatDef makeExtendAsciiFormat();
// Grid export.
FormatDef makeGridStatisticsFormat();
FormatDef makeGridAllFieldsFormat();
// Geo-locators and trajectories.
FormatDef makeGeoLocatorPointsFormat();
FormatDef makeTrajectoryDefaultFormat();
FormatDef makeSbgQinertiaFormat();
FormatDef makeAdvancedNavigationFormat();
// Output sentences.
FormatDef makeNmeaGgaFormat();
FormatDef makeNmeaRmcFormat();
FormatDef makeNmeaHdtFormat();
FormatDef makeNmeaZdaFormat();
FormatDef makeResonTimeSyncFormat();
FormatDef makeTrimbleTimeTagFormat();
FormatDef makePashrFormat();
FormatDef makeQinsyPositionFormat();
FormatDef makeAdcpPositionFormat();
FormatDef makeSilasFormat();
// Input sentences.
FormatDef makeTvlVariousFormat();
FormatDef makeValeport740Format();
FormatDef makeVynerTideFormat();
FormatDef makePtidFormat();
FormatDef makeUnabaraFormat();
FormatDef makeDeso15Format();
FormatDef makeInnovatumFormat();

std::vector<FormatDef> outputFormats();
// The fixed-column formats come last, when asked for.
std::vector<FormatDef> inputFormats(bool withFixedColumns);

} // namespace Tvl::Decode::Fmt

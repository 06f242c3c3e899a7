#pragma once

#include <QtGlobal>

namespace Tvl::Data {
class FixResult;
class LoggerStatus;
} // namespace Tvl::Data

// The recording and fix events that make output streams due, as stream trigger bits.
namespace Tvl::OrvixShared::OutputEvents {

// Started, stopped or continued into a new file, judged against the status held before;
// nothing while none was held (its time is 0).
quint64 loggerEvents(const Data::LoggerStatus &held, const Data::LoggerStatus &next);
// The fix bit for a result that marks a new fix.
quint64 fixEvents(const Data::FixResult &fix);

} // namespace Tvl::OrvixShared::OutputEvents

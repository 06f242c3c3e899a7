#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <map>
#include <utility>

// The manual-input sentence "$TVLMI" that the manual-input drivers write into their port,
// and the observation maps around it.
namespace Tvl::Decode {

// (system slot, observation type) to value, ordered by slot, then type.
using ObservationSlotMap = std::map<std::pair<qint32, qint32>, QVariant>;

// The observation types that a sentence may carry.
bool isManualInputType(qint32 obsType);

// Version 2; time in seconds since 1970; projected gives "EN", else "LL".
QString writeManualInputSentence(
    double time, bool projected, bool trueHeading, const ObservationSlotMap &values);
// Every value for slot 0, keyed by observation type names.
QString writeManualInputSentenceSlot0(
    double time, bool projected, bool trueHeading, const QVariantMap &values);

// Settings form: "S" + slot + "_" + type name (S1_Draft).
QVariantMap observationsToVariantMap(const ObservationSlotMap &values);
// A key without slot counts for slot 0; keys of other shapes are ignored.
ObservationSlotMap variantMapToObservations(const QVariantMap &map);

} // namespace Tvl::Decode

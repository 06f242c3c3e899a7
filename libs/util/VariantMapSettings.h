#pragma once

#include <QString>
#include <QVariantMap>

class QSettings;

// Property maps in a settings group, one key per entry.
namespace Tvl::Util {

// Each value stored as its byte-array form under its key; an empty group
// writes into the settings' current group.
void writeVariantMapSettings(const QString &group, const QVariantMap &map, QSettings &settings);

// Clears the map, then takes every key of the group, keys of sub-groups
// included as "sub/key". Values written by writeVariantMapSettings come back
// as byte arrays.
void readVariantMapSettings(const QString &group, QVariantMap &map, QSettings &settings);

} // namespace Tvl::Util

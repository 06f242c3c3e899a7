#pragma once

#include "util/areas/CadObject.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace Tvl::Util {

class IProgress;

// The objects of one drawing in drawing order, with the modification time of their file.
struct CadObjectCollection
{
    std::vector<CadObject> objects;
    QDateTime fileTime; // null when unknown

    void clear();
};

// One object per area entry that has vertices, coloured by the entry. False, target
// unchanged, when the file does not read or holds no entry.
bool readCadObjectsFromAreaFile(
    const QString &path, CadObjectCollection &target, IProgress *progress = nullptr);
// One entry per line of each object, in the object's opaque pen colour and under its name.
bool writeCadObjectsToAreaFile(
    const QString &path, const CadObjectCollection &source, IProgress *progress = nullptr);

} // namespace Tvl::Util

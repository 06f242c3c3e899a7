/*
 * Fills the list from a folder, leaving out files that parse() refuses, and finds a definition by
 * its exact name.
 */
#include "planning/geolocators/GLMetaDefCollection.h"

#include <QDir>

namespace Tvl::GL {

bool GLMetaDefCollection::loadFolder(const QString &folder)
{
    clear();
    const QDir dir(folder);
    const QStringList files
        = dir.entryList({ QStringLiteral("*.csv") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        GLMetaDef def;
        if (def.parse(dir.absoluteFilePath(file)))
            append(def);
    }
    return !isEmpty();
}

// The first match wins; the pointer lasts only until the list changes.
const GLMetaDef *GLMetaDefCollection::findByName(const QString &name) const
{
    for (const GLMetaDef &def : *this) {
        if (def.name() == name)
            return &def;
    }
    return nullptr;
}

} // namespace Tvl::GL

#pragma once

#include "planning/geolocators/GLMetaDef.h"

#include <QString>
#include <QVector>

namespace Tvl::GL {

// The meta definitions of one folder, for choosing among them.
class GLMetaDefCollection : public QVector<GLMetaDef>
{
public:
    virtual ~GLMetaDefCollection() = default;

    // Every readable "*.csv" directly in the folder, in name order; true when any.
    bool loadFolder(const QString &folder);
    const GLMetaDef *findByName(const QString &name) const;
};

} // namespace Tvl::GL

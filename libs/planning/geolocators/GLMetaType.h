#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::GL {

// A kind of geo-locator: its key, icon, name and the preset meta values.
struct GLMetaType
{
    int32_t key = 0;
    QImage image;
    QString name;
    // Relative to the definition's icon folder.
    QString iconFile;
    QStringList presetValues;

    bool operator==(const GLMetaType &other) const;
    bool operator!=(const GLMetaType &other) const { return !(*this == other); }
};

} // namespace Tvl::GL

#pragma once

#include <QPaintDevice>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace Tvl::Enc {

// An S-52 symbol: vector drawing commands (units of 0.01 mm) or raster rows (pixels of
// 0.3 mm), with the colour tokens its references stand for.
struct S52Symbol
{
    QString name;
    QString description;
    int width = -1;
    int height = -1;
    int pivotX = 0;
    int pivotY = 0;
    int offsetX = 0;
    int offsetY = 0;
    // 1 vector, 2 raster, 0 untyped (drawn as raster).
    int kind = 0;
    QStringList instructions;
    std::map<QString, QString> colourReferences;
    // A QPicture for vector symbols, a QImage otherwise; made once before rendering.
    std::shared_ptr<QPaintDevice> rendered;

    // The instructions split at ";", empty parts dropped.
    QStringList commands() const;
};

} // namespace Tvl::Enc

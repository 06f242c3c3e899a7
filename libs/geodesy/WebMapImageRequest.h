#pragma once

#include "geodesy/WMSImageCreator.h"
#include "math/CRSDef.h"
#include "math/Rect2D.h"

#include <QFuture>
#include <QSize>
#include <QString>

#include <memory>

namespace Tvl {
namespace GDALWrapper {

// One web-map image wanted for a view: what its creator is given.
struct sWebMapImageRequest
{
    Math::Rect2D area;
    QSize imageSize;
    Math::CRSDef crs;
    QString cacheFolder;
    qint32 serviceId = 1;
    qint32 alpha = 255;
};

using WebMapImage_Ptr = std::shared_ptr<WMSImageCreator::sResult>;

// Makes the image in a thread of the global pool with a creator of its own and no progress
// reporting; the future's result is never null. initGdalData must have run on the main
// thread first.
QFuture<WebMapImage_Ptr> startWebMapImage(const sWebMapImageRequest &request);

} // namespace GDALWrapper
} // namespace Tvl

#include "geodesy/WebMapImageRequest.h"

#include "util/ProgressDummy.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace Tvl {
namespace GDALWrapper {

QFuture<WebMapImage_Ptr> startWebMapImage(const sWebMapImageRequest &request)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [request]() {
        WMSImageCreator creator(request.imageSize, request.crs, request.cacheFolder);
        creator.serviceId = request.serviceId;
        creator.alpha = request.alpha;
        creator.reportProgress = false;
        Util::ProgressDummy progress;
        return creator.createImage(request.area, &progress);
    });
}

} // namespace GDALWrapper
} // namespace Tvl

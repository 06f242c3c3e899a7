#include "BucketAngleResources.h"

#include <QtGlobal>

void registerBucketAngleResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(BucketAngle);
}

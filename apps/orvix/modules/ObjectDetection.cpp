#include "modules/ObjectDetection.h"

ObjectDetection::ObjectDetection() = default;

ObjectDetection::~ObjectDetection() = default;

QVector<qint32> ObjectDetection::subscribedKinds() const
{
    return { 503, 100, 101 };
}

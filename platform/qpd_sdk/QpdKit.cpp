#include "platform/qpd_sdk/QpdKit.h"

#include "platform/qpd_sdk/QpdKitLibrary.h"
#include "platform/qpd_sdk/QpdKitSimulated.h"

#include <QtGlobal>

namespace Tvl::Platform {

std::unique_ptr<IQpdFileCollection> createQpdFileCollection()
{
    if (qEnvironmentVariable(qpdKitVariable) == QLatin1String("simulated"))
        return std::make_unique<QpdKitSimulated>();
    return std::make_unique<QpdKitLibrary>();
}

} // namespace Tvl::Platform

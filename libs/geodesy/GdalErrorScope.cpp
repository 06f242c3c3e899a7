/*
 * Installs a GDAL error handler for the lifetime of an object; GDAL stacks handlers per thread, so
 * scopes must end in reverse order on the thread that began them.
 */
#include "geodesy/GdalErrorScope.h"

#include <cpl_error.h>

namespace Tvl {
namespace GDALWrapper {

GdalErrorScope::GdalErrorScope()
{
    CPLPushErrorHandlerEx([](CPLErr errorClass, CPLErrorNum errorNumber,
                              const char *message) { handler(errorClass, errorNumber, message); },
        this);
}

GdalErrorScope::~GdalErrorScope()
{
    CPLPopErrorHandler();
}

void GdalErrorScope::handler(int errorClass, int, const char *message)
{
    // Warnings and debug messages are swallowed without being remembered.
    if (errorClass < CE_Failure)
        return;
    auto *self = static_cast<GdalErrorScope *>(CPLGetErrorHandlerUserData());
    if (self != nullptr)
        self->m_lastError = QString::fromUtf8(message);
}

} // namespace GDALWrapper
} // namespace Tvl

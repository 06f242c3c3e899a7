#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// Keeps GDAL's error messages off the console while it lives and remembers the last one,
// so that callers can report failures in their own way.
class GdalErrorScope
{
public:
    GdalErrorScope();
    ~GdalErrorScope();

    GdalErrorScope(const GdalErrorScope &) = delete;
    GdalErrorScope &operator=(const GdalErrorScope &) = delete;

    QString lastError() const { return m_lastError; }

private:
    static void handler(int errorClass, int errorNumber, const char *message);

    QString m_lastError;
};

} // namespace GDALWrapper
} // namespace Tvl

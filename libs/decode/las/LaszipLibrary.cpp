#include "decode/las/LaszipLibrary.h"

#include <QLibrary>

#include <memory>

namespace Tvl::Decode {

namespace {

const char *const libraryNames[] = { "laszip", "LASzip64" };

template<typename Fn> bool resolve(QLibrary &library, const char *name, Fn &fn)
{
    fn = reinterpret_cast<Fn>(library.resolve(name));
    return fn != nullptr;
}

std::unique_ptr<LaszipLibrary> load(QLibrary &library)
{
    for (const char *name : libraryNames) {
        library.setFileName(QString::fromLatin1(name));
        if (library.load()) {
            break;
        }
    }
    if (!library.isLoaded()) {
        return nullptr;
    }
    auto api = std::make_unique<LaszipLibrary>();
    bool ok = resolve(library, "laszip_create", api->create);
    ok = resolve(library, "laszip_destroy", api->destroy) && ok;
    ok = resolve(library, "laszip_get_header_pointer", api->getHeaderPointer) && ok;
    ok = resolve(library, "laszip_get_point_pointer", api->getPointPointer) && ok;
    ok = resolve(library, "laszip_set_header", api->setHeader) && ok;
    ok = resolve(library, "laszip_set_point", api->setPoint) && ok;
    ok = resolve(library, "laszip_set_coordinates", api->setCoordinates) && ok;
    ok = resolve(library, "laszip_open_writer", api->openWriter) && ok;
    ok = resolve(library, "laszip_write_point", api->writePoint) && ok;
    ok = resolve(library, "laszip_update_inventory", api->updateInventory) && ok;
    ok = resolve(library, "laszip_close_writer", api->closeWriter) && ok;
    ok = resolve(library, "laszip_open_reader", api->openReader) && ok;
    ok = resolve(library, "laszip_read_point", api->readPoint) && ok;
    ok = resolve(library, "laszip_close_reader", api->closeReader) && ok;
    // Optional: readers then read in order only.
    resolve(library, "laszip_seek_point", api->seekPoint);
    resolve(library, "laszip_get_error", api->getError);
    return ok ? std::move(api) : nullptr;
}

} // namespace

const LaszipLibrary *LaszipLibrary::instance()
{
    static QLibrary library;
    static const std::unique_ptr<LaszipLibrary> api = load(library);
    return api.get();
}

QString LaszipLibrary::missingText()
{
    return QStringLiteral("LASzip library not available");
}

QString LaszipLibrary::errorText(Handle handle, const QString &fallback) const
{
    char *text = nullptr;
    if (handle && getError && getError(handle, &text) == 0 && text && *text) {
        return QStringLiteral("%1: %2").arg(fallback, QString::fromUtf8(text));
    }
    return fallback;
}

} // namespace Tvl::Decode

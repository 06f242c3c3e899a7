/*
 * Reaches the kit through a runtime-loaded library instead of linking to it. The constructor loads
 * the library, resolves its functions into one private struct, and drops that struct if a required
 * function is missing. A null m_functions is therefore the single sign of an unavailable kit, and
 * every call tests it before using a function pointer. Calls turn the kit's int results into bool,
 * except opening, which passes the count through.
 */
#include "platform/hs2/Hs2KitLibrary.h"

#include <QLibrary>

#include <iterator>

namespace Tvl::Platform {

namespace {

using OpenFn = int (*)(const char *);
using CloseFn = void (*)();
using ReadRecordFn = int (*)(int, char *);
using WriteFlagsFn = int (*)(int, const char *);
using UpdateFn = int (*)();
using AnyFn = void (*)();

// Every function the kit offers; the point exporter uses the ones the reader does not.
const char *const kitFunctionNames[] = { "CloseHs2File", "Hs2FileError", "OpenHs2File",
    "OpenHs2FileW", "GetHs2FileInfo", "ReadHs2Record", "ReadHs2RecordEx", "ReadIntensity",
    "ReadIntensityEx", "UpdateHs2File", "WriteHs2Flags", "WriteHs2FlagsEx" };

} // namespace

struct Hs2KitLibrary::Functions
{
    // The name carries no prefix or suffix because QLibrary tries the platform's own, such as
    // ".dll" on Windows.
    QLibrary library { QStringLiteral("Hs2readr_64") };
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    ReadRecordFn readRecordEx = nullptr;
    WriteFlagsFn writeFlagsEx = nullptr;
    UpdateFn update = nullptr;
    // Null where the library lacks the function.
    QFunctionPointer all[std::size(kitFunctionNames)] = {};
};

Hs2KitLibrary::Hs2KitLibrary()
    : m_functions(std::make_unique<Functions>())
{
    Functions &f = *m_functions;
    if (!f.library.load()) {
        m_functions.reset();
        return;
    }
    for (size_t i = 0; i < std::size(kitFunctionNames); ++i)
        f.all[i] = f.library.resolve(kitFunctionNames[i]);
    f.open = reinterpret_cast<OpenFn>(f.library.resolve("OpenHs2File"));
    f.close = reinterpret_cast<CloseFn>(f.library.resolve("CloseHs2File"));
    f.readRecordEx = reinterpret_cast<ReadRecordFn>(f.library.resolve("ReadHs2RecordEx"));
    // Without these the kit still reads; only the export of edits needs them.
    f.writeFlagsEx = reinterpret_cast<WriteFlagsFn>(f.library.resolve("WriteHs2FlagsEx"));
    f.update = reinterpret_cast<UpdateFn>(f.library.resolve("UpdateHs2File"));
    // All three are needed for a read, so with one missing the whole kit counts as unavailable.
    // This lets the methods below call them without testing each pointer.
    if (!f.open || !f.close || !f.readRecordEx)
        m_functions.reset();
}

// Defined here because unique_ptr needs the complete Functions type to delete it, and the header
// only declares that type.
Hs2KitLibrary::~Hs2KitLibrary() = default;

bool Hs2KitLibrary::isAvailable() const
{
    return m_functions != nullptr;
}

QString Hs2KitLibrary::errorString() const
{
    return isAvailable() ? QString()
                         : QStringLiteral("HS2 reader kit not available on this system");
}

int Hs2KitLibrary::openHs2File(const QByteArray &latin1Path)
{
    return m_functions ? m_functions->open(latin1Path.constData()) : 0;
}

void Hs2KitLibrary::closeHs2File()
{
    if (m_functions)
        m_functions->close();
}

bool Hs2KitLibrary::readHs2RecordEx(int recordIndex, char *buffer)
{
    return m_functions && buffer && m_functions->readRecordEx(recordIndex, buffer) != 0;
}

bool Hs2KitLibrary::writeHs2FlagsEx(int recordIndex, const char *flags)
{
    // The optional pointer is tested before the call, so a kit that can read may still return
    // false here.
    return m_functions && m_functions->writeFlagsEx && flags
        && m_functions->writeFlagsEx(recordIndex, flags) != 0;
}

bool Hs2KitLibrary::updateHs2File()
{
    return m_functions && m_functions->update && m_functions->update() != 0;
}

} // namespace Tvl::Platform

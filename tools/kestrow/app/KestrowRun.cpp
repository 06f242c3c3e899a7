/*
 * Runs one conversion from command-line arguments to exit status. The steps have a fixed order:
 * open the input, check for points, write the header, convert, finish, close. A failing step
 * prints a message and returns its own status, and once the input is open the converter is closed
 * on each way out.
 */
#include "KestrowRun.h"

#include "QpdConverter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Tvl::Kestrow {

namespace {

// A cut file must not reach an import; anything but a plain file (a device) stays.
void removeOutput(const char *path)
{
    // With an error_code these calls report failure without throwing, and a missing file simply
    // counts as not regular.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        std::filesystem::remove(path, error);
}

} // namespace

int runKestrow(int argc, const char *const *argv,
    std::unique_ptr<Platform::IQpdFileCollection> kit, std::FILE *out, std::FILE *err)
{
    if (argc < 3) {
        std::fputs("Error: Not Enough Arguments, usage is Kestrow <input qpd file> <output tvlres file>",
            out);
        std::fflush(out);
        return ExitCode::TooFewArguments;
    }
    QpdConverter converter(argv[1], argv[2], std::move(kit), out);
    if (!converter.open()) {
        std::fprintf(err, "%s\n", converter.kitError().toLocal8Bit().constData());
        return ExitCode::InputNotOpened;
    }
    // Checked before writeHeader, which truncates the output: an input without points leaves an
    // existing result file as it is.
    if (converter.pointCount() == 0) {
        std::fprintf(err, "%s holds no points\n", argv[1]);
        converter.close();
        return ExitCode::NoPoints;
    }
    if (!converter.writeHeader()) {
        std::fprintf(err, "Cannot create %s: %s\n", argv[2], std::strerror(errno));
        converter.close();
        return ExitCode::OutputNotCreated;
    }
    const bool converted = converter.convertPings();
    // Runs even after a failed conversion, because the file must be closed before removeOutput
    // deletes it.
    const bool finished = converter.finish();
    converter.close();
    if (!converted || !finished) {
        std::fprintf(err, "Cannot write %s: %s\n", argv[2], std::strerror(errno));
        removeOutput(argv[2]);
        return ExitCode::OutputNotWritten;
    }
    return ExitCode::Done;
}

} // namespace Tvl::Kestrow

#pragma once

#include "platform/qpd_sdk/IQpdFileCollection.h"

#include <cstdio>
#include <memory>

namespace Tvl::Kestrow {

// Exit statuses of the converter.
namespace ExitCode {
constexpr int Done = 0;
constexpr int TooFewArguments = -1;
constexpr int InputNotOpened = -2;
constexpr int NoPoints = -3;
constexpr int OutputNotCreated = -4;
// The output could not be written whole (full disk, lost device); the file was removed.
constexpr int OutputNotWritten = -5;
} // namespace ExitCode

// The whole program: argv[1] the QPD file, argv[2] the result file, further arguments
// ignored. Progress goes to out, messages to err; the usage text goes to out.
int runKestrow(int argc, const char *const *argv,
    std::unique_ptr<Platform::IQpdFileCollection> kit, std::FILE *out, std::FILE *err);

} // namespace Tvl::Kestrow

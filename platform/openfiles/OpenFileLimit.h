#pragma once

namespace Tvl::Platform {

// Raises the process's limit of open files to at least wanted, as far as the hard limit
// allows; never lowers it. Returns the limit now in force (-1 when it cannot be read).
long raiseOpenFileLimit(long wanted);

} // namespace Tvl::Platform

#pragma once

#include <QString>

namespace Tvl::Math {
class PolyLine3D;
} // namespace Tvl::Math

namespace Tvl::MbeProc::SWShared::FileSteps {

// Both names lead to one file (links and other spellings included); false when either is missing.
bool isSameFile(const QString &a, const QString &b);
// The file's data on the disk.
bool syncToDisk(const QString &path);
// Moves the finished temporary file over the target in one step, replacing it.
bool replaceWith(const QString &temporary, const QString &target);
// A temporary name beside the target, in its folder.
QString temporaryPathFor(const QString &target);
// Copies through a temporary file, so that the target is either the old file or the whole copy.
bool copyReplacing(const QString &source, const QString &target);
// An area file of the one line (hull and track files).
bool saveLineFile(const Math::PolyLine3D &line, const QString &path);

} // namespace Tvl::MbeProc::SWShared::FileSteps

#pragma once

#include <QString>

// A file that is there but cannot be read is the operator's only copy of it. It is moved
// aside, to "<path>.unreadable-<yyyyMMdd-hhmmss>" in UTC, so that a new file can take its
// place without a byte of the old one being lost.
namespace UnreadableFile {

// The path the file now has; empty when it could not be moved.
QString setAside(const QString &path);
// Adds to the reason the file could not be read where it went, or that it stays where it is
// when the aside path is empty.
void explain(QString *error, const QString &path, const QString &asidePath);

} // namespace UnreadableFile

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The warning of a run whose edits did not all reach the point files, with the point files that
// another program replaced or removed and those that hold other pings where the edits' were.
QString unwrittenRecordsMessage(qint64 unwritten, const QStringList &changedFiles = {},
    const QStringList &movedFiles = {});

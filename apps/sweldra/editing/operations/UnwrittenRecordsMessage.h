#pragma once

#include <QString>
#include <QtGlobal>

// The warning of a run whose edits did not all reach the point files.
QString unwrittenRecordsMessage(qint64 unwritten);

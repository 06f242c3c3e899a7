#include "editing/operations/UnwrittenRecordsMessage.h"

#include <QCoreApplication>

QString unwrittenRecordsMessage(qint64 unwritten)
{
    return QCoreApplication::translate("SpatialOperation",
        "%1 ping record(s) could not be written to their point files; those pings keep their "
        "previous state.")
        .arg(unwritten);
}

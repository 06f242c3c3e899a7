#include "wizard/CreateFromRawData.h"

#include <QFileInfo>

QString sCreateFromRawData::lastFolder() const
{
    return files.isEmpty() ? lastRawFolder : QFileInfo(files.front()).absolutePath();
}

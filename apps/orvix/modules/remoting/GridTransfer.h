#pragma once

#include <QByteArray>
#include <QString>

class GridHandling;

namespace Remoting {

// The online grid file as it crosses the link.
class GridTransfer
{
public:
    // Saves the grid, then the whole file; empty when it cannot be read.
    static QByteArray fileForSending(GridHandling &grid, const QString &path);
    // The received file replaces the grid file at the path and is loaded,
    // but only once it is known to load: a bad payload leaves the grid and
    // its file as they were.
    static bool receive(GridHandling &grid, const QString &path, const QByteArray &payload);
};

} // namespace Remoting

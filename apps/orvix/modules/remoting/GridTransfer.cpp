/*
 * Carries the grid file over the link in both directions without risking the copy in use. Sending
 * saves the grid and reads the file back; receiving writes the payload to a side file, tries it in
 * a separate grid object, and only then swaps it in by renames, keeping the old file aside until
 * the new one has loaded.
 */
#include "modules/remoting/GridTransfer.h"

#include "onlinegrid/GridHandling.h"

#include <QFile>

namespace Remoting {

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size() && file.flush();
}

bool loads(const QString &path)
{
    GridHandling probe;
    return probe.loadGridFile(path);
}

} // namespace

QByteArray GridTransfer::fileForSending(GridHandling &grid, const QString &path)
{
    grid.saveGrid();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool GridTransfer::receive(GridHandling &grid, const QString &path, const QByteArray &payload)
{
    if (payload.isEmpty() || path.isEmpty())
        return false;
    const QString incoming = path + QStringLiteral(".incoming");
    const QString previous = path + QStringLiteral(".previous");
    if (!writeWhole(incoming, payload) || !loads(incoming)) {
        QFile::remove(incoming);
        return false;
    }
    grid.clearGrid();
    // QFile::rename does not overwrite, so a leftover from an earlier run would make the next
    // rename fail.
    QFile::remove(previous);
    const bool hadFile = QFile::exists(path);
    if (hadFile && !QFile::rename(path, previous)) {
        // The old file has not moved, but the grid is already cleared and must be loaded again.
        QFile::remove(incoming);
        grid.loadGridFile(path);
        return false;
    }
    if (QFile::rename(incoming, path) && grid.loadGridFile(path)) {
        QFile::remove(previous);
        return true;
    }
    // Put the old file back as it was.
    QFile::remove(path);
    QFile::remove(incoming);
    if (hadFile) {
        QFile::rename(previous, path);
        grid.loadGridFile(path);
    }
    return false;
}

} // namespace Remoting

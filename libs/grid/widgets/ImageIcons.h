#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Tvl::Grid {

// The program-wide registry of 64 numbered images under ":/Images/"; ids 1 to 14 are
// the cell attribute icons. Filled once in the GUI thread at start-up, read afterwards.

// Registers the icon bundle, then initImageIcons.
void registerImageIcons();
// Loads every image once; does nothing when the registry holds icons already.
void initImageIcons();
// Registers the grid widgets' own images under ":/Resources/".
void registerGridWidgetResources();
// Every program's start-up step: both bundles registered and the layer icons loaded.
void registerGridResources();

// Empty for unregistered ids.
QIcon layerKindIcon(int imageId);
// The registered icon, else one loaded from ":/Images/" + the file name.
QIcon layerKindIconByName(const QString &fileName);
// The registered icon at its largest width; null when it has no size.
QPixmap layerKindPixmapByName(const QString &fileName);
QPixmap layerKindPixmap(int imageId);
// Empty outside 1 .. 64.
QString imageFileName(int imageId);
// 0 for unregistered names.
int imageIdOfFileName(const QString &fileName);

} // namespace Tvl::Grid

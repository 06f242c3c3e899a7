#pragma once

#include <QString>

class QWidget;

namespace Tvl::AppUtil {

// The documents folder, made at first use; a folder that cannot be made is told once, on the
// console and in a warning box over the window.
QString madeDocumentsFolder(QWidget *window);

} // namespace Tvl::AppUtil

#pragma once

#include <QString>

namespace Tvl::AppUtil {

// The name of the file the 3-D library writes its warnings and errors into.
QString view3DLogFileName();

// Sends every warning and error of the 3-D library to folder + "/" + view3DLogFileName()
// instead of a console window, appended to what is there when append is set. The folder is not
// created: without it the messages are lost, as without a console.
void setup3DViewLogging(const QString &folder, bool append);

} // namespace Tvl::AppUtil

#pragma once

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

// The start of every program of the suite and the folders its settings live in. GUI thread.
namespace Tvl::AppUtil {

// Numbers of the C library in the C locale (Tvl::Util::useCNumericLocale), style, organisation
// and application names, every window fitted to its screen as it is shown
// (Tvl::Util::ScreenFitFilter), the grid resources, with useIniSettings the INI
// settings under the user's data folder and the clean start on Shift. Result: with initGdal the
// GDAL set-up's result, otherwise true. Call once, before any window exists.
bool initApplication(const QString &applicationName, bool useIniSettings, bool initGdal);

// The grid library registers its resources here when it is linked; initApplication runs it.
void setGridResourcesHook(std::function<void()> hook);

// The folder that all programs of the suite share (the parent of the application data
// location); empty when the organisation is another. create makes it when missing.
QString appSettingsFolder(bool create);
QString appDataLocation(bool create);
// The folder for data of all users of the machine.
QString commonAppDataFolder();
// An INI file in the suite's settings folder, shared by those who keep it; synced as it goes,
// and a sync that failed is logged with the file and the reason (the old file then stays).
std::shared_ptr<QSettings> settingsFile(const QString &fileName);

} // namespace Tvl::AppUtil

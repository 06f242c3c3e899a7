#pragma once

#include <QString>

// Where the program keeps its geo-locators: "GeoLocators.csv" in the project folder.
namespace GeoLocatorFile {

// Empty without a folder: there is then no file.
QString inFolder(const QString &projectFolder);
// The file for the stored setting: the setting itself, or the folder's file when the setting
// is empty or names the place earlier versions used, the folder's path and "GeoLocators.csv"
// run together. A file left at that place moves into the folder, unless one is there already.
// Without a folder, a setting that names no other file, or the file at the root that earlier
// versions joined to the empty folder, gives none.
QString takeOver(const QString &projectFolder, const QString &stored);

} // namespace GeoLocatorFile

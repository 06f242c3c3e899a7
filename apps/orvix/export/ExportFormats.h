#pragma once

#include <QString>

namespace GenericExport {

// The export formats as the export dialog offers them; empty or 0 for unknown ones.
QString exportFormatExtension(int formatId);
QString exportFormatFilter(int formatId);
int exportFormatOfFilter(const QString &filter);
QString exportFileFilters();

} // namespace GenericExport

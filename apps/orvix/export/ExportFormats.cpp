/*
 * Keeps one table of export formats and answers lookups by id or by filter text from it. The
 * combined filter string is built from the same entries, so a filter chosen from it can be turned
 * back into its id.
 */
#include "export/ExportFormats.h"

#include <QStringList>

namespace GenericExport {

namespace {

struct Format
{
    int id;
    const char *extension;
    const char *filter;
};

// The table order is the order in the file dialog. No entry may use id 0, which
// exportFormatOfFilter() returns for no match.
constexpr Format formats[] = { { 1, "s7k", "Seabat7K (*.s7k)" },
    { 2, "bin", "Raw Record Dump (*.bin)" }, { 3, "txt", "Generic ASCII (*.txt)" },
    { 4, "dso", "Odom Echotrac DSO (*.dso)" }, { 5, "xtf", "Triton XTF (*.xtf)" } };

// The result points into the static table and stays valid; it is null for an id without an entry.
const Format *find(int id)
{
    for (const Format &format : formats)
        if (format.id == id)
            return &format;
    return nullptr;
}

} // namespace

QString exportFormatExtension(int formatId)
{
    const Format *format = find(formatId);
    return format != nullptr ? QString::fromLatin1(format->extension) : QString();
}

QString exportFormatFilter(int formatId)
{
    const Format *format = find(formatId);
    return format != nullptr ? QString::fromLatin1(format->filter) : QString();
}

int exportFormatOfFilter(const QString &filter)
{
    // The whole text must match, including case: "Triton XTF (*.xtf)" gives 5, while "*.xtf" gives
    // 0.
    for (const Format &format : formats)
        if (filter == QLatin1String(format.filter))
            return format.id;
    return 0;
}

QString exportFileFilters()
{
    QStringList filters;
    for (const Format &format : formats)
        filters << QString::fromLatin1(format.filter);
    // Qt's file dialogs expect two semicolons between filters.
    return filters.join(";;");
}

} // namespace GenericExport

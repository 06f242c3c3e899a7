#include "decode/formats/FormatGuess.h"

#include "decode/formats/FormatChoices.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tvl::Decode::Fmt {

namespace {

constexpr int32_t commentItem = 101;

// Generic1 to Generic20.
std::vector<int32_t> genericItems()
{
    std::vector<int32_t> ids { 23, 39, 40, 41, 42 };
    for (int32_t id = 49; id <= 63; ++id)
        ids.push_back(id);
    return ids;
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

FormatDef guessFormatFromLine(const QString &line)
{
    FormatDef format;
    if (line.isEmpty())
        return format;

    QStringList names;
    QStringList terminators;
    terminatorChoices(false, names, terminators);
    for (const QString &terminator : terminators) {
        if (line.endsWith(terminator)) {
            format.Terminator = terminator;
            break;
        }
    }

    QStringList separators;
    separatorChoices(names, separators);
    std::vector<std::pair<QString, int>> counts;
    for (const QString &separator : separators)
        counts.emplace_back(separator, line.count(separator, Qt::CaseSensitive));
    std::stable_sort(counts.begin(), counts.end(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    if (counts.back().second > 0)
        format.Separator = counts.back().first;
    if (format.Separator.isEmpty())
        return format;

    QStringList parts = line.split(format.Separator, Qt::KeepEmptyParts);
    if (parts.size() >= 2 && !isNumber(parts.front())) {
        const QString header = parts.takeFirst();
        format.headerLines = QStringList { header };
        if (std::any_of(header.cbegin(), header.cend(), [](QChar c) { return c.isDigit(); }))
            format.SlotFieldIndex = 0;
    }

    const std::vector<int32_t> generics = genericItems();
    size_t nextGeneric = 0;
    for (const QString &part : parts) {
        int32_t itemId = commentItem;
        if (isNumber(part) && nextGeneric < generics.size())
            itemId = generics[nextGeneric++];
        FieldDef field(itemId);
        field.Description = part;
        format.fields.append(field);
    }
    if (!format.fields.isEmpty())
        format.Description = QStringLiteral("Imported");
    return format;
}

} // namespace Tvl::Decode::Fmt

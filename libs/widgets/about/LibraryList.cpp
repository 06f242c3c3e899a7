#include "widgets/about/LibraryList.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace Tvl::Widgets {

std::vector<LibraryEntry> readLibraryList(QTextStream &stream)
{
    enum class State
    {
        BetweenBlocks,
        AfterHeader,
        InText
    };
    std::vector<LibraryEntry> libraries;
    State state = State::BetweenBlocks;
    QString name;
    QString text;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        switch (state) {
        case State::BetweenBlocks:
            if (line.contains(QStringLiteral("[Lib"))) {
                // A header without "]" takes the name from the second character on.
                name = line.mid(line.indexOf(QLatin1Char(']')) + 2);
                state = State::AfterHeader;
            } else {
                if (!name.isEmpty() && !text.isEmpty())
                    libraries.emplace_back(name, text);
                name.clear();
                text.clear();
            }
            break;
        case State::AfterHeader:
            state = State::InText;
            break;
        case State::InText:
            if (line.isEmpty() && !text.isEmpty())
                state = State::BetweenBlocks;
            else
                text += line + QLatin1Char('\n');
            break;
        }
        if (line.contains(QStringLiteral("[End of Libs]")))
            break;
    }
    return libraries;
}

std::vector<LibraryEntry> readLibraryListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&file);
    // The licence texts hold names in UTF-8, whatever the locale.
    stream.setCodec("UTF-8");
    return readLibraryList(stream);
}

std::vector<LibraryEntry> readApplicationLibraryList()
{
    return readLibraryListFile(
        QCoreApplication::applicationDirPath() + QStringLiteral("/3RD PARTY LICENSES.txt"));
}

} // namespace Tvl::Widgets

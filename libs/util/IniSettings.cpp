#include "util/IniSettings.h"

#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/ReadFailure.h"
#include "util/RecordingLock.h"
#include "util/UnreadableFile.h"

#include <QDataStream>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QThread>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Tvl::Util {

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// ---- Writing ----

void appendEscapedKey(const QString &key, QByteArray &out)
{
    for (const QChar c : key) {
        const ushort ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
            || ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += HexDigits[ch / 16];
            out += HexDigits[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += HexDigits[(ch >> shift) & 0xF];
        }
    }
}

bool isHexDigit(ushort ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

void appendEscapedString(const QString &text, QByteArray &out)
{
    const int start = out.size();
    bool quote = false;
    // After a \x or \0 escape a following hex digit would be read as part of it.
    bool afterNumber = false;
    for (const QChar c : text) {
        const ushort ch = c.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        if (afterNumber && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        afterNumber = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            afterNumber = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || ch >= 0x7F) {
                out += "\\x" + QByteArray::number(ch, 16);
                afterNumber = true;
            } else {
                out += char(ch);
            }
        }
    }
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString streamed(const QVariant &value, const char *tag, QDataStream::Version version)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(version);
        stream << value;
    }
    return QLatin1String(tag) + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
}

QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size())
            + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    case QMetaType::QDateTime:
        return streamed(value, "@DateTime(", QDataStream::Qt_5_6);
    default:
        return streamed(value, "@Variant(", QDataStream::Qt_4_0);
    }
}

void appendValue(const QVariant &value, QByteArray &out)
{
    // A list of one is written as its item (and so read back as it).
    const bool list = value.userType() == QMetaType::QStringList
        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendEscapedString(valueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendEscapedString(valueText(items.at(i)), out);
    }
}

// ---- Reading ----

QString unescapedKey(const QByteArray &key)
{
    QString out;
    for (int i = 0; i < key.size();) {
        const char ch = key.at(i);
        if (ch == '\\') {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch == '%' && i + 1 < key.size()) {
            const bool wide = key.at(i + 1) == 'U';
            const int first = i + (wide ? 2 : 1);
            const int digits = wide ? 4 : 2;
            bool ok = false;
            const int code
                = first + digits <= key.size() ? key.mid(first, digits).toInt(&ok, 16) : 0;
            if (ok) {
                out += QChar(ushort(code));
                i = first + digits;
                continue;
            }
        }
        out += QLatin1Char(ch);
        ++i;
    }
    return out;
}

// A value's text: quotes, escapes and commas (which make it a list) undone; its other bytes are
// Latin-1, or UTF-8 in a file that starts with its mark (as Qt reads them).
bool unescapedValue(const QByteArray &text, bool utf8, QString &single, QStringList &list)
{
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    QString current;
    // Spaces before this length of current were escaped or quoted and stay.
    int keep = 0;
    const auto chopSpaces = [&] {
        int end = current.size();
        while (end > keep
            && (current.at(end - 1) == QLatin1Char(' ')
                || current.at(end - 1) == QLatin1Char('\t')))
            --end;
        current.truncate(end);
    };
    const auto skipSpaces = [&](int i) {
        while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t'))
            ++i;
        return i;
    };
    int i = skipSpaces(0);
    while (i < text.size()) {
        const char ch = text.at(i);
        if (ch == '\\') {
            if (++i >= text.size())
                break;
            const char e = text.at(i++);
            static const char codes[][2] = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' },
                { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' }, { 'v', '\v' }, { '"', '"' },
                { '?', '?' }, { '\'', '\'' }, { '\\', '\\' } };
            bool done = false;
            for (const auto &code : codes) {
                if (e == code[0]) {
                    current += QLatin1Char(code[1]);
                    done = true;
                    break;
                }
            }
            if (!done && e == 'x' && i < text.size() && isHexDigit(uchar(text.at(i)))) {
                uint code = 0;
                while (i < text.size() && isHexDigit(uchar(text.at(i))))
                    code = (code << 4) + uint(QByteArray(1, text.at(i++)).toUInt(nullptr, 16));
                current += QChar(ushort(code));
            } else if (!done && e >= '0' && e <= '7') {
                uint code = uint(e - '0');
                while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '7')
                    code = (code << 3) + uint(text.at(i++) - '0');
                current += QChar(ushort(code));
            } else if (!done && (e == '\n' || e == '\r')) {
                if (i < text.size() && (text.at(i) == '\n' || text.at(i) == '\r')
                    && text.at(i) != e)
                    ++i;
            }
            keep = current.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                i = skipSpaces(i);
                keep = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopSpaces();
            isList = true;
            list.append(current);
            current.clear();
            keep = 0;
            quoted = false;
            i = skipSpaces(i + 1);
        } else {
            int j = i + 1;
            while (j < text.size() && text.at(j) != '\\' && text.at(j) != '"' && text.at(j) != ',')
                ++j;
            current += utf8 ? QString::fromUtf8(text.constData() + i, j - i)
                            : QString::fromLatin1(text.constData() + i, j - i);
            i = j;
        }
    }
    if (!quoted)
        chopSpaces();
    if (isList)
        list.append(current);
    else
        single = current;
    return isList;
}

QStringList spaceSeparatedArguments(const QString &text, int from)
{
    const int end = text.lastIndexOf(QLatin1Char(')'));
    return text.mid(from, end - from).split(QLatin1Char(' '));
}

QVariant unstreamed(const QString &text, int from, QDataStream::Version version)
{
    QByteArray bytes = text.mid(from).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value;
}

QVariant textValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.mid(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text.startsWith(QLatin1String("@Variant(")))
            return unstreamed(text, 9, QDataStream::Qt_4_0);
        if (text.startsWith(QLatin1String("@DateTime(")))
            return unstreamed(text, 10, QDataStream::Qt_5_6);
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = spaceSeparatedArguments(text, 6);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList a = spaceSeparatedArguments(text, 6);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList a = spaceSeparatedArguments(text, 7);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

QVariant listValue(const QStringList &items)
{
    QStringList strings = items;
    for (QString &item : strings) {
        if (!item.startsWith(QLatin1Char('@')))
            continue;
        if (item.startsWith(QLatin1String("@@"))) {
            item.remove(0, 1);
            continue;
        }
        // One typed item makes it a list of values.
        QVariantList values;
        for (const QString &each : items)
            values.append(textValue(each));
        return values;
    }
    return strings;
}

// The next line from at, with its continuations (a backslash before the line's end, a quoted
// line end) and without a comment; at moves past it.
QByteArray nextLine(const QByteArray &text, int &at)
{
    QByteArray line;
    bool inQuotes = false;
    while (at < text.size()) {
        const char ch = text.at(at);
        if (ch == '\n' || ch == '\r') {
            if (!inQuotes)
                break;
        } else if (ch == '\\' && at + 1 < text.size()) {
            line += ch;
            line += text.at(++at);
            ++at;
            // A line continued at a Windows line end goes on after both of its characters.
            if (line.endsWith('\r') && at < text.size() && text.at(at) == '\n')
                line += text.at(at++);
            continue;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';' && !inQuotes) {
            while (at < text.size() && text.at(at) != '\n' && text.at(at) != '\r')
                ++at;
            break;
        }
        line += ch;
        ++at;
    }
    while (at < text.size() && (text.at(at) == '\n' || text.at(at) == '\r'))
        ++at;
    return line;
}

int equalsOutsideQuotes(const QByteArray &line)
{
    bool inQuotes = false;
    for (int i = 0; i < line.size(); ++i) {
        const char ch = line.at(i);
        if (ch == '\\')
            ++i;
        else if (ch == '"')
            inQuotes = !inQuotes;
        else if (ch == '=' && !inQuotes)
            return i;
    }
    return -1;
}

// Why this thread's last write of a settings file failed: QSettings keeps only AccessError.
thread_local QString t_writeFailure;

bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    // A line that cannot be read is left out, as Qt does; its FormatError would hide a later
    // failed write from status().
    parseIniSettings(device.readAll(), map);
    return true;
}

bool keptOrReadable(const QString &path, QString *reason);

bool writeSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray bytes = renderIniSettings(map);
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (file == nullptr)
        return device.write(bytes) == bytes.size();
    claimReplacementFile(*file);
    // Qt renames the new file over the old one when this answers true; so only once every byte
    // is on the disk, and never over lines that were not read while no copy of them is kept.
    QString reason;
    if (!keptOrReadable(file->fileName(), &reason)) {
        t_writeFailure = reason;
        return false;
    }
    if (writeWhole(*file, bytes.constData(), bytes.size(), &reason) && syncToDisk(*file, &reason))
        return true;
    t_writeFailure = reason;
    return false;
}

} // namespace

QByteArray renderIniSettings(const QSettings::SettingsMap &map)
{
    // Section (the key up to its first slash) by section, each in name order.
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        QByteArray name;
        appendEscapedKey(section.key(), name);
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General";
        if (!out.isEmpty())
            out += '\n';
        out += '[' + name + "]\n";
        for (auto it = section.value().constBegin(); it != section.value().constEnd(); ++it) {
            appendEscapedKey(it.key(), out);
            out += '=';
            appendValue(it.value(), out);
            out += '\n';
        }
    }
    return out;
}

bool parseIniSettings(const QByteArray &text, QSettings::SettingsMap &map, QStringList *unread)
{
    bool ok = true;
    const bool utf8 = text.startsWith("\xEF\xBB\xBF");
    int at = utf8 ? 3 : 0;
    QString section;
    // Line numbers counted on as the text is walked: a file of broken lines is read once.
    int lineNumber = 1;
    int countedTo = at;
    // After a zeroed block that may have ended inside a section name: the keys up to the next
    // name belong to a section nobody can tell.
    bool sectionLost = false;
    // The keys put in the section since a zeroed block, with their lines: no writer puts a key
    // twice in one section, so one that comes again after the block is another section's, whose
    // name the block took whole.
    bool afterBlock = false;
    std::vector<std::pair<QString, QString>> sinceBlock;
    while (at < text.size()) {
        const int start = at;
        QByteArray line = nextLine(text, at).trimmed();
        const auto shownLine = [&](const QString &shown) {
            lineNumber
                += int(std::count(text.constData() + countedTo, text.constData() + start, '\n'));
            countedTo = start;
            return QStringLiteral("line %1: %2").arg(lineNumber).arg(shown);
        };
        const auto leftOut = [&](const QString &shown) {
            ok = false;
            if (unread != nullptr)
                *unread << shownLine(shown);
        };
        if (line.isEmpty())
            continue;
        // Qt writes a NUL as "\\0": one in the text is a damaged block (zeros after a crash).
        const bool zeroed = line.contains('\0');
        if (zeroed)
            leftOut(QCoreApplication::translate("IniSettings", "bytes of zero"));
        if (zeroed && !line.startsWith('[')) {
            // What the block left of the line may be a section name or the end of one (or of a
            // value holding brackets, which cannot be told apart): the keys after it are in no
            // section that can be named, never in the one before.
            const QByteArray rest = line.mid(line.lastIndexOf('\0') + 1).trimmed();
            if (!rest.contains('=') && (rest.contains('[') || rest.contains(']'))) {
                sectionLost = true;
                continue;
            }
        }
        // A damaged section name still starts a section: its keys must not land in the one before.
        if (line.startsWith('[')) {
            sectionLost = false;
            afterBlock = false;
            sinceBlock.clear();
            const int close = line.indexOf(']');
            const QByteArray name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            if (close < 0 && !zeroed)
                leftOut(QString::fromUtf8(line));
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else
                section = unescapedKey(name) + QLatin1Char('/');
            continue;
        }
        if (zeroed) {
            afterBlock = !sectionLost;
            sinceBlock.clear();
            continue;
        }
        const int equals = equalsOutsideQuotes(line);
        if (equals < 0 || sectionLost) {
            leftOut(QString::fromUtf8(line));
            continue;
        }
        const QString key = section + unescapedKey(line.left(equals).trimmed());
        if (afterBlock && map.contains(key)) {
            sectionLost = true;
            afterBlock = false;
            for (const auto &[taken, shown] : sinceBlock) {
                map.remove(taken);
                if (unread != nullptr)
                    *unread << shown;
            }
            sinceBlock.clear();
            leftOut(QString::fromUtf8(line));
            continue;
        }
        if (afterBlock)
            sinceBlock.emplace_back(
                key, unread != nullptr ? shownLine(QString::fromUtf8(line)) : QString());
        QString single;
        QStringList list;
        map.insert(key,
            unescapedValue(line.mid(equals + 1), utf8, single, list) ? listValue(list)
                                                               : textValue(single));
    }
    return ok;
}

namespace {

// The settings of an INI file and the lines left out of them; false, with the reason in unread,
// for a file that cannot be opened.
bool readIniFile(const QString &path, QSettings::SettingsMap &map, QStringList &unread)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unread << file.errorString();
        return false;
    }
    parseIniSettings(file.readAll(), map, &unread);
    // What follows a read that failed is not in the settings.
    const QString failure = readFailure(file);
    if (!failure.isEmpty())
        unread << failure;
    return true;
}

// A few of the lines left out, for a message.
QString someUnreadLines(const QStringList &unread)
{
    constexpr int shown = 3;
    constexpr int lineLength = 80;
    QStringList lines;
    for (const QString &line : unread.mid(0, shown))
        lines << (line.size() > lineLength ? line.left(lineLength) + QStringLiteral("...") : line);
    QString text = lines.join(QStringLiteral("; "));
    if (unread.size() > shown)
        text += QCoreApplication::translate("IniSettings", " and %1 more lines").arg(unread.size() - shown);
    return text;
}

} // namespace

QStringList unreadIniLines(const QString &path)
{
    QSettings::SettingsMap map;
    QStringList unread;
    if (!readIniFile(path, map, unread))
        return QStringList();
    return unread;
}

namespace {

// With rewrite, what was read takes the file's place at once; without, the file stays as it is
// once a copy (or a second name) of it is kept: the save that asks writes it whole itself, and a
// save that then fails leaves it as it was.
UnreadableFile::Outcome checkSettingsFile(const QString &path, QString *error, bool rewrite = true)
{
    namespace Unreadable = UnreadableFile;
    QSettings::SettingsMap read;
    const auto reader = [&](QString *error) {
        QStringList unread;
        if (!QFileInfo::exists(path) || (readIniFile(path, read, unread) && unread.isEmpty()))
            return true;
        *error = someUnreadLines(unread);
        return false;
    };
    const auto writer = [&](QString *error) {
        return !rewrite || replaceFile(path, renderIniSettings(read), error);
    };
    return Unreadable::readInPlaceOrMoveAside(path, reader, writer, error);
}

// Whether the settings file may be written over: it holds no line that cannot be read, or a
// copy of it is kept aside. A file whose copy found no room at the start (a full exFAT stick,
// which gives a file no second name) is tried again at each save, and kept whole until it fits.
bool keptOrReadable(const QString &path, QString *reason)
{
    if (unreadIniLines(path).isEmpty() || UnreadableFile::copyKept(path))
        return true;
    QString told;
    if (checkSettingsFile(path, &told, false) != UnreadableFile::Outcome::Left)
        return true;
    *reason = QCoreApplication::translate("IniSettings",
        "Settings were not saved: %1 holds lines that could not be read, and no copy of it fits "
        "beside it yet: %2")
                  .arg(path, told);
    return false;
}

} // namespace

QString keepUnreadableSettingsAside(const QString &path)
{
    QString error;
    const UnreadableFile::Outcome outcome = checkSettingsFile(path, &error);
    return outcome == UnreadableFile::Outcome::Read || outcome == UnreadableFile::Outcome::Missing
        ? QString()
        : error;
}

std::vector<int> numberedNames(
    const QStringList &names, const QString &prefix, const QString &suffix)
{
    std::vector<int> numbers;
    for (const QString &name : names) {
        if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix)
            || !name.endsWith(suffix))
            continue;
        const QStringRef digits
            = name.midRef(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool ok = std::all_of(digits.begin(), digits.end(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        const int n = ok ? digits.toInt(&ok) : -1;
        if (ok)
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<int> countedNumbers(
    int count, const QStringList &names, const QString &prefix, const QString &suffix, int first)
{
    std::vector<int> numbers = numberedNames(names, prefix, suffix);
    const qint64 end = qint64(first) + std::max(count, 0);
    numbers.erase(std::remove_if(
                      numbers.begin(), numbers.end(), [&](int n) { return n < first || n >= end; }),
        numbers.end());
    return numbers;
}

QSettings::Format iniSettingsFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("ini"), readSettings, writeSettings);
    return format;
}

QSettings::Format confSettingsFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("conf"), readSettings, writeSettings);
    return format;
}

namespace {

// The note naming the other account whose file (or Qt's lock beside it) is in the way: the file
// is that account's and this one may not write it, or not replace it in its folder (not
// writable, or sticky as the temporary folder is). Empty where its rights let this account
// through, and the failure had another cause (a full disk).
QString refusedAsOthers(const QString &path)
{
    const QString note = otherAccountNote(path);
    if (note.isEmpty())
        return note;
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat file { };
    struct stat parent { };
    if (::lstat(native.constData(), &file) != 0 || ::stat(folder.constData(), &parent) != 0)
        return note;
    const bool sticky = (parent.st_mode & S_ISVTX) != 0 && parent.st_uid != ::geteuid();
    const bool replaceable = ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0 && !sticky;
    const bool writable = ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
    return writable && replaceable ? QString() : note;
}

} // namespace

namespace {

// How long a lock that cannot be judged by its process stays before Qt takes it for stale.
constexpr qint64 qtStaleLockMilliseconds = 30000;

QString lockTr(const char *text)
{
    return QCoreApplication::translate("IniSettings", text);
}

// "process 4711 (sweldra) of the account surveyor1 on SURVEY-PC7".
QString holderText(const LockHolder &holder, const QString &lockPath)
{
    QString text = lockTr("process %1").arg(holder.pid);
    if (!holder.program.isEmpty())
        text += QStringLiteral(" (%1)").arg(holder.program);
    text += lockAccountNote(lockPath);
    if (holder.kind == LockHolder::OtherMachine)
        text += lockTr(" on %1").arg(holder.host);
    return text;
}

} // namespace

QString settingsLockInTheWay(const QString &path, int waitMilliseconds)
{
    const QString lockPath = path + QStringLiteral(".lock");
    const QByteArray native = QFile::encodeName(lockPath);
    const QString shownLock = QDir::toNativeSeparators(lockPath);
    const QString shownFile = QDir::toNativeSeparators(path);
    const QDeadlineTimer deadline(std::max(waitMilliseconds, 0));
    for (int pause = 10;; pause = std::min(pause * 2, 250)) {
        struct stat judged { };
        if (::lstat(native.constData(), &judged) != 0)
            return QString();
        const LockHolder holder = lockHolder(lockPath);
        const qint64 since = QFileInfo(lockPath).lastModified().msecsTo(QDateTime::currentDateTimeUtc());
        const qint64 age = std::abs(since);
        const bool left = holder.kind == LockHolder::Ended
            || (holder.kind != LockHolder::Running && age > qtStaleLockMilliseconds);
        if (left) {
            // Only the lock that was judged: another program may have put a new one in its place.
            struct stat now { };
            if (::lstat(native.constData(), &now) != 0 || now.st_dev != judged.st_dev
                || now.st_ino != judged.st_ino || ::unlink(native.constData()) == 0 || errno == ENOENT)
                continue;
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            return holder.kind == LockHolder::Ended
                ? lockTr("The lock %1 beside %2 was left by %3, which has ended, and it cannot "
                         "be removed (%4); the settings were not saved.")
                      .arg(shownLock, shownFile, holderText(holder, lockPath), why)
                : lockTr("The lock %1 beside %2%3 has not changed for %4 s, and it cannot be "
                         "removed (%5); the settings were not saved.")
                      .arg(shownLock, shownFile, lockAccountNote(lockPath))
                      .arg(age / 1000)
                      .arg(why);
        }
        // One that cannot be judged by its process (an empty lock of a program killed as it made
        // it, another computer's) is taken as Qt takes it, once it has stayed for Qt's time: it
        // is then removed above. A running program's is waited for until it has stayed the wait
        // in all, not the wait anew at each save: one held that long is no save ending in a
        // moment, and saves in a row beside it would each hold the window's thread again.
        // A time ahead of this computer's (a share's server) tells nothing of how long it stayed.
        if (holder.kind == LockHolder::Running && (deadline.hasExpired() || since >= waitMilliseconds))
            return lockTr("The lock %1 beside %2 is held by %3, which did not let it go in %4 s; "
                          "the settings were not saved.")
                .arg(shownLock, shownFile, holderText(holder, lockPath),
                    QString::number(waitMilliseconds / 1000.0, 'f', 1));
        const qint64 remaining = deadline.remainingTime();
        QThread::msleep(static_cast<unsigned long>(remaining > 0 ? std::min<qint64>(pause, remaining) : pause));
    }
}

std::unique_ptr<QSettings> settingsForSave(const QString &path, QString *error)
{
    const QString inTheWay = settingsLockInTheWay(path);
    if (!inTheWay.isEmpty()) {
        if (error != nullptr)
            *error = inTheWay;
        return nullptr;
    }
    return std::make_unique<QSettings>(path, iniSettingsFormat());
}

bool syncSettings(QSettings &settings, QString *error)
{
    t_writeFailure.clear();
    const QString inTheWay = settingsLockInTheWay(settings.fileName());
    if (!inTheWay.isEmpty()) {
        if (error != nullptr)
            *error = inTheWay;
        return false;
    }
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // Without a reason of our own the file was not even begun (its lock could not be made).
    if (error != nullptr) {
        // The file, or the lock Qt makes beside it, taken first by another account.
        QString owned;
        for (const QString &path : { settings.fileName(), settings.fileName() + QStringLiteral(".lock") })
            if (owned.isEmpty())
                owned = refusedAsOthers(path);
        *error = !t_writeFailure.isEmpty() ? t_writeFailure
            : !owned.isEmpty()
            ? QCoreApplication::translate("IniSettings", "%1, and this account may not write it.").arg(owned)
            : QStringLiteral("The file could not be written (is the disk full or the folder "
                             "read-only?)");
    }
    return false;
}

} // namespace Tvl::Util

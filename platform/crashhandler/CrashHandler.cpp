#include "platform/crashhandler/CrashHandler.h"

#include "platform/crashhandler/MiniDump.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <exception>

namespace Tvl::Util {

namespace {

// Everything the signal handler needs is prepared at installation: it may only make
// async-signal-safe calls.
char g_folderPath[1024] = {};
char g_program[128] = {};
// The local offset from UTC from each instant on, a year back to twenty years ahead of the
// installation: the handler may not read the zone, so the zone's changes are known ahead.
struct OffsetFrom
{
    time_t from;
    long seconds;
};
OffsetFrom g_offsets[128] = {};
size_t g_offsetCount = 0;
// An unnamed file in the crash folder, given its name at the crash; -1 when the file system
// has none, then the report is opened by name.
int g_pendingFd = -1;
volatile sig_atomic_t g_reported = 0;
bool g_showMessage = false;
QString g_folder;

constexpr int Signals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };

const char *const VersionLabels[] = { "FilePath: ", "Comments: ", "Internal Name: ",
    "Product Name: ", "Company Name: ", "Copyright: ", "File Description: ", "Trademarks: ",
    "Private Build: ", "Original File Name: ", "Special Build : ", "File Version: ",
    "Product Version: " };

const char *signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "???";
    }
}

// A bounded text buffer that never allocates.
struct Text
{
    char data[1400];
    size_t size = 0;

    Text &operator<<(const char *text)
    {
        while (*text && size + 1 < sizeof data)
            data[size++] = *text++;
        data[size] = '\0';
        return *this;
    }
    Text &number(unsigned long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while ((value != 0 || n < width) && n < 23);
        while (n > 0 && size + 1 < sizeof data)
            data[size++] = digits[--n];
        data[size] = '\0';
        return *this;
    }
};

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

long offsetAt(time_t instant)
{
    long seconds = g_offsetCount > 0 ? g_offsets[0].seconds : 0;
    for (size_t i = 1; i < g_offsetCount && g_offsets[i].from <= instant; ++i)
        seconds = g_offsets[i].seconds;
    return seconds;
}

long zoneOffset(time_t instant)
{
    struct tm local
    { };
    return ::localtime_r(&instant, &local) ? local.tm_gmtoff : 0;
}

// Day by day, each change found to its second. Zones change at most a few times a year.
void prepareOffsets(time_t now)
{
    constexpr time_t day = 86400;
    time_t at = now - 366 * day;
    const time_t end = now + 20 * 366 * day;
    long seconds = zoneOffset(at);
    g_offsetCount = 0;
    g_offsets[g_offsetCount++] = { at, seconds };
    constexpr size_t capacity = sizeof g_offsets / sizeof g_offsets[0];
    while (at < end && g_offsetCount < capacity) {
        const time_t next = at + day;
        const long nextSeconds = zoneOffset(next);
        if (nextSeconds != seconds) {
            time_t before = at;
            time_t after = next;
            while (after - before > 1) {
                const time_t middle = before + (after - before) / 2;
                (zoneOffset(middle) == seconds ? before : after) = middle;
            }
            g_offsets[g_offsetCount++] = { after, nextSeconds };
            seconds = nextSeconds;
        }
        at = next;
    }
}

// Local civil time at the instant (days-from-civil in reverse).
void appendTimeStamp(Text &out, time_t now)
{
    long long seconds = static_cast<long long>(now) + offsetAt(now);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.number(static_cast<unsigned long>(year), 4)
        .number(static_cast<unsigned long>(month), 2)
        .number(static_cast<unsigned long>(day), 2);
    out << "_";
    out.number(static_cast<unsigned long>(rest / 3600), 2)
        .number(static_cast<unsigned long>(rest / 60 % 60), 2)
        .number(static_cast<unsigned long>(rest % 60), 2);
}

// "<folder>/<yyyyMMdd_hhmmss>_<program>" for the crash moment.
Text basePath(time_t now)
{
    Text path;
    path << g_folderPath << "/";
    appendTimeStamp(path, now);
    if (g_program[0] != '\0')
        path << "_" << g_program;
    return path;
}

void makeFolder()
{
    char partial[sizeof g_folderPath];
    for (size_t i = 1; g_folderPath[i - 1] != '\0'; ++i) {
        if (g_folderPath[i] == '/' || g_folderPath[i] == '\0') {
            std::memcpy(partial, g_folderPath, i);
            partial[i] = '\0';
            ::mkdir(partial, 0700);
        }
    }
}

int openReport(const Text &base)
{
    Text path = base;
    path << ".txt";
    if (g_pendingFd >= 0) {
        Text procPath;
        procPath << "/proc/self/fd/";
        procPath.number(static_cast<unsigned long>(g_pendingFd));
        if (::linkat(AT_FDCWD, procPath.data, AT_FDCWD, path.data, AT_SYMLINK_FOLLOW) == 0)
            return g_pendingFd;
    }
    return ::open(path.data, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

// signalNumber 0: no signal is known, only the version lines and the stack are written.
void writeReport(const Text &base, int signalNumber, int code)
{
    makeFolder();
    const int fd = openReport(base);
    if (fd < 0)
        return;
    Text lines;
    if (signalNumber != 0) {
        lines << "Exception Description: " << signalName(signalNumber) << "\r\n";
        lines << "Exception Code: ";
        lines.number(static_cast<unsigned long>(signalNumber)) << "\r\n";
        lines << "Exception Flags: ";
        lines.number(static_cast<unsigned long>(code < 0 ? 0 : code)) << "\r\n";
    }
    // This program does not carry its version record into the report: labels only.
    for (const char *label : VersionLabels)
        lines << label << "\r\n";
    lines << "Call stack:\r\n";
    writeAll(fd, lines.data, lines.size);
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void writeDump(const Text &base, int signalNumber, const void *context)
{
    makeFolder();
    Text path = base;
    path << ".dmp";
    MiniDump(signalNumber, context).writeDump(path.data);
}

void onFatalSignal(int signalNumber, siginfo_t *info, void *context)
{
    if (!g_reported) {
        g_reported = 1;
        const Text base = basePath(std::time(nullptr));
        // The dump first: the report's own calls change the stack it shows.
        writeDump(base, signalNumber, context);
        writeReport(base, signalNumber, info ? info->si_code : 0);
    }
    // End the way the crash would have ended.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// A picture the disk did not take whole is removed: a cut file would pass for one.
void savePicture(const QImage &picture, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool saved = picture.save(&file, "JPG") && file.flush();
    file.close();
    if (!saved || file.error() != QFileDevice::NoError)
        file.remove();
}

void saveWindowPictures(const QString &base)
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget) && !widget->parentWidget() && widget->isVisible())
            windows.append(widget);
    }
    if (windows.size() == 1) {
        savePicture(windows.first()->grab().toImage(), base + QStringLiteral(".jpg"));
        return;
    }
    for (int i = 0; i < windows.size(); ++i)
        savePicture(windows.at(i)->grab().toImage(), base + QString::number(i + 1) + QStringLiteral(".jpg"));
}

void showCrashMessage()
{
    const QString application = QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Crash Handler"),
        application + QStringLiteral(" has crashed!\n Crash dump file was written in the "
                                     "Application Data CrashLogs folder.\nWould you be so kind "
                                     "to send us these files, it will help us find this "
                                     "bug.\n[Press Open to see the crash log.]"),
        QMessageBox::Open | QMessageBox::Ok);
    if (box.exec() == QMessageBox::Open)
        QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + g_folder));
}

// Windows are only grabbed here, on the GUI thread: a signal may come from any thread and
// at any moment.
[[noreturn]] void onTerminate()
{
    if (!g_reported) {
        g_reported = 1;
        const Text base = basePath(std::time(nullptr));
        ucontext_t context;
        writeDump(base, 0, ::getcontext(&context) == 0 ? &context : nullptr);
        writeReport(base, 0, 0);
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (app && QThread::currentThread() == app->thread()) {
            saveWindowPictures(QString::fromLocal8Bit(base.data));
            if (g_showMessage)
                showCrashMessage();
        }
    }
    std::abort();
}

} // namespace

void installCrashHandler(bool showMessage, const QString &folder)
{
    g_showMessage = showMessage;
    g_folder = folder;
    g_reported = 0;
    QDir().mkpath(folder);
    std::strncpy(g_folderPath, QDir::cleanPath(folder).toLocal8Bit().constData(),
        sizeof g_folderPath - 1);
    std::strncpy(g_program, QCoreApplication::applicationName().toLocal8Bit().constData(),
        sizeof g_program - 1);
    ::tzset();
    prepareOffsets(std::time(nullptr));
    if (g_pendingFd >= 0)
        ::close(g_pendingFd);
    g_pendingFd = ::open(g_folderPath, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // backtrace loads its unwinder on first use, which a signal handler must not do.
    void *warmUp[1];
    ::backtrace(warmUp, 1);
    struct sigaction action
    { };
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_SIGINFO;
    for (int s : Signals)
        ::sigaction(s, &action, nullptr);
    std::set_terminate(onTerminate);
}

void installCrashHandler(bool showMessage)
{
    QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    data.cdUp();
    installCrashHandler(showMessage, data.filePath(QStringLiteral("CrashLogs")));
}

QString crashLogFolder()
{
    return g_folder;
}

} // namespace Tvl::Util

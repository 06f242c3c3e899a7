#include "platform/crashhandler/CrashHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace Tvl::Util {

namespace {

// Prepared before any crash: the handler may only use what async-signal-safe calls allow.
char g_prefix[1024] = {};
char g_program[128] = {};
bool g_showMessage = false;
bool g_writeReport = true;
QString g_folder;

constexpr int Signals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT };

size_t appendText(char *out, size_t at, size_t size, const char *text)
{
    while (*text && at + 1 < size)
        out[at++] = *text++;
    out[at] = '\0';
    return at;
}

size_t appendNumber(char *out, size_t at, size_t size, unsigned long value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < 23);
    while (n > 0 && at + 1 < size)
        out[at++] = digits[--n];
    out[at] = '\0';
    return at;
}

void writeAll(int fd, const char *text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void onFatalSignal(int signalNumber)
{
    if (g_writeReport && g_prefix[0] != '\0') {
        char path[1200];
        size_t at = appendText(path, 0, sizeof path, g_prefix);
        at = appendNumber(path, at, sizeof path, static_cast<unsigned long>(std::time(nullptr)));
        at = appendText(path, at, sizeof path, "_");
        at = appendNumber(path, at, sizeof path, static_cast<unsigned long>(::getpid()));
        appendText(path, at, sizeof path, ".txt");
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            char line[256];
            size_t n = appendText(line, 0, sizeof line, g_program);
            n = appendText(line, n, sizeof line, " crashed with signal ");
            n = appendNumber(line, n, sizeof line, static_cast<unsigned long>(signalNumber));
            appendText(line, n, sizeof line, "\nCall stack:\n");
            writeAll(fd, line);
            void *frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
        }
    }
    // End the way the crash would have ended.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

void installCrashHandler(bool showMessage, bool writeReport, const QString &folder)
{
    g_showMessage = showMessage;
    g_writeReport = writeReport;
    g_folder = folder;
    QDir().mkpath(folder);
    const QString application = QCoreApplication::applicationName().isEmpty()
        ? QStringLiteral("program")
        : QCoreApplication::applicationName();
    const QByteArray prefix = QDir(folder).filePath(application + QLatin1Char('_')).toLocal8Bit();
    std::strncpy(g_prefix, prefix.constData(), sizeof g_prefix - 1);
    std::strncpy(g_program, application.toLocal8Bit().constData(), sizeof g_program - 1);
    // backtrace loads its unwinder on first use, which a signal handler must not do.
    void *warmUp[1];
    ::backtrace(warmUp, 1);
    struct sigaction action
    { };
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int s : Signals)
        ::sigaction(s, &action, nullptr);
}

void installCrashHandler(bool showMessage, bool writeReport)
{
    QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    data.cdUp();
    installCrashHandler(showMessage, writeReport, data.filePath(QStringLiteral("CrashLogs")));
}

QString crashLogFolder()
{
    return g_folder;
}

} // namespace Tvl::Util

#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

// What the benchmark programs run at two sizes share: their lines of output, their sizes and
// folder from the command line, and small XYZ lines to feed a project.
namespace Tvl::Testing::BenchRun {

inline void print(const QString &text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

inline double secondsOf(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) * 1e-9;
}

struct Options
{
    std::vector<int> sizes;
    // Where the run's folder is made: --dir, else $TVL_BENCH_DIR, else the temporary folder.
    QString parent;
    bool ok = true;
};

// "<sizeFlag> A,B" and "--dir FOLDER"; anything else prints the usage and fails.
inline Options parse(const QStringList &arguments, const QString &sizeFlag,
    std::vector<int> defaults, const QString &usage)
{
    Options options;
    options.sizes = std::move(defaults);
    options.parent = QString::fromLocal8Bit(qgetenv("TVL_BENCH_DIR"));
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == sizeFlag && i + 1 < arguments.size()) {
            options.sizes.clear();
            for (const QString &n : arguments.at(++i).split(QLatin1Char(',')))
                options.sizes.push_back(n.toInt());
        } else if (a == QLatin1String("--dir") && i + 1 < arguments.size()) {
            options.parent = arguments.at(++i);
        } else {
            print(QStringLiteral("usage: ") + usage);
            options.ok = false;
        }
    }
    if (options.parent.isEmpty())
        options.parent = QDir::tempPath();
    return options;
}

// The run's own new folder in the parent, removed at its end; the program's settings go there
// too, apart from the user's. Null when it cannot be made.
inline std::unique_ptr<QTemporaryDir> scratchFolder(const QString &parent, const QString &name)
{
    QStandardPaths::setTestModeEnabled(true);
    auto folder = std::make_unique<QTemporaryDir>(
        QDir(parent).absoluteFilePath(name + QStringLiteral("-XXXXXX")));
    if (!folder->isValid())
        return nullptr;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
    return folder;
}

// Lines along x of one point a metre, 50 to a row, each row 3 m north of the one before and
// each line `pitch` metres east of the one before in its row; heights fall by 1 cm a point.
// The paths made, none when one could not be written.
inline QStringList writeXyzLines(const QString &folder, int lines, int pointsPerLine, double pitch)
{
    constexpr int linesPerRow = 50;
    QStringList paths;
    if (!QDir().mkpath(folder))
        return paths;
    for (int i = 0; i < lines; ++i) {
        const QString path = folder + QStringLiteral("/line%1.xyz").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return {};
        QTextStream out(&file);
        const double x0 = 500000.5 + (i % linesPerRow) * pitch;
        const double y0 = 6000000.5 + (i / linesPerRow) * 3.0;
        for (int p = 0; p < pointsPerLine; ++p)
            out << QString::number(x0 + p, 'f', 2) << ' ' << QString::number(y0, 'f', 2) << ' '
                << QString::number(-10.0 - 0.01 * p, 'f', 2) << '\n';
        paths << path;
    }
    return paths;
}

} // namespace Tvl::Testing::BenchRun

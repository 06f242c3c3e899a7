#pragma once

#include "geodesy/GdalData.h"
#include "geodesy/tests/ScopedGdalDataFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// A GDAL data folder of the test's own, with an empty "grids" folder and the suite's tables
// linked in, so that the grid folder can be filled without touching the real one.
class GridTestFolder
{
public:
    GridTestFolder()
    {
        Tvl::GDALWrapper::initGdalData();
        const QString real = Tvl::GDALWrapper::gdalDataFolder();
        QDir(m_dir.path()).mkpath(QStringLiteral("grids"));
        for (const QString &name : QDir(real).entryList(QStringList { QStringLiteral("*.csv") }))
            QFile::link(real + QLatin1Char('/') + name, m_dir.filePath(name));
        activate();
    }

    // initGdalData (the catalogue loaders call it) points GDAL back at the suite's folder.
    void activate()
    {
        m_scope.reset();
        m_scope = std::make_unique<ScopedGdalDataFolder>(m_dir.path());
    }

    QString grids() const { return m_dir.filePath(QStringLiteral("grids")); }
    QString grid(const QString &name) const { return grids() + QLatin1Char('/') + name; }

    // PROJ's EGM96 geoid model, linked into the grid folder; false when it is not installed.
    bool linkEgm96() const
    {
        for (const char *folder : { "/usr/share/proj", "/usr/local/share/proj" }) {
            const QString path = QLatin1String(folder) + QStringLiteral("/egm96_15.gtx");
            if (QFileInfo(path).isFile())
                return QFile::link(path, grid(QStringLiteral("egm96_15.gtx")));
        }
        return false;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedGdalDataFolder> m_scope;
};

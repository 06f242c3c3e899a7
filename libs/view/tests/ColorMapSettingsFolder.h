#pragma once

#include "util/FilePaths.h"
#include "util/widgets/AppStartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// Points the suite's settings folder (and so its "ColorScales" folder) into a scratch folder
// for the life of the object.
class ColorMapSettingsFolder
{
public:
    ColorMapSettingsFolder()
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        // Tests run with the standard paths' test mode, which lies under the home folder.
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        QCoreApplication::setOrganizationName("Tarvelin");
        QCoreApplication::setApplicationName("ViewTests");
    }
    ~ColorMapSettingsFolder()
    {
        qputenv("HOME", m_oldHome);
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }
    // The colour-map folder the widgets use.
    QString colorScales() const
    {
        return Tvl::Util::joinPath(Tvl::AppUtil::appSettingsFolder(false), "ColorScales");
    }
    bool isScratch() const { return colorScales().startsWith(m_dir.path()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QString m_oldOrganisation;
    QString m_oldApplication;
};

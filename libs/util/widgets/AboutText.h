#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Tvl::Util {
class FileVersionInfo;
}

namespace Tvl::AppUtil {

class IAboutPresenter;

// Product, "Version " and file version, company, copyright and the logical processor count,
// one to a line, without a final line feed.
QString aboutText(const Util::FileVersionInfo &version);
// The same for the running program.
QString aboutText();

// The about box of the running program, titled with its product name. A null presenter: the
// suite's about dialog.
void showAboutBox(const QStringList &lines, QWidget *parent, IAboutPresenter *presenter = nullptr);
void showAboutBox(const QString &line, QWidget *parent, IAboutPresenter *presenter = nullptr);

} // namespace Tvl::AppUtil

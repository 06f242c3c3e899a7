#pragma once

#include "util/widgets/IAboutPresenter.h"

namespace Tvl::AppUtil {

// The modal about dialog of the suite.
class AboutBoxPresenter : public IAboutPresenter
{
public:
    void present(const QString &title, const QString &text, const QStringList &lines,
        const QIcon &icon, QWidget *parent) override;
};

} // namespace Tvl::AppUtil

#pragma once

#include "store/Index.h"

#include <QString>

#include <functional>
#include <set>

class QWidget;

// The questions and reports of the profile and track export commands; tests answer them through
// the hooks, otherwise message boxes ask and tell.
class ExportCommandHooks
{
public:
    static void setQuestionHook(std::function<bool(const QString &)> hook);
    static void setMessageHook(std::function<void(const QString &)> hook);

    // "Found existing output file(s):" and the listing; true to overwrite.
    static bool askOverwrite(QWidget *parent, const QString &title, const QString &existing);
    // A success with an Open button for the folder.
    static void reportSuccess(QWidget *parent, const QString &title, const QString &text, const QString &folder);
    static void inform(QWidget *parent, const QString &title, const QString &text, bool critical);
    // The systems the point store has switched off, to be restored after an export.
    static std::set<Tvl::Sp::Index::SystemKey> disabledSystemsOf(const Tvl::Sp::Index &index);
};

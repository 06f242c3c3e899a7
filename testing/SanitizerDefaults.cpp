// Sanitizer defaults of the test executables: what Qt itself leaks or does outside the view
// of the sanitizers is no finding of ours.

// Qt 5.15's offscreen platform plug-in never frees its screen.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n";
}

extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}

// Qt is not built for ThreadSanitizer: its thread pool, wait conditions, concurrent engine,
// future results and posted events synchronise through code that the sanitizer cannot see.
// Only our own accesses are checked.
extern "C" const char *__tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

extern "C" const char *__tsan_default_suppressions()
{
    return "race:QThreadPoolPrivate::reset\n"
           "race:QThreadPoolPrivate::enqueueTask\n"
           "race:QWaitCondition::~QWaitCondition\n"
           "race:QWaitCondition::wakeAll\n"
           "race:QWaitCondition::wakeOne\n"
           "race:QListData::realloc_grow\n"
           "race:QListData::detach_grow\n"
           "race:QtConcurrent::ThreadEngine<void>::~ThreadEngine\n"
           "race:QtConcurrent::ThreadEngine<void>::asynchronousFinish\n"
           "race:QtPrivate::ResultStoreBase::addResult\n"
           "race:QCoreApplicationPrivate::sendPostedEvents\n";
}

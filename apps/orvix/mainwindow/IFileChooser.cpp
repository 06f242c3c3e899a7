#include "mainwindow/IFileChooser.h"

IFileChooser::~IFileChooser() = default;

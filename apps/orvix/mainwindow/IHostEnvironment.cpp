#include "mainwindow/IHostEnvironment.h"

IHostEnvironment::~IHostEnvironment() = default;

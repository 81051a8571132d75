#pragma once

#include "platform/SystemServices.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

// System services for a test: every folder inside one temporary directory, a fixed
// date, English "dd/MM/yyyy" regional settings, and a shell that only records what it
// was asked to open.
struct TTestServices
{
    QTemporaryDir Root;
    QDate Today{2021, 3, 5};
    QStringList Opened; // every path handed to ShellOpen, in order
    bool NoOpener = false; // ShellOpen finds nothing to open with (it still records)
    TSystemServices Services;

    TTestServices();
    QString path(const QString &relative) const { return Root.filePath(relative); }
};

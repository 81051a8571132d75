// The toolbar's commands that belong to the window as a whole: help, font and options.

#include "ui/MainForm.h"

#include "store/MainData.h"
#include "ui/FontDialog.h"
#include "ui/OptsForm.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The program file's path with its extension replaced by ".html" (appended when it has none).
QString helpPagePath(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QString name = program.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return program.dir().filePath(base + QStringLiteral(".html"));
}

} // namespace

void TBrenlowMainForm::HelpButtonClick()
{
    if (!FSeams.DataModule)
        return;
    const TSystemServices &services = FSeams.DataModule->Services();
    const QString page = helpPagePath(services.ExecutablePath);
    // Only a page that is there is handed to the shell: the shell would as readily start
    // a program of that name, and a missing page is simply not shown.
    if (!QFileInfo(page).isFile() || !services.ShellOpen)
        return;
    services.ShellOpen(page);
}

void TBrenlowMainForm::FontButtonClick()
{
    const auto choose = FSeams.ChooseFont ? FSeams.ChooseFont : TFontDialog::choose;
    if (const std::optional<TWindowFont> chosen = choose(this, FWindowFont))
        setWindowFont(*chosen);
}

void TBrenlowMainForm::OptsButtonClick()
{
    if (FSeams.DataModule)
        ShowOptionsDialog(*FSeams.DataModule, this, FSeams.ChooseFolder);
}

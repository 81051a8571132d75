// The program entry: title, single running copy, data module, main window, event loop.

#include "store/MainData.h"
#include "ui/BrenlowApplication.h"
#include "ui/CrashReporter.h"
#include "ui/MainForm.h"
#include "ui/SingleInstance.h"
#include "upgrade/Upgrade.h"

int main(int argc, char *argv[])
{
    TBrenlowApplication app(argc, argv);

    const TSystemServices services = TSystemServices::fromSystem();

    // A second copy ends here, before it could take over the earlier installation or
    // touch the settings file; the running copy comes to the front.
    TSingleInstanceGuard guard(services.ExecutablePath);
    if (!guard.claim())
        return 0;

    TCrashReporter &reporter = TCrashReporter::instance();
    reporter.setBeforeRestart([&guard] { guard.release(); });

    TDataModule1 dataModule(services);
    reporter.setReportDir(dataModule.AppDataDir());
    // Creating the data module takes over the earlier installation, then opens the settings.
    InstallUpgrade(dataModule);
    dataModule.DataModuleCreate();

    int exitCode = 0;
    {
        TMainFormSeams seams;
        seams.DataModule = &dataModule;
        TBrenlowMainForm window(std::move(seams));
        QObject::connect(&guard, &TSingleInstanceGuard::activationRequested, &window, &TBrenlowMainForm::bringToFront);
        window.show();
        exitCode = app.exec();
    }
    // The window has written its keys; the settings close last.
    dataModule.DataModuleDestroy();
    return exitCode;
}

#pragma once

#include <QString>

class TMainData;
struct TSystemServices;

// Taking over the earlier installation at start-up. The earlier program kept its settings
// file, its unsent index files and its data files in "KVX Vesperlog" under the common
// application-data folder, and its uninstaller in "KVX Vesperlog" under the program-files
// folder. While that folder exists, every start moves whatever plain files are in it to
// their places in this program's folders and starts the earlier uninstaller. Nothing here
// reports to the indexer or stops the start-up: what cannot be moved, deleted or started
// stays as it is, and the next start tries again.

// The earlier program's folder under the common application-data folder.
QString OldVersionDir(const TSystemServices &services);

// Runs between the creation of the application folder and the opening of the settings
// file (the data module's takeover hook). True when the earlier folder was there and the
// takeover ran.
bool UpgradeFromOldVersion(TMainData &data);

// Starts the uninstaller `path` through the shell, deletes the earlier shortcuts beside
// it and removes its folder when that is then empty. False when `path` names no file.
bool UninstallIfExists(const TSystemServices &services, const QString &path);

// Makes the data module run the takeover when it is created.
void installUpgrade(TMainData &data);

#pragma once

#include "support/FullDisk.h"
#include "support/FullFolder.h"

#include <QString>
#include <QTest>

#include <memory>

// The disk a test fills up, of one of two kinds: "tmpfs", a real small disk (TFullDisk,
// root only), or "write seam", a folder whose files' writes the seam refuses as a full
// disk would (TFullFolder, anyone). A test runs on both by naming its data rows after
// them and building this from QTest::currentDataTag().
class TFillingDisk
{
public:
    explicit TFillingDisk(const QString &kind, qint64 seamAfter = 0)
    {
        if (kind == QLatin1String("tmpfs"))
            FTmpfs = std::make_unique<TFullDisk>();
        else
            FSeam = std::make_unique<TFullFolder>(seamAfter);
    }

    // The two rows a test runs on.
    static void addRows()
    {
        QTest::addColumn<bool>("unused");
        QTest::newRow("tmpfs") << true;
        QTest::newRow("write seam") << true;
    }
    // Whether the row's disk can be had here; the tmpfs needs root.
    static bool available(const QString &kind) { return kind != QLatin1String("tmpfs") || TFullDisk().isValid(); }

    bool isValid() const { return FTmpfs ? FTmpfs->isValid() : FSeam->isValid(); }
    QString path() const { return FTmpfs ? FTmpfs->path() : FSeam->path(); }
    QString filePath(const QString &relative) const
    {
        return FTmpfs ? FTmpfs->filePath(relative) : FSeam->filePath(relative);
    }
    void fill() { FTmpfs ? FTmpfs->fill() : FSeam->fill(); }
    void freeSpace() { FTmpfs ? FTmpfs->freeSpace() : FSeam->freeSpace(); }

private:
    std::unique_ptr<TFullDisk> FTmpfs;
    std::unique_ptr<TFullFolder> FSeam;
};

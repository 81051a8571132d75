// cdsdump FILE: prints a datapacket file (a working file of any layout, binary or
// XML) as text: a line of field names with their types, then one line per current
// row, cells separated by tabs. Collectors and support use it to look inside a file.
#include "store/format/Datapacket.h"
#include "store/format/DatapacketDump.h"
#include "store/files/StoreError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("usage: cdsdump FILE\n", stderr);
        return 2;
    }
    try {
        const TPacket packet = Datapacket::readFile(args[1]);
        for (const QString &warning : packet.Warnings)
            std::fprintf(stderr, "%s: warning: %s\n", args[1].toUtf8().constData(), warning.toUtf8().constData());
        const QByteArray text = DatapacketDump::format(packet).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "cdsdump: cannot write the listing\n");
            return 1;
        }
    } catch (const EStoreError &error) {
        std::fprintf(stderr, "%s\n", error.message().simplified().toUtf8().constData());
        return 1;
    }
    return 0;
}

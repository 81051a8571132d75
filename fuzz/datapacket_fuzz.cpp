// libFuzzer target for the datapacket reader. Any input must either read or end in
// the reader's own error; what reads must also write, and what is written must read
// back with the same fields and rows.
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    input.open(QIODevice::ReadOnly);
    TPacket packet;
    try {
        packet = Datapacket::read(input, QStringLiteral("fuzz.cds"));
    } catch (const EStoreError &) {
        return 0;
    }

    for (const TPacketRow &row : packet.Rows)
        if (row.size() != packet.Fields.size())
            std::abort(); // every row has one cell per field

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    try {
        Datapacket::write(output, packet);
    } catch (const EStoreError &) {
        return 0; // a value the binary form cannot hold, such as an over-long field name
    }
    output.close();
    output.open(QIODevice::ReadOnly);
    const TPacket back = Datapacket::read(output, QStringLiteral("written.cds")); // must not throw
    if (back.Fields.size() != packet.Fields.size() || back.Rows.size() != packet.Rows.size())
        std::abort();
    return 0;
}

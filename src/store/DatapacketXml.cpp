/*
 * Rejects XML input: readXml always calls fail, naming the file as not a datapacket file.
 */
#include "store/DatapacketInternal.h"

namespace DatapacketDetail {

TRawPacket readXml(const QByteArray &, const QString &fileName)
{
    fail(fileName, QStringLiteral("not a datapacket file"));
}

} // namespace DatapacketDetail

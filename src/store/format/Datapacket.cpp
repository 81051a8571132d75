/*
 * Reads datapackets from a device or a file into packets, and names field kinds for printing. The
 * bytes come first from readBytes, which refuses anything over MaxFileSize, whether the device
 * reports its length or is a pipe read in pieces. fromBytes then refuses empty data, picks the
 * binary or XML reader by content and reduces the raw packet to its current rows. Every failure
 * goes through fail, so each message begins with the file name when one is given.
 */
#include "store/format/Datapacket.h"

#include "store/format/DatapacketInternal.h"
#include "store/files/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Working files are a few hundred kilobytes at most; anything far larger is not one,
// and reading it whole would only exhaust memory.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

} // namespace

namespace DatapacketDetail {

// Throws "name: what", or the bare text when no name is given.
void fail(const QString &fileName, const QString &what)
{
    throw EStoreError(fileName.isEmpty() ? what : fileName + QStringLiteral(": ") + what);
}

} // namespace DatapacketDetail

namespace Datapacket {

using namespace DatapacketDetail;

QByteArray readBytes(QIODevice &device, const QString &fileName)
{
    QByteArray data;
    if (!device.isSequential()) {
        // A seekable device tells how much is left from its current position, so the limit is
        // checked before anything is read.
        const qint64 left = device.size() - device.pos();
        if (left > MaxFileSize)
            fail(fileName, QStringLiteral("the file is too large to be a datapacket"));
        data = device.read(left);
    } else {
        // A pipe says nothing of its length: read in pieces up to the limit.
        while (data.size() <= MaxFileSize && (!device.atEnd() || device.waitForReadyRead(30000))) {
            const QByteArray piece = device.read(64 * 1024);
            // An empty piece means nothing came, even after the wait, so reading stops rather than
            // loop.
            if (piece.isEmpty())
                break;
            data += piece;
        }
        // The loop can take one piece past the limit before it stops, so this check is what
        // refuses an oversized pipe.
        if (data.size() > MaxFileSize)
            fail(fileName, QStringLiteral("the file is too large to be a datapacket"));
    }
    // Only a file device is asked for a read error here.
    if (const auto *file = qobject_cast<QFileDevice *>(&device); file && file->error() != QFileDevice::NoError)
        fail(fileName, QStringLiteral("cannot be read: %1").arg(file->errorString()));
    return data; // an empty file is refused by what reads the bytes
}

TPacket fromBytes(const QByteArray &data, const QString &fileName)
{
    if (data.isEmpty())
        fail(fileName, QStringLiteral("the file is empty"));
    // The form is told by the bytes themselves, not by the file's extension.
    TRawPacket raw = looksBinary(data) ? readBinary(data, fileName) : readXml(data, fileName);
    return currentRows(std::move(raw), fileName);
}

TPacket read(QIODevice &device, const QString &fileName)
{
    return fromBytes(readBytes(device, fileName), fileName);
}

QByteArray readFileBytes(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(name, QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    return readBytes(file, name);
}

TPacket readFile(const QString &path)
{
    return fromBytes(readFileBytes(path), QDir::toNativeSeparators(path));
}

int fieldIndex(const TPacket &packet, const QString &name)
{
    for (int i = 0; i < packet.Fields.size(); ++i)
        if (packet.Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString typeName(const TPacketField &field)
{
    switch (field.Kind) {
    case TFieldKind::Text: return QStringLiteral("string(%1)").arg(field.Size);
    case TFieldKind::WideText: return QStringLiteral("widestring(%1)").arg(field.Size);
    // A size of 0 counts as 4 bytes, so it prints "int32"; a size of 2 prints "int16".
    case TFieldKind::Int: return QStringLiteral("int%1").arg(8 * (field.Size > 0 ? field.Size : 4));
    case TFieldKind::UInt: return QStringLiteral("uint%1").arg(8 * (field.Size > 0 ? field.Size : 4));
    case TFieldKind::Bool: return QStringLiteral("boolean");
    // Every size but 4 and 10, 0 included, prints as "float64".
    case TFieldKind::Float: return field.Size == 4 ? QStringLiteral("float32")
                                 : field.Size == 10 ? QStringLiteral("float80")
                                                    : QStringLiteral("float64");
    case TFieldKind::Date: return QStringLiteral("date");
    case TFieldKind::Time: return QStringLiteral("time");
    case TFieldKind::DateTime: return QStringLiteral("datetime");
    case TFieldKind::Bytes: return QStringLiteral("bytes");
    case TFieldKind::Memo: return QStringLiteral("memo");
    case TFieldKind::WideMemo: return QStringLiteral("widememo");
    }
    // Reached only for a kind value outside the enum, which gets an empty name.
    return QString();
}

} // namespace Datapacket

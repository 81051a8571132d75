#pragma once

#include "store/format/Datapacket.h"

// The plain-text listing of a datapacket that cdsdump prints, for collectors and
// support looking inside a working file: a line of field names with their types, then
// one line per current row with the cells separated by tabs.
namespace DatapacketDump {

// "FullName:string(100)<TAB>EventDate:date..."
QString header(const TPacket &packet);
// One cell: dates yyyy-mm-dd, times hh:mm:ss.zzz, booleans true/false, numbers in
// their shortest exact form, text with tab, line feed, carriage return and backslash
// escaped, bytes and memos in hexadecimal, nothing for an empty value.
QString cell(const TPacketField &field, const QVariant &value);
QString row(const TPacket &packet, const TPacketRow &row);
// The header and every row, each line ending in a line feed.
QString format(const TPacket &packet);

} // namespace DatapacketDump

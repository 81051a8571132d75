#pragma once

#include "notice/NoticeProposal.h"

#include <QList>

// The notice reader: from a notice's text and its issue date, one proposed record per
// deceased person the notice names, in the order it names them, with every field the
// text gives and the rest at the record's new-row values.
//
// It knows the forms notices follow rather than the notices themselves:
// - the classified death notice, old ("HALLORAN.-On the 3rd March, 1931, at ..., Patrick
//   Joseph, dearly beloved husband of ...") and modern ("TREVASKIS, Dorothy May (nee
//   Kilpatrick). Passed away peacefully at ..."), UK and Irish ("O'BRIEN (Carrowkeel,
//   Ballymote, Co. Sligo) October 10th 2005, ...");
// - the funeral, memorial service and cremation notice ("The Friends of the late Mr. ...
//   are respectfully invited to follow his remains ...");
// - the US obituary ("Harold Eugene Whitcomb, 84, of Cedar Bluff, died Monday, ...");
// - the probate and creditors' notice ("Re ALBERT EDWIN CROWTHER, Deceased.");
// - the thanks notice and the news report of a death.
//
// A wrong value is worse than an empty one: a field is proposed only when the words that
// give it are found in a form the reader knows; anything else stays at its new-row value
// for the indexer to type. Illegible parts are left out and mark the record for checking.
namespace NoticeReader {

QList<TProposedRecord> read(const TNoticeInput &notice, const TKnownWords &known = {});

} // namespace NoticeReader
